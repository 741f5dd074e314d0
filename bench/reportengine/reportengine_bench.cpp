// A report printed to PDF beside raw QPdfWriter drawing the same primitives with the
// same calls, at 100, 500 and 2,000 pages, on two page shapes:
// - the optimisation reports' shape: 80 texts (half of them auto-sized), 40 lines and
//   one layout drawing a page;
// - 60 labelled rectangles a page.
// Both sides make the document in memory and save it through the same safe save.
// Time per page and peak memory are reported at each size.
//
// The PDF writer allocates and frees large buffers for every page it compresses.
// With glibc's self-tuning thresholds, whether that memory is handed back to the
// kernel and faulted in again on every page depends on what the process did before,
// and that changed either side's time by up to half from run to run (25,000 to 37,000
// page faults a run at 2,000 pages, a fifth to a third of the CPU time in the kernel). main()
// fixes the thresholds, the same for both sides, so that the ratio measures the work.
#include "bench/common/besidebound.h"

#include "platform/corlith/corlith_draw.h"
#include "platform/corlith/corlith_job.h"
#include "platform/corlith/jobrecords.h"
#include "platform/corlith/recordstore.h"
#include "platform/corlith/testing/testjobs.h"
#include "platform/reporting/band.h"
#include "platform/reporting/printcontext.h"
#include "platform/reporting/printercatalogue.h"
#include "platform/reporting/report.h"
#include "platform/reporting/reportcontrols.h"
#include "platform/reporting/reportoutput.h"
#include "platform/text/safesave.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include <malloc.h>

using namespace reporting;

namespace {

enum class Shape { Layouts, Rectangles };

QString pdfPath(const char *side)
{
    return QDir::temp().filePath(QStringLiteral("bench_reportengine_%1.pdf").arg(QLatin1String(side)));
}

void drawLayout(QPainter &painter, const QRectF &rect)
{
    void *job = corlith::linkAt(GetLMain(), corlith::rec::main::CurrentJob);
    void *layout = corlith::linkAt(job, corlith::rec::job::FirstLayout);
    PrintElab(&painter, layout, GetLMain(), job, 0, 0xFFFFFEFF, int(rect.left()), int(rect.top()), int(rect.right()),
              int(rect.bottom()));
}

/// Draws the first layout of the job in memory, as the layout control does.
class LayoutImage : public Image {
public:
    explicit LayoutImage(QObject *parent) : Image(parent) {}
    void print(PrintContext &context) override
    {
        const QRectF rect = context.toPage(geometry());
        context.addDrawing(objectName(), rect, [&](QPainter &painter) { drawLayout(painter, rect); });
    }
};

QString layoutText(int i, int record) { return QStringLiteral("Value %1 / %2").arg(i).arg(record); }
QString partText(int i, int record) { return QStringLiteral("Part %1-%2").arg(record).arg(i); }

// Where each shape puts its controls, in millimetres inside the 277 mm detail band.
QRectF layoutLabelRect(int i) { return QRectF((i % 4) * 47.0, 120 + (i / 4) * 7.0, 45, 5); }
QRectF layoutLineRect(int i) { return QRectF(0, 118 + i * 3.5, 190, 1); }
QRectF partRect(int i) { return QRectF((i % 6) * 31.0, (i / 6) * 26.0, 29, 24); }
QRectF partLabelRect(int i) { return partRect(i).adjusted(2, 9, -2, -9); }

/// One page per record.
struct BenchReport {
    BenchReport(Shape shape, int pageCount) : pages(pageCount)
    {
        auto *detail = new Band(BandType::Detail, &report);
        detail->setHeight(270);
        if (shape == Shape::Layouts) {
            for (int i = 0; i < 80; ++i) {
                auto *label = new Label(detail);
                label->setObjectName(QStringLiteral("L%1").arg(i));
                label->setGeometry(layoutLabelRect(i));
                label->setAutoSize(i % 2 == 0);
                label->setAlignment(i % 3 == 0 ? Qt::AlignRight : Qt::AlignLeft);
                label->setOnPrint([this, i](Label &, QString &text) { text = layoutText(i, record); });
            }
            for (int i = 0; i < 40; ++i) {
                auto *line = new reporting::Shape(detail);
                line->setShape(reporting::Shape::ShapeKind::HorizontalLine);
                line->setGeometry(layoutLineRect(i));
            }
            auto *drawing = new LayoutImage(detail);
            drawing->setObjectName(QStringLiteral("Layout"));
            drawing->setGeometry(QRectF(0, 0, 190, 115));
        } else {
            for (int i = 0; i < 60; ++i) {
                auto *box = new reporting::Shape(detail);
                box->setGeometry(partRect(i));
                box->setBrushColor(i % 2 ? QColor(220, 230, 250) : QColor(250, 240, 200));
                auto *label = new Label(detail);
                label->setObjectName(QStringLiteral("P%1").arg(i));
                label->setGeometry(partLabelRect(i));
                label->setAlignment(Qt::AlignHCenter);
                label->setOnPrint([this, i](Label &, QString &text) { text = partText(i, record); });
            }
        }
        report.setNeedData([this](Report &, bool &more) { more = ++record <= this->pages; });
        report.printerSettings().printerIndex = PrinterCatalogue::instance().indexOf(PrinterCatalogue::pdfPrinterName());
        report.printerSettings().outputFileName = pdfPath("ours");
    }
    bool print()
    {
        record = 0;
        return bool(report.print());
    }
    Report report;
    int pages;
    int record = 0;
};

// The same pages drawn straight on a QPdfWriter: one font and one pen set per page,
// texts in the labels' rectangles, the layout drawn by the same drawing code.
void rawPdf(Shape shape, int pages)
{
    QByteArray document;
    {
        QBuffer buffer(&document);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        const double scale = writer.logicalDpiX() / kUnitsPerInch;
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(pointsForDevice(9.0, writer.logicalDpiY()));
        const QPointF origin(10 * kUnitsPerMm, 10 * kUnitsPerMm);
        auto toPage = [&](const QRectF &mm) {
            return QRectF(origin + mm.topLeft() * kUnitsPerMm, mm.size() * kUnitsPerMm);
        };
        for (int record = 1; record <= pages; ++record) {
            if (record > 1)
                writer.newPage();
            painter.save();
            painter.scale(scale, scale);
            painter.setFont(font);
            if (shape == Shape::Layouts) {
                painter.setPen(Qt::black);
                for (int i = 0; i < 80; ++i)
                    painter.drawText(toPage(layoutLabelRect(i)),
                                     (i % 3 == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop | Qt::TextSingleLine,
                                     layoutText(i, record));
                QPen pen(Qt::black);
                pen.setWidthF(2.0);
                painter.setPen(pen);
                for (int i = 0; i < 40; ++i) {
                    const QRectF r = toPage(layoutLineRect(i));
                    painter.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
                }
                painter.save();
                drawLayout(painter, toPage(QRectF(0, 0, 190, 115)));
                painter.restore();
            } else {
                QPen pen(Qt::black);
                pen.setWidthF(2.0);
                for (int i = 0; i < 60; ++i) {
                    painter.setPen(pen);
                    painter.setBrush(i % 2 ? QColor(220, 230, 250) : QColor(250, 240, 200));
                    painter.drawRect(toPage(partRect(i)));
                    painter.setPen(Qt::black);
                    painter.drawText(toPage(partLabelRect(i)), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                                     partText(i, record));
                }
            }
            painter.restore();
        }
    }
    (void)text::saveFile(pdfPath("raw"), document);
}

void BM_ReportToPdf(benchmark::State &state, Shape shape)
{
    const int pages = int(state.range(0));
    corlith::testjobs::ScopedJob job(corlith::testjobs::smallJob());
    BenchReport bench(shape, pages);
    benchcommon::runBesideBound(
        state,
        [&] {
            if (!bench.print())
                state.SkipWithError("print failed");
        },
        [&] { rawPdf(shape, pages); }, pages);
}

void BM_LayoutPages(benchmark::State &state) { BM_ReportToPdf(state, Shape::Layouts); }
void BM_RectanglePages(benchmark::State &state) { BM_ReportToPdf(state, Shape::Rectangles); }

} // namespace

BENCHMARK(BM_LayoutPages)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RectanglePages)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    // See the top of this file: blocks under 32 MB come from the heap, which is
    // trimmed only between runs (by the peak-memory probe).
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QFile::remove(pdfPath("ours"));
    QFile::remove(pdfPath("raw"));
    return 0;
}
