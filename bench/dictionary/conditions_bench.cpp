// Rendering 100,000 conditions to SQL with bound values, beside a lower bound that only
// pastes the same field and value texts into the same templates.
#include "report/dictionary/conditionsql.h"
#include "report/dictionary/structure.h"

#include <benchmark/benchmark.h>

namespace {

// Each timed iteration renders this many conditions, cycling through every operator and through 64
// value texts.
constexpr int kConditions = 100000;

// Built once through setup() and shared by both benchmarks, so the rendering and the bound walk
// the same operators, the same field and the same value texts.
struct Setup {
    TKDBStructure dict;
    TDSTable *table = nullptr;
    TDSField *field = nullptr;
    QList<const TDSOperator *> ops;
    QStringList values;

    Setup()
    {
        table = dict.Tables().GetTable(dict.AddTable(QStringLiteral("Orders"), QString()));
        table->SetTableAlias(QStringLiteral("O"));
        field = dict.Fields().GetField(
            dict.AddField(TKFieldKind::kfkVirtual, QStringLiteral("O.OrderDate"), nullptr, QStringLiteral("Date")));
        for (int i = 0; i < dict.GetOperatorCount(); ++i)
            ops << dict.GetOperator(i);
        // The value texts are multiples of 37, from "0" to "2331".
        for (int i = 0; i < 64; ++i)
            values << QStringLiteral("%1").arg(i * 37);
    }
};

Setup &setup()
{
    static Setup s;
    return s;
}

// The list check comes first: a list operator gets both texts as one list value, any other
// operator whose template holds "(@1)" gets a fixed subquery instead of texts, and all the rest
// get the two texts as separate values.
QList<data::ConditionValue> valuesFor(const TDSOperator &op, const QString &a, const QString &b)
{
    if (op.ValueKind == TValueKind::vkList)
        return {data::ConditionValue::list({a, b})};
    if (op.SQLExpr.contains(QLatin1String("(@1)")))
        return {data::ConditionValue::subQuery(data::SqlFragment{QStringLiteral("select ID from U"), {}})};
    return {a, b};
}

// The engine comes from each BENCHMARK_CAPTURE below, and its dialect is looked up once, outside
// the timed loop.
void BM_RenderConditions(benchmark::State &state, data::SqlEngine engine)
{
    Setup &s = setup();
    const data::SqlDialect &dialect = data::sqlDialect(engine);
    for (auto _ : state) {
        qsizetype total = 0;
        for (int i = 0; i < kConditions; ++i) {
            // The pair of values wraps around: i = 63 takes "2331" and then "0".
            const TDSOperator &op = *s.ops.at(i % s.ops.size());
            const QString &a = s.values.at(i % 64);
            auto r = RenderCondition(dialect, op, *s.field, valuesFor(op, a, s.values.at((i + 1) % 64)));
            // Only successful renders add their text length plus their bound parameter count; a
            // failed render adds 0.
            total += r.ok() ? r->text.size() + r->params.size() : 0;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kConditions);
}

// Lower bound: the same templates with the field and the values pasted in as text.
void BM_ConcatenateTemplates(benchmark::State &state)
{
    Setup &s = setup();
    // The field's SQL text is taken once, outside the loop.
    const QString field = s.field->GetFieldSQL();
    for (auto _ : state) {
        qsizetype total = 0;
        for (int i = 0; i < kConditions; ++i) {
            const TDSOperator &op = *s.ops.at(i % s.ops.size());
            // Unlike the rendering, every operator gets the two plain texts here, including list
            // and subquery operators.
            QString sql = op.SQLExpr;
            sql.replace(QLatin1String("@f"), field);
            sql.replace(QLatin1String("@1"), s.values.at(i % 64));
            sql.replace(QLatin1String("@2"), s.values.at((i + 1) % 64));
            total += sql.size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kConditions);
}

} // namespace

// One instance per engine; the bound has none because it does not depend on a dialect.
BENCHMARK_CAPTURE(BM_RenderConditions, SqlServer, data::SqlEngine::SqlServer)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderConditions, SQLite, data::SqlEngine::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConcatenateTemplates)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
