// Loading a large job file into memory and walking all its chains.
#include "platform/corlith/testing/jobgenerator.h"
#include "platform/corlith/corlith_job.h"
#include "platform/corlith/jobbuild.h"
#include "platform/corlith/jobfile.h"
#include "report/base/records.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Builds the job file on the first call only, from a fixed shape of 6 sheet formats, 10,000
// pieces, 2,000 layouts and seed 7, and aborts the process if it cannot be written, since both
// benchmarks read it.
const QString &largeJobFile()
{
    // Static so the temporary folder and the file in it live until the process ends; it is
    // constructed before path, which needs it.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("large.json"));
        jobgen::JobShape shape;
        shape.sheetFormats = 6;
        shape.pieces = 10000;
        shape.layouts = 2000;
        shape.seed = 7;
        if (!corlith::writeJobFile(jobgen::generateJob(shape), file))
            std::abort();
        return file;
    }();
    return path;
}

/// Visits every record of the job as the reports do; answers a checksum.
std::int64_t walkJob(const JobRec &job)
{
    std::int64_t sum = 0;
    // Each walk adds a few fields of every record into the sum, so each record is really read and
    // the result gives DoNotOptimize something to keep.
    for (SheetRec s = job.firstSheet(); s; s = NextSheetMEM(s))
        sum += s.dimX() + s.rack().size();
    for (PieceRec p = job.firstPiece(); p; p = NextPieceMEM(p))
        sum += p.dimX() + p.required() + p.positionText().size();
    for (LayoutRec l = job.firstLayout(); l; l = NextLayoutMEM(l)) {
        sum += l.repetitions() + l.sheet().dimY();
        for (PlacementRec pl = l.firstPlacement(); pl; pl = NextPlacementMEM(pl))
            sum += pl.countA() * pl.piece().dimY();
        // The cut tree is walked with an explicit stack: the inner loop follows a node's siblings
        // and pushes each first child for later, so deep trees use no call stack and every node is
        // added once.
        std::vector<CutNodeRec> pending{l.cutTree()};
        while (!pending.empty()) {
            CutNodeRec node = pending.back();
            pending.pop_back();
            for (; node; node = node.nextSibling()) {
                sum += node.cutPosition();
                if (CutNodeRec child = node.firstChild())
                    pending.push_back(child);
            }
        }
    }
    return sum;
}

void BM_LoadJob(benchmark::State &state)
{
    const QByteArray path = largeJobFile().toUtf8();
    for (auto _ : state) {
        // Every iteration reads the whole file again into the main record; a nonzero answer is a
        // failure, reported with the library's last error text.
        if (MrReadMATRICOLA(GetLMain(), path.constData()) != 0)
            state.SkipWithError(CorlithLastError());
    }
    // Drops the loaded job so its memory is not held during the benchmarks that follow.
    corlith::replaceCurrentJob(nullptr);
}
BENCHMARK(BM_LoadJob)->Unit(benchmark::kMillisecond);

void BM_WalkJob(benchmark::State &state)
{
    const QByteArray path = largeJobFile().toUtf8();
    // Loaded once, outside the loop, so only the walk is timed.
    if (MrReadMATRICOLA(GetLMain(), path.constData()) != 0)
        state.SkipWithError(CorlithLastError());
    const JobRec job = mainRec().currentJob();
    for (auto _ : state)
        benchmark::DoNotOptimize(walkJob(job));
    // The counters come from the loaded job, showing the size the time was measured on.
    state.counters["layouts"] = job.layoutCount();
    state.counters["pieces"] = job.positionCount();
    corlith::replaceCurrentJob(nullptr);
}
BENCHMARK(BM_WalkJob)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
