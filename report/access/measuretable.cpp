/*
 * Keeps one process-wide in-memory table of measurement units and currencies and answers lookups
 * on it. CreateMeasureTable builds its columns and named indexes, AddMeasureRow appends rows, and
 * SetMeasureTable installs the table that every later lookup reads through MeasureTable().
 * FindMeasureRow switches the shared table's active index and moves its cursor to the key, then
 * copies that record into a measure::Row. The currency helpers turn a table error into a logged
 * warning and a fallback value.
 */
#include "report/access/measuretable.h"
#include "report/access/logging.h"

#include "report/base/fileutils.h"
#include "report/base/umlib.h"
#include "report/base/xelstrutils.h"

#include <cmath>
#include <exception>

using data::FieldType;

namespace {

std::unique_ptr<data::MemTable> &table()
{
    static std::unique_ptr<data::MemTable> t;
    return t;
}

measure::Row currentRow(const data::MemTable &t)
{
    measure::Row r;
    // A column missing from the table is treated like a null value.
    auto f = [&](const char *name) -> data::Field * { return t.findField(QLatin1String(name)); };
    auto integer = [&](const char *name, int def) {
        const data::Field *x = f(name);
        return x && !x->isNull() ? x->asInteger() : def;
    };
    r.id = integer("ID_UNMISEXP", 0);
    r.system = integer("ID_UNMIS", 0);
    r.type = integer("TYPE", 0);
    // Null or absent columns leave the Row's defaults unchanged.
    if (const data::Field *x = f("FACTOR"); x && !x->isNull())
        r.factor = x->asFloat();
    r.decimals = integer("NUMDECIMALI", 0);
    if (const data::Field *x = f("DECIMALICALCOLO"); x && !x->isNull()) {
        // The null flag lets AddMeasureRow leave the column null when the row is written back.
        r.calcDecimals = x->asInteger();
        r.calcDecimalsNull = false;
    }
    if (const data::Field *x = f("POST"); x && !x->isNull()) {
        r.post = x->asString();
        r.postNull = false;
    }
    if (const data::Field *x = f("DEFAULT_DISPLAY"); x && !x->isNull())
        r.defaultDisplay = x->asBoolean();
    if (const data::Field *x = f("DEFAULT_SN"); x && !x->isNull())
        r.defaultSN = x->asBoolean();
    return r;
}

// Two reals count as equal within a relative 1e-12 (and an absolute 1e-12 near zero).
bool sameReal(double a, double b)
{
    // For a=1000 and b=1000.0000000001, eps is 1e-9 and the difference is about 1e-10, so the two
    // count as equal.
    const double eps = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    return std::fabs(a - b) <= eps;
}

// Every currency lookup falls back on an error of the table.
template <class Body, class T>
T orFallback(Body &&body, T fallback)
{
    // Only std::exception is caught; any other exception passes through.
    try {
        return body();
    } catch (const std::exception &e) {
        qCWarning(lcAccess) << "measure table:" << e.what();
        return fallback;
    }
}

data::IndexDef index(const QString &name, const QString &fields)
{
    data::IndexDef d;
    d.name = name;
    d.fields = fields;
    return d;
}

} // namespace

data::MemTable *MeasureTable()
{
    return table().get();
}

void SetMeasureTable(std::unique_ptr<data::MemTable> t)
{
    table() = std::move(t);
}

std::unique_ptr<data::MemTable> CreateMeasureTable()
{
    auto t = std::make_unique<data::MemTable>();
    t->addFieldDef(QStringLiteral("ID_UNMISEXP"), FieldType::ftInteger);
    t->addFieldDef(QStringLiteral("ID_UNMIS"), FieldType::ftInteger);
    t->addFieldDef(QStringLiteral("TYPE"), FieldType::ftInteger);
    t->addFieldDef(QStringLiteral("FACTOR"), FieldType::ftFloat);
    t->addFieldDef(QStringLiteral("NUMDECIMALI"), FieldType::ftInteger);
    t->addFieldDef(QStringLiteral("DECIMALICALCOLO"), FieldType::ftInteger);
    t->addFieldDef(QStringLiteral("POST"), FieldType::ftString, 20);
    t->addFieldDef(QStringLiteral("DEFAULT_DISPLAY"), FieldType::ftBoolean);
    t->addFieldDef(QStringLiteral("DEFAULT_SN"), FieldType::ftBoolean);
    t->addFieldDef(measure::kDefaultCurrencyColumn, FieldType::ftBoolean);
    t->addIndex(index(measure::kIdIndex, QStringLiteral("ID_UNMISEXP")));
    t->addIndex(index(measure::kTypeIdIndex, QStringLiteral("TYPE;ID_UNMIS")));
    t->addIndex(index(measure::kDisplayIndex, QStringLiteral("ID_UNMIS;TYPE;DEFAULT_DISPLAY")));
    t->addIndex(index(measure::kSnIndex, QStringLiteral("ID_UNMIS;TYPE;DEFAULT_SN")));
    t->addIndex(index(measure::kDefaultCurrencyIndex, measure::kDefaultCurrencyColumn));
    // Typed unit texts are matched as the user wrote them, in any case.
    data::IndexDef post = index(measure::kPostIndex, QStringLiteral("POST;TYPE"));
    post.caseInsFields = QStringLiteral("POST");
    t->addIndex(post);
    t->createDataSet();
    return t;
}

void AddMeasureRow(data::MemTable &t, const measure::Row &r, bool defaultCurrency)
{
    t.append();
    t.fieldByName(QStringLiteral("ID_UNMISEXP")).setAsInteger(r.id);
    t.fieldByName(QStringLiteral("ID_UNMIS")).setAsInteger(r.system);
    t.fieldByName(QStringLiteral("TYPE")).setAsInteger(r.type);
    t.fieldByName(QStringLiteral("FACTOR")).setAsFloat(r.factor);
    t.fieldByName(QStringLiteral("NUMDECIMALI")).setAsInteger(r.decimals);
    // A null calculation-decimals value leaves the column null.
    if (!r.calcDecimalsNull)
        t.fieldByName(QStringLiteral("DECIMALICALCOLO")).setAsInteger(r.calcDecimals);
    t.fieldByName(QStringLiteral("POST")).setAsString(r.post);
    t.fieldByName(QStringLiteral("DEFAULT_DISPLAY")).setAsBoolean(r.defaultDisplay);
    t.fieldByName(QStringLiteral("DEFAULT_SN")).setAsBoolean(r.defaultSN);
    t.fieldByName(measure::kDefaultCurrencyColumn).setAsBoolean(defaultCurrency);
    t.post();
}

std::optional<measure::Row> FindMeasureRow(const QString &index, const QVariantList &keys)
{
    data::MemTable *t = MeasureTable();
    if (!t || !t->isActive())
        return std::nullopt;
    // The index is switched only when it differs from the active one.
    if (t->indexName() != index)
        t->setIndexName(index);
    if (!t->findKey(keys))
        return std::nullopt;
    return currentRow(*t);
}

int MeasureTypeOf(TFieldTypeEx type)
{
    using T = TFieldTypeEx;
    switch (type) {
    case T::ftUmLunghezza: return 0;
    case T::ftUmArea: return 1;
    case T::ftUMQta: return 2;
    case T::ftUmPeso: return 3;
    case T::ftUmPerimetro: return 4;
    case T::ftUmDivisa: case T::ftUmDivisaCalc: return 5;
    case T::ftUmPerc: return 6;
    case T::ftUmTempo: return 7;
    case T::ftUmLunghezzaTempo: return 8;
    case T::ftUmLunghezzaTempo2: return 9;
    case T::ftUmVolume: return 10;
    case T::ftUmPesoVolume: return 11;
    case T::ftUmPrezzoLunghezza: return 12;
    case T::ftUmPrezzoTempo: return 13;
    case T::ftUmGiro: return 14;
    case T::ftUmGiroTempo: return 15;
    case T::ftUmTempo2: return 16;
    case T::ftUMPercOuter: return 17;
    // Field types that are not measure types give -1.
    default: return -1;
    }
}

QString CurrencyPost(const QVariant &id)
{
    return orFallback([&] {
        const auto row = FindMeasureRow(measure::kIdIndex, {id});
        // A missing row gives a fixed one-character text; a table error gives an empty one.
        if (!row)
            return QString(QChar(0x20AC));
        return row->post;
    }, QString());
}

int CurrencyDecimals(const QVariant &id)
{
    return orFallback([&] {
        const auto row = FindMeasureRow(measure::kIdIndex, {id});
        // A missing row gives 2; a table error gives 0.
        return row ? row->decimals : 2;
    }, 0);
}

int CurrencyCalcDecimals(const QVariant &id)
{
    return orFallback([&] {
        const auto row = FindMeasureRow(measure::kIdIndex, {id});
        // A missing row gives 4; a table error gives 0.
        return row ? row->calcDecimals : 4;
    }, 0);
}

int UnitIdOfText(const QString &text, int type)
{
    data::MemTable *t = MeasureTable();
    // A purely numeric text names no unit.
    if (!t || IsNumeric(text))
        return -1;
    QString rest;
    // Digits and the characters ":;.," are dropped, so "12,5 m" becomes " m" and then "m" after
    // trimming.
    for (QChar c : text) {
        if (!c.isDigit() && !QStringView(u":;.,").contains(c))
            rest += c;
    }
    rest = rest.trimmed();
    if (rest.isEmpty())
        return -1;
    // The table's controls stay disabled during the index switch and are enabled again on every
    // way out.
    struct ControlsOff {
        data::MemTable &t;
        explicit ControlsOff(data::MemTable &table) : t(table) { t.disableControls(); }
        ~ControlsOff() { t.enableControls(); }
    } off(*t);
    // The POST column of this index ignores case, so "M" finds a unit stored as "m".
    const auto row = FindMeasureRow(measure::kPostIndex, {rest, type});
    return row ? row->id : -1;
}

int DecimalsNeeded(double x)
{
    // A double has no more than 17 significant decimals; the cap also ends NaN and inf.
    constexpr int kMaxDecimals = 17;
    int n = 0;
    // For 0.125 the loop goes to 1.25, then 12.5, then 125, and returns 3.
    while (n < kMaxDecimals && !sameReal(x, std::round(x))) {
        x *= 10;
        ++n;
    }
    return n;
}

double AreaRound(int unit, double value)
{
    // The user's unit stands in for both the format and the factor: an unknown unit has
    // no factor and would turn every area into 0.
    const int u = unit == -1 ? GetDefaultUM() : unit;
    bool ok = true;
    // The value is rounded by formatting it for the unit and reading the text back. Text that
    // cannot be read back leaves the value unchanged.
    const double shown = StrToFloatAnySep(FormatAreaValue(u, value).trimmed(), &ok);
    return ok ? shown * GetAreaFactor(u) : value;
}
