// A report of the shapes the optimisation reports use (about 80 texts, 40 lines and one
// layout drawing per page) run to PDF, against replaying its recorded pages alone.
#include "platform/corlith/corlith_draw.h"
#include "platform/corlith/corlith_job.h"
#include "platform/corlith/jobrecords.h"
#include "platform/corlith/recordstore.h"
#include "platform/corlith/testing/testjobs.h"
#include "platform/reporting/band.h"
#include "platform/reporting/printcontext.h"
#include "platform/reporting/report.h"
#include "platform/reporting/reportcontrols.h"
#include "platform/reporting/reportoutput.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>

using namespace reporting;

namespace {

constexpr int kPages = 500;

/// Draws the first layout of the job in memory, as the layout control does.
class LayoutImage : public Image {
public:
    explicit LayoutImage(QObject *parent) : Image(parent) {}
    void print(PrintContext &context) override
    {
        const QRectF rect = context.toPage(geometry());
        context.addDrawing(objectName(), rect, [&](QPainter &painter) {
            void *job = corlith::linkAt(GetLMain(), corlith::rec::main::CurrentJob);
            void *layout = corlith::linkAt(job, corlith::rec::job::FirstLayout);
            PrintElab(&painter, layout, GetLMain(), job, 0, 0xFFFFFEFF, int(rect.left()), int(rect.top()),
                      int(rect.right()), int(rect.bottom()));
        });
    }
};

/// One page per record: a 277 mm detail band of 80 labels, 40 lines and a drawing.
struct BenchReport {
    BenchReport()
    {
        auto *detail = new Band(BandType::Detail, &report);
        detail->setHeight(270);
        for (int i = 0; i < 80; ++i) {
            auto *label = new Label(detail);
            label->setObjectName(QStringLiteral("L%1").arg(i));
            label->setGeometry(QRectF((i % 4) * 47.0, 120 + (i / 4) * 7.0, 45, 5));
            label->setAutoSize(i % 2 == 0);
            label->setAlignment(i % 3 == 0 ? Qt::AlignRight : Qt::AlignLeft);
            label->setOnPrint([this, i](Label &, QString &text) { text = QStringLiteral("Value %1 / %2").arg(i).arg(record); });
        }
        for (int i = 0; i < 40; ++i) {
            auto *line = new Shape(detail);
            line->setShape(Shape::ShapeKind::HorizontalLine);
            line->setGeometry(QRectF(0, 118 + i * 3.5, 190, 1));
        }
        auto *drawing = new LayoutImage(detail);
        drawing->setObjectName(QStringLiteral("Layout"));
        drawing->setGeometry(QRectF(0, 0, 190, 115));
        report.setNeedData([this](Report &, bool &more) { more = ++record <= kPages; });
    }
    void reset() { record = 0; }
    Report report;
    int record = 0;
};

QString pdfPath()
{
    return QDir::temp().filePath(QStringLiteral("bench_reportengine.pdf"));
}

void BM_FullRunToPdf(benchmark::State &state)
{
    corlith::testjobs::ScopedJob job(corlith::testjobs::smallJob());
    BenchReport bench;
    for (auto _ : state) {
        bench.reset();
        if (!bench.report.prepare() || !writePdf(bench.report.pages(), pdfPath(), QStringLiteral("bench")))
            state.SkipWithError("run failed");
    }
    state.counters["pages/s"] = benchmark::Counter(double(kPages) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_ReplayToPdf(benchmark::State &state)
{
    corlith::testjobs::ScopedJob job(corlith::testjobs::smallJob());
    BenchReport bench;
    if (!bench.report.prepare()) {
        state.SkipWithError("run failed");
        return;
    }
    for (auto _ : state)
        if (!writePdf(bench.report.pages(), pdfPath(), QStringLiteral("bench")))
            state.SkipWithError("replay failed");
    state.counters["pages/s"] = benchmark::Counter(double(kPages) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_RunOnly(benchmark::State &state)
{
    corlith::testjobs::ScopedJob job(corlith::testjobs::smallJob());
    BenchReport bench;
    for (auto _ : state) {
        bench.reset();
        if (!bench.report.prepare())
            state.SkipWithError("run failed");
    }
    state.counters["pages/s"] = benchmark::Counter(double(kPages) * state.iterations(), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_FullRunToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReplayToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RunOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QFile::remove(pdfPath());
    return 0;
}
