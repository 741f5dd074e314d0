// The full report with every section of a generated job of 300 layouts and 1,500 pieces:
// the whole run to PDF with its pages kept, the same printed page by page, the display
// lists replayed to PDF alone, and the run alone. Each measured run starts from a new
// report object, so that the pages of the run before are not counted or reused.
#include "report/reports/ottimizzaqr.h"

#include "bench/common/besidebound.h"

#include "platform/corlith/testing/jobgenerator.h"
#include "platform/corlith/corlith_lang.h"
#include "platform/corlith/corlith_setup.h"
#include "platform/corlith/testing/testjobs.h"
#include "platform/reporting/printercatalogue.h"
#include "platform/reporting/reportoutput.h"
#include "report/base/enumtexts.h"
#include "report/base/language.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr std::int32_t kAllSections = 1 | 8 | 16 | 32 | 64 | 512 | 4096 | 131072;

QString pdfPath()
{
    return QDir::temp().filePath(QStringLiteral("bench_fullreport.pdf"));
}

// The job, the settings and a report object for all runs.
struct Fixture {
    QTemporaryDir settings;
    std::unique_ptr<corlith::testjobs::ScopedJob> job;
    std::unique_ptr<TOttimizzaQR> report;
    int layouts = 0;
    int pages = 0;

    Fixture()
    {
        QFile ini(settings.filePath(QStringLiteral("velmora.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[GenGen]\r\nUMDef=MM\r\nLingua=English\r\n");
        ini.close();
        SetIniPathSETUP(settings.path().toUtf8().constData());
        CreateEnumLists();
        jobgen::JobShape shape;
        shape.sheetFormats = 6;
        shape.pieces = 1500;
        shape.layouts = 300;
        job = std::make_unique<corlith::testjobs::ScopedJob>(jobgen::generateJob(shape),
                                                             QStringLiteral("/jobs/generated-300.json"));
        layouts = shape.layouts;
        makeReport();
    }
    /// A new report object, without the pages of any run before.
    void makeReport()
    {
        report.reset();
        report = std::make_unique<TOttimizzaQR>();
        report->Optimization->SetUseInMemory(true);
        report->SetOptions(kAllSections);
        report->SetFirstLayout(1);
        report->SetLastLayout(layouts);
    }
    bool run()
    {
        const bool ok = report->prepare().ok();
        pages = report->pageStore().pageCount();
        return ok;
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Runs work once an iteration on a new report object, made outside the timing, and
// gives the largest peak memory of a run.
template <typename Work>
double freshRuns(benchmark::State &state, Fixture &f, Work work)
{
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.makeReport();
        state.ResumeTiming();
        benchcommon::PeakMemory memory;
        if (!work())
            state.SkipWithError("run failed");
        peak = std::max(peak, memory.megabytes());
    }
    return peak;
}

void BM_FullReportToPdf(benchmark::State &state)
{
    Fixture &f = fixture();
    state.counters["peak_MB"] = freshRuns(state, f, [&] {
        return f.run() && reporting::writePdf(f.report->pageStore(), pdfPath(), QStringLiteral("bench"));
    });
    state.counters["pages"] = f.pages;
    state.counters["pages/s"] = benchmark::Counter(double(f.pages) * state.iterations(), benchmark::Counter::kIsRate);
}

// The same report through the PDF printer, as the program prints it: each finished
// page is drawn and let go during the run. peak_MB beside the kept pages' above.
void BM_FullReportPrinted(benchmark::State &state)
{
    Fixture &f = fixture();
    state.counters["peak_MB"] = freshRuns(state, f, [&] {
        f.report->printerSettings().printerIndex =
            reporting::PrinterCatalogue::instance().indexOf(reporting::PrinterCatalogue::pdfPrinterName());
        f.report->printerSettings().outputFileName = pdfPath();
        const bool ok = f.report->print().ok();
        f.pages = f.report->pageStore().pageCount(); // printed pages keep their numbers
        return ok;
    });
    state.counters["pages/s"] = benchmark::Counter(double(f.pages) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_ReplayToPdf(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.run())
        state.SkipWithError("run failed");
    for (auto _ : state)
        if (!reporting::writePdf(f.report->pageStore(), pdfPath(), QStringLiteral("bench")))
            state.SkipWithError("replay failed");
    state.counters["pages/s"] = benchmark::Counter(double(f.pages) * state.iterations(), benchmark::Counter::kIsRate);
}

// The run alone, every page kept: peak_MB is what the kept pages need.
void BM_RunOnly(benchmark::State &state)
{
    Fixture &f = fixture();
    state.counters["peak_MB"] = freshRuns(state, f, [&] { return f.run(); });
    state.counters["pages/s"] = benchmark::Counter(double(f.pages) * state.iterations(), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_FullReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FullReportPrinted)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReplayToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RunOnly)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!qEnvironmentVariableIsSet("KEEP_BENCH_PDF"))
        QFile::remove(pdfPath());
    return 0;
}
