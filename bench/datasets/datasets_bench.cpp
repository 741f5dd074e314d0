// Memory table: appending, walking and locating over a large table of ten fields.
#include "platform/data/memtable.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

namespace {

using data::FieldType;
using data::MemTable;

constexpr int kFields = 10;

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
        for (int f = 0; f < kFields; ++f) {
            if (f % 3 == 0)
                fields[f]->setAsInteger(r * 7 + f);
            else if (f % 3 == 1)
                fields[f]->setAsFloat(r * 0.5 + f);
            else
                fields[f]->setAsString(QStringLiteral("text %1").arg(r));
        }
        t->post();
    }
    return t;
}

MemTable &bigTable()
{
    static std::unique_ptr<MemTable> t = makeTable(1'000'000);
    return *t;
}

void BM_Append1M(benchmark::State &state)
{
    for (auto _ : state) {
        auto t = makeTable(static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(t->recordCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Append1M)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Walk1M(benchmark::State &state)
{
    MemTable &t = bigTable();
    data::Field &key = t.field(0);
    for (auto _ : state) {
        qint64 sum = 0;
        for (t.first(); !t.eof(); t.next())
            sum += key.asInteger();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * t.recordCount());
}
BENCHMARK(BM_Walk1M)->Unit(benchmark::kMillisecond);

void BM_FindKey10kIndexed(benchmark::State &state)
{
    MemTable &t = bigTable();
    t.setIndexName(QStringLiteral("ByKey"));
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < 10'000; ++i)
            found += t.findKey({(i * 97) % 1'000'000 * 7}) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    t.setIndexName(QString());
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(BM_FindKey10kIndexed)->Unit(benchmark::kMillisecond);

// Without an index every locate scans from the first record; keys spread over the
// first 50,000 records keep a run to seconds (a scan costs about 20 ns a record).
void BM_Locate10kUnindexed(benchmark::State &state)
{
    MemTable &t = bigTable();
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < 10'000; ++i)
            found += t.locate(QStringLiteral("F0"), data::Variant((i * 97) % 50'000 * 7)) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * 10'000);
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
