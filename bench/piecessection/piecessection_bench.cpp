// The pieces section at 5,000, 20,000 and 40,000 pieces: the section run to display
// lists, the print-order copy it starts from, and as the bound the texts of every piece
// line built bare in position order. Each fits its time against the piece count (BigO),
// so a walk back to a chain's head on every append shows as N^2.
#include "report/reports/ottimizzaqr.h"
#include "report/reports/ottimizzatexts.h"

#include "platform/corlith/testing/jobgenerator.h"
#include "platform/corlith/corlith_counters.h"
#include "platform/corlith/corlith_job.h"
#include "platform/corlith/corlith_setup.h"
#include "platform/corlith/ownedchain.h"
#include "platform/corlith/testing/testjobs.h"
#include "report/base/enumtexts.h"
#include "report/base/records.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>

namespace {

QTemporaryDir &settings()
{
    static QTemporaryDir dir;
    static const bool written = [] {
        QFile ini(dir.filePath(QStringLiteral("velmora.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[GenGen]\r\nUMDef=MM\r\nLingua=English\r\n");
        ini.close();
        SetIniPathSETUP(dir.path().toUtf8().constData());
        CreateEnumLists();
        return true;
    }();
    (void)written;
    return dir;
}

// One generated job per size, made current while its benchmark runs.
std::unique_ptr<corlith::testjobs::ScopedJob> installJob(int pieces)
{
    settings();
    jobgen::JobShape shape;
    shape.sheetFormats = 6;
    shape.pieces = pieces;
    shape.layouts = pieces / 5; // enough to cut every position
    shape.seed = 11;
    return std::make_unique<corlith::testjobs::ScopedJob>(jobgen::generateJob(shape),
                                                          QStringLiteral("/jobs/generated-pieces.json"));
}

int positions(const corlith::testjobs::ScopedJob &job)
{
    return JobRec(job.job()).positionCount();
}

void BM_PiecesSection(benchmark::State &state)
{
    const auto job = installJob(int(state.range(0)));
    TOttimizzaQR report;
    report.Optimization->SetUseInMemory(true);
    report.SetOptions(TOttimizzaQR::optPieces);
    std::size_t pages = 0;
    for (auto _ : state) {
        if (!report.prepare().ok())
            state.SkipWithError("run failed");
        pages = report.pages().size();
    }
    state.SetComplexityN(positions(*job));
    state.counters["pages"] = double(pages);
    state.counters["pieces/s"] =
        benchmark::Counter(double(positions(*job)) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PiecesPrintOrder(benchmark::State &state)
{
    const auto job = installJob(int(state.range(0)));
    for (auto _ : state) {
        const corlith::OwnedChain list(OrdXPrintPZ(job->job()));
        benchmark::DoNotOptimize(list.get());
    }
    state.SetComplexityN(positions(*job));
}

// The bound: the piece lines' texts in position order, without bands, pages or copies.
void BM_PiecesTextsBare(benchmark::State &state)
{
    const auto job = installJob(int(state.range(0)));
    const JobRec rec(job->job());
    for (auto _ : state) {
        std::vector<PieceRec> pieces;
        for (PieceRec p = rec.firstPiece(); p; p = p.next())
            pieces.push_back(p);
        std::stable_sort(pieces.begin(), pieces.end(),
                         [](const PieceRec &a, const PieceRec &b) { return a.position() < b.position(); });
        std::size_t chars = 0;
        for (const PieceRec &p : pieces)
            for (const QString &text : optreport::pieceLineTexts(p))
                chars += std::size_t(text.size());
        benchmark::DoNotOptimize(chars);
    }
    state.SetComplexityN(positions(*job));
}

void sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(5000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

} // namespace

BENCHMARK(BM_PiecesSection)->Apply(sizes)->Iterations(2);
BENCHMARK(BM_PiecesPrintOrder)->Apply(sizes);
BENCHMARK(BM_PiecesTextsBare)->Apply(sizes);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
