// Gridwell's import and export beside bare lower bounds, at 10,000, 100,000 and
// 300,000 sheet rows of 12 fields, so that time per row shows whether it stays linear:
// - import plus export against the same cells formatted with std::to_chars, keyed
//   through a hash and written through the same safe save;
// - export alone against the same texts joined with QString and encoded through a
//   Windows-1252 table into a reserved buffer;
// - unique keys on 1,000 distinct values repeated, against the same import without keys.
#include "bench/common/besidebound.h"

#include "importer/core/exportfile.h"
#include "importer/core/importrows.h"
#include "importer/core/settingsstore.h"
#include "importer/core/startup.h"
#include "importer/core/xnireader.h"

#include "platform/text/codec.h"
#include "platform/text/safesave.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <charconv>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>

namespace {

using namespace gridwell;

const QByteArray kLayout = "[XNI_GENERAL]\r\nFORMAT=BENCH\r\nOUTPUT_EXTENSION=OUT\r\n"
                           "[XNI_FIELDS]\r\n"
                           "F01=Code|S10|KEY\r\nF02=Name|S30\r\nF03=Customer|S20\r\nF04=Country|S2\r\n"
                           "F05=City|S20\r\nF06=Glass|S10\r\nF07=Thick|N4+1\r\nF08=Width|N6+1\r\n"
                           "F09=Height|N6+1\r\nF10=Qty|N4\r\nF11=Note|OS40\r\nF12=Ref|S12|KEY\r\n";

// One unique field of 1,000 distinct values, each repeated, and a quantity.
const QByteArray kKeyLayout = "[XNI_GENERAL]\r\nFORMAT=KEYS\r\nOUTPUT_EXTENSION=OUT\r\n"
                              "[XNI_FIELDS]\r\nF01=Code|S10|KEY\r\nF02=Qty|N4\r\n";

// What the bare bound knows of each column: its width, and decimals for a number.
struct PlainColumn {
    int width;
    int decimals; // -1 for a text
    bool key;
};
constexpr PlainColumn kPlainColumns[] = {{10, -1, true}, {30, -1, false}, {20, -1, false}, {2, -1, false},
                                         {20, -1, false}, {10, -1, false}, {4, 1, false}, {6, 1, false},
                                         {6, 1, false}, {4, 0, false}, {40, -1, false}, {12, -1, true}};

struct Fixture {
    QTemporaryDir dir;
    ConfigurationState config;
    std::vector<FieldImportRecord> records;
    std::vector<std::vector<QVariant>> cells;
    SheetAccess sheet;
    int rows = 0;

    Fixture(int rowCount, bool keysOnly) : rows(rowCount)
    {
        settingsStore().setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        setProgramFolder(dir.path());
        const QString path = dir.filePath(QStringLiteral("bench.xni"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(keysOnly ? kKeyLayout : kLayout);
        file.close();
        (void)LoadConfiguration(path, config);
        config.OutputFolder = dir.path();
        for (int i = 1; i <= config.FieldsByKey.count(); ++i)
            records.push_back(MakeImportRecord(**config.FieldsByKey.at(i), static_cast<qint16>(i), QString(), {}));
        cells.reserve(rows);
        for (int r = 0; r < rows; ++r) {
            if (keysOnly) {
                cells.push_back({QStringLiteral("K%1").arg(r % 1000), double(1 + r % 9)});
                continue;
            }
            cells.push_back({QStringLiteral("C%1").arg(r % 5000), QStringLiteral("Piece number %1").arg(r),
                             QStringLiteral("Customer %1").arg(r % 97), QStringLiteral("IT"),
                             QStringLiteral("Milano"), QStringLiteral("FLOAT"), 4.0 + (r % 3), 100.5 + r % 2000,
                             200.25 + r % 1500, double(1 + r % 9), r % 4 ? QVariant() : QVariant(QStringLiteral("fragile")),
                             QStringLiteral("R%1").arg(r)});
        }
        sheet.rowCount = rows;
        sheet.cell = [this](int k, int c) { return cells[k - 1][c - 1]; };
        sheet.ticked = [](int) { return true; };
    }

    std::vector<ExportRow> import(bool keys) const
    {
        UniqueKeyMemory memory;
        return ImportRows(config, records, sheet, QString(), keys, memory);
    }
    QString outPath(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

Fixture &fixture(int rows, bool keysOnly = false)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<Fixture>> fixtures;
    auto &f = fixtures[{rows, keysOnly}];
    if (!f)
        f = std::make_unique<Fixture>(rows, keysOnly);
    return *f;
}

// A value cut to its column's width; the file carries it without padding.
void appendCut(std::string &line, const char *text, std::size_t size, int width)
{
    line.append(text, std::min<std::size_t>(size, width));
}

// The bare import and export: each cell formatted and cut into one line, key
// columns made unique through a hash set, the lines written through the safe save.
void plainImportAndExport(const Fixture &f)
{
    std::vector<std::unordered_set<std::string>> keys(std::size(kPlainColumns));
    std::vector<std::size_t> counters(std::size(kPlainColumns), 0);
    std::string out;
    std::string line;
    std::string utf8;
    for (const auto &row : f.cells) {
        line.clear();
        for (std::size_t c = 0; c < row.size(); ++c) {
            const PlainColumn &column = kPlainColumns[c];
            const QVariant &v = row[c];
            char number[64];
            if (column.decimals >= 0 && v.typeId() == QMetaType::Double) {
                const auto r = std::to_chars(number, number + sizeof number, v.toDouble(), std::chars_format::fixed,
                                             column.decimals);
                appendCut(line, number, r.ptr - number, column.width);
            } else {
                utf8 = v.typeId() == QMetaType::QString ? v.toString().toStdString() : std::string();
                if (column.key && !keys[c].insert(utf8).second) {
                    const std::size_t base = utf8.size();
                    do {
                        const auto r = std::to_chars(number, number + sizeof number, ++counters[c]);
                        utf8.resize(base);
                        utf8.append(number, r.ptr);
                    } while (!keys[c].insert(utf8).second);
                }
                line += '"';
                appendCut(line, utf8.data(), utf8.size(), column.width);
                line += '"';
            }
            line += ';';
        }
        line.back() = '\r';
        line += '\n';
        out += line;
    }
    (void)text::saveFile(f.outPath("plain.OUT"), QByteArrayView(out.data(), qsizetype(out.size())));
}

// The export's texts joined with QString and encoded through the code-page table.
void qtExport(const Fixture &f, const std::vector<ExportRow> &rows)
{
    // Every line of this fixture stays under 256 bytes.
    QByteArray out(qsizetype(rows.size()) * 256, Qt::Uninitialized);
    char *to = out.data();
    QString line;
    line.reserve(512);
    bool ok = true;
    for (const ExportRow &row : rows) {
        line.resize(0);
        for (qsizetype i = 0; i < row.texts.size(); ++i) {
            const bool number = i >= 6 && i <= 9;
            if (!number)
                line += QLatin1Char('"');
            line += QStringView(row.texts.at(i)).trimmed();
            if (!number)
                line += QLatin1Char('"');
            line += QLatin1Char(';');
        }
        line.chop(1);
        for (const QChar c : line)
            *to++ = text::toCp1252Byte(c.unicode(), ok);
        *to++ = '\r';
        *to++ = '\n';
    }
    out.resize(to - out.constData());
    (void)text::saveFile(f.outPath("qt.OUT"), out);
}

void BM_ImportAndExport(benchmark::State &state)
{
    const Fixture &f = fixture(int(state.range(0)));
    benchcommon::runBesideBound(
        state,
        [&] {
            const auto rows = f.import(true);
            benchmark::DoNotOptimize(WriteExportFile(f.config, rows, QStringLiteral("export"), QStringLiteral("bench")));
        },
        [&] { plainImportAndExport(f); }, f.rows);
}
BENCHMARK(BM_ImportAndExport)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ExportOnly(benchmark::State &state)
{
    const Fixture &f = fixture(int(state.range(0)));
    const auto rows = f.import(true);
    benchcommon::runBesideBound(
        state,
        [&] { benchmark::DoNotOptimize(WriteExportFile(f.config, rows, QStringLiteral("export"), QStringLiteral("bench"))); },
        [&] { qtExport(f, rows); }, f.rows);
}
BENCHMARK(BM_ExportOnly)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(5);

// 1,000 distinct key values, each repeated rows / 1,000 times: the time per row must
// stay flat as the repeats grow.
void BM_UniqueKeysOfRepeats(benchmark::State &state)
{
    const Fixture &f = fixture(int(state.range(0)), true);
    benchcommon::runBesideBound(
        state, [&] { benchmark::DoNotOptimize(f.import(true)); }, [&] { benchmark::DoNotOptimize(f.import(false)); },
        f.rows);
}
BENCHMARK(BM_UniqueKeysOfRepeats)->Arg(10000)->Arg(100000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
