// Reading an export configuration of 4,000 to 100,000 fields, against reading the same
// file once and splitting its lines: the reader must stay a constant factor above that.
#include "importer/core/settingsstore.h"
#include "importer/core/startup.h"
#include "importer/core/xnireader.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

namespace {

using namespace gridwell;

QByteArray bytesOf(int fields)
{
    QByteArray bytes = "[XNI_GENERAL]\r\nFORMAT=BENCH\r\nOUTPUT_EXTENSION=OUT\r\n[XNI_FIELDS]\r\n";
    for (int i = 0; i < fields; ++i)
        bytes += "F" + QByteArray::number(i) + "=Field " + QByteArray::number(i) + "|S10\r\n";
    bytes += "[XNI_OUT_FIELDS_MAP]\r\n";
    for (int i = 0; i < fields; ++i)
        bytes += QByteArray::number(i + 1) + "=F" + QByteArray::number(i) + "\r\n";
    return bytes;
}

// The file of that many fields; a different round gives other bytes (a closing comment),
// so that no round finds the parse of an earlier one in the reader's cache.
QString xniOf(int fields, int round = 0)
{
    static QTemporaryDir dir;
    static std::map<int, QByteArray> made;
    auto it = made.find(fields);
    if (it == made.end())
        it = made.emplace(fields, bytesOf(fields)).first;
    const QString path = dir.filePath(QStringLiteral("fields-%1.xni").arg(fields));
    QFile file(path);
    const QByteArray bytes = it->second + "; round " + QByteArray::number(round) + "\r\n";
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

void BM_LoadConfiguration(benchmark::State &state)
{
    static QTemporaryDir program;
    setProgramFolder(program.path());
    settingsStore().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = xniOf(int(state.range(0)), ++round);
        state.ResumeTiming();
        ConfigurationState config;
        if (const auto loaded = LoadConfiguration(path, config); !loaded)
            state.SkipWithError(qPrintable(loaded.error().message));
        benchmark::DoNotOptimize(config.FieldCount);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadConfiguration)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
// Several rounds at the largest size too, so that it is measured on a warm heap as the others are.
BENCHMARK(BM_LoadConfiguration)->Arg(100000)->Iterations(4)->Unit(benchmark::kMillisecond);

// The bare bound: one read of the file and one split of its lines at "=".
void BM_ReadAndSplitLinesOnce(benchmark::State &state)
{
    const QString path = xniOf(int(state.range(0)));
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read the file");
        qsizetype parts = 0;
        for (const QByteArray &line : file.readAll().split('\n'))
            parts += line.split('=').size();
        benchmark::DoNotOptimize(parts);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadAndSplitLinesOnce)->Arg(4000)->Arg(8000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
