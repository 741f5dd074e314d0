// Import and export of 100,000 sheet rows of 12 fields, against writing the same
// export bytes alone: the cost of formatting and unique keys over plain output.
#include "importer/core/exportfile.h"
#include "importer/core/importrows.h"
#include "importer/core/settingsstore.h"
#include "importer/core/startup.h"
#include "importer/core/xnireader.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace gridwell;

constexpr int kRows = 100000;

const QByteArray kLayout = "[XNI_GENERAL]\r\nFORMAT=BENCH\r\nOUTPUT_EXTENSION=OUT\r\n"
                           "[XNI_FIELDS]\r\n"
                           "F01=Code|S10|KEY\r\nF02=Name|S30\r\nF03=Customer|S20\r\nF04=Country|S2\r\n"
                           "F05=City|S20\r\nF06=Glass|S10\r\nF07=Thick|N4+1\r\nF08=Width|N6+1\r\n"
                           "F09=Height|N6+1\r\nF10=Qty|N4\r\nF11=Note|OS40\r\nF12=Ref|S12|KEY\r\n";

struct Fixture {
    QTemporaryDir dir;
    ConfigurationState config;
    std::vector<FieldImportRecord> records;
    std::vector<std::vector<QVariant>> cells;
    SheetAccess sheet;

    Fixture()
    {
        settingsStore().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        setProgramFolder(dir.path());
        const QString path = dir.filePath(QStringLiteral("bench.xni"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(kLayout);
        file.close();
        (void)LoadConfiguration(path, config);
        for (int i = 1; i <= config.FieldsByKey.count(); ++i)
            records.push_back(MakeImportRecord(**config.FieldsByKey.at(i), static_cast<qint16>(i), QString(), {}));
        cells.reserve(kRows);
        for (int r = 0; r < kRows; ++r) {
            cells.push_back({QStringLiteral("C%1").arg(r % 5000), QStringLiteral("Piece number %1").arg(r),
                             QStringLiteral("Customer %1").arg(r % 97), QStringLiteral("IT"),
                             QStringLiteral("Milano"), QStringLiteral("FLOAT"), 4.0 + (r % 3), 100.5 + r % 2000,
                             200.25 + r % 1500, double(1 + r % 9), r % 4 ? QVariant() : QVariant(QStringLiteral("fragile")),
                             QStringLiteral("R%1").arg(r)});
        }
        sheet.rowCount = kRows;
        sheet.cell = [this](int k, int c) { return cells[k - 1][c - 1]; };
        sheet.ticked = [](int) { return true; };
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_ImportRows(benchmark::State &state)
{
    Fixture &f = fixture();
    UniqueKeyMemory keys;
    for (auto _ : state) {
        auto rows = ImportRows(f.config, f.records, f.sheet, QString(), true, keys);
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ImportRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same without unique keys: the 20-fold repeated codes make the key numbering
// walk its counter, which dominates the import above.
void BM_ImportRowsWithoutKeys(benchmark::State &state)
{
    Fixture &f = fixture();
    UniqueKeyMemory keys;
    for (auto _ : state) {
        auto rows = ImportRows(f.config, f.records, f.sheet, QString(), false, keys);
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ImportRowsWithoutKeys)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportAndExport(benchmark::State &state)
{
    Fixture &f = fixture();
    UniqueKeyMemory keys;
    for (auto _ : state) {
        const auto rows = ImportRows(f.config, f.records, f.sheet, QString(), true, keys);
        auto written = WriteExportFile(f.config, rows, QStringLiteral("export"), QStringLiteral("bench"));
        benchmark::DoNotOptimize(written);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ImportAndExport)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportFileOnly(benchmark::State &state)
{
    Fixture &f = fixture();
    UniqueKeyMemory keys;
    const auto rows = ImportRows(f.config, f.records, f.sheet, QString(), true, keys);
    for (auto _ : state) {
        auto written = WriteExportFile(f.config, rows, QStringLiteral("export"), QStringLiteral("bench"));
        benchmark::DoNotOptimize(written);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ExportFileOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same bytes written alone, through the same temporary file and rename.
void BM_WriteSameBytesAlone(benchmark::State &state)
{
    Fixture &f = fixture();
    UniqueKeyMemory keys;
    const auto rows = ImportRows(f.config, f.records, f.sheet, QString(), true, keys);
    const QByteArray bytes = ExportFileBytes(f.config, rows, QStringLiteral("bench"));
    const QString path = f.dir.filePath(QStringLiteral("alone.OUT"));
    for (auto _ : state) {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        benchmark::DoNotOptimize(file.commit());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_WriteSameBytesAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
