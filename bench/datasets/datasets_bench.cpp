// Memory table: appending, walking and locating over a large table of ten fields, each
// beside its lower bound (the same values in a std::vector of variants) in the same run.
// The "ratio" counter is the table's CPU time over the bound's, alternating per iteration.
#include "bench/common/pairedrun.h"
#include "platform/data/memtable.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <ctime>
#include <memory>
#include <vector>

namespace {

using data::FieldType;
using data::MemTable;
using data::Variant;

constexpr int kFields = 10;
constexpr int kRows = 1'000'000;
constexpr int kLocates = 10'000;

// The texts are made once, so that both sides measure storing values, not formatting.
const std::vector<QString> &rowTexts()
{
    static const std::vector<QString> texts = [] {
        std::vector<QString> out;
        out.reserve(kRows);
        for (int r = 0; r < kRows; ++r)
            out.push_back(QStringLiteral("text %1").arg(r));
        return out;
    }();
    return texts;
}

// The value of field f in row r: the same for the table and for the bound.
Variant cellValue(int r, int f)
{
    if (f % 3 == 0)
        return Variant(r * 7 + f);
    if (f % 3 == 1)
        return Variant(r * 0.5 + f);
    return Variant(rowTexts()[size_t(r)]);
}

std::unique_ptr<MemTable> makeTable(int rows)
{
    auto t = std::make_unique<MemTable>();
    for (int f = 0; f < kFields; ++f) {
        const QString name = QStringLiteral("F%1").arg(f);
        if (f % 3 == 0)
            t->addFieldDef(name, FieldType::ftInteger);
        else if (f % 3 == 1)
            t->addFieldDef(name, FieldType::ftFloat);
        else
            t->addFieldDef(name, FieldType::ftString, 20);
    }
    t->addIndex({QStringLiteral("ByKey"), QStringLiteral("F0"), 0, {}, {}});
    t->createDataSet();
    std::vector<data::Field *> fields;
    for (int f = 0; f < kFields; ++f)
        fields.push_back(&t->field(f));
    for (int r = 0; r < rows; ++r) {
        t->append();
        for (int f = 0; f < kFields; ++f)
            fields[f]->setValue(cellValue(r, f));
        t->post();
    }
    return t;
}

std::vector<Variant> makeVector(int rows)
{
    std::vector<Variant> v;
    v.reserve(size_t(rows) * kFields);
    for (int r = 0; r < rows; ++r) {
        for (int f = 0; f < kFields; ++f)
            v.push_back(cellValue(r, f));
    }
    return v;
}

MemTable &bigTable()
{
    static std::unique_ptr<MemTable> t = makeTable(kRows);
    return *t;
}

const std::vector<Variant> &bigVector()
{
    static const std::vector<Variant> v = makeVector(kRows);
    return v;
}

// Keys spread over the first 50,000 records keep an un-indexed run to seconds.
int locateKey(int i) { return (i * 97) % 50'000 * 7; }

void BM_Append1M(benchmark::State &state)
{
    rowTexts();
    bench::paired(
        state,
        [] {
            auto t = makeTable(kRows);
            benchmark::DoNotOptimize(t->recordCount());
        },
        [] {
            auto v = makeVector(kRows);
            benchmark::DoNotOptimize(v.data());
        });
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Append1M)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Walk1M(benchmark::State &state)
{
    MemTable &t = bigTable();
    const std::vector<Variant> &v = bigVector();
    data::Field &key = t.field(0);
    bench::paired(
        state,
        [&] {
            qint64 sum = 0;
            for (t.first(); !t.eof(); t.next())
                sum += key.asInteger();
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            qint64 sum = 0;
            for (size_t i = 0; i < v.size(); i += kFields)
                sum += v[i].toInt();
            benchmark::DoNotOptimize(sum);
        });
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Walk1M)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FindKey10kIndexed(benchmark::State &state)
{
    MemTable &t = bigTable();
    t.setIndexName(QStringLiteral("ByKey"));
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < kLocates; ++i)
            found += t.findKey({(i * 97) % kRows * 7}) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    t.setIndexName(QString());
    state.SetItemsProcessed(state.iterations() * kLocates);
}
BENCHMARK(BM_FindKey10kIndexed)->Unit(benchmark::kMillisecond);

// Without an index every locate scans from the first record; the bound scans the
// same variants for the same keys.
void BM_Locate10kUnindexed(benchmark::State &state)
{
    MemTable &t = bigTable();
    const std::vector<Variant> &v = bigVector();
    bench::paired(
        state,
        [&] {
            int found = 0;
            for (int i = 0; i < kLocates; ++i)
                found += t.locate(QStringLiteral("F0"), Variant(locateKey(i))) ? 1 : 0;
            benchmark::DoNotOptimize(found);
        },
        [&] {
            int found = 0;
            for (int i = 0; i < kLocates; ++i) {
                const int key = locateKey(i);
                for (size_t r = 0; r < v.size(); r += kFields) {
                    const QVariant &q = v[r].toQVariant();
                    if (q.typeId() == QMetaType::Int && *static_cast<const int *>(q.constData()) == key) {
                        ++found;
                        break;
                    }
                }
            }
            benchmark::DoNotOptimize(found);
        });
    state.SetItemsProcessed(state.iterations() * kLocates);
}
BENCHMARK(BM_Locate10kUnindexed)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
