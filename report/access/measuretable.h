#pragma once
// The process-wide measure table: one memory table describing every display unit and
// currency (factor to system units, decimals, unit text, default flags), found through
// the named indexes below. The application loads it and hands it over; formatting and
// parsing of measured field values read it. Also the currency and unit operations on it.
#include "report/dictionary/fieldtypeex.h"

#include "platform/data/memtable.h"

#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

/// Column and index names the table must have (CreateMeasureTable makes them all).
namespace measure {
inline const QString kIdIndex = QStringLiteral("ID_IDX");
inline const QString kTypeIdIndex = QStringLiteral("TYPE_ID_IDX");
inline const QString kDisplayIndex = QStringLiteral("TYPE_ID_DISPLAY_IDX");
inline const QString kSnIndex = QStringLiteral("TYPE_ID_SN_IDX");
inline const QString kDefaultCurrencyIndex = QStringLiteral("DivisaDefault_IDX");
inline const QString kPostIndex = QStringLiteral("PostKey");
/// The Boolean column behind DivisaDefault_IDX: the currency shown by default.
inline const QString kDefaultCurrencyColumn = QStringLiteral("DEFAULT_DIVISA");

/// Measure type codes (the TYPE column).
enum Type : int {
    Length = 0, Area = 1, Quantity = 2, Weight = 3, Perimeter = 4, Currency = 5, Percentage = 6,
    Time = 7, OuterPercentage = 17,
};

/// One row of the table, copied out (null FACTOR as 1, null decimals as 0).
struct Row {
    int id = 0;            ///< ID_UNMISEXP
    int system = 0;        ///< ID_UNMIS
    int type = 0;          ///< TYPE
    double factor = 1;     ///< system units per display unit
    int decimals = 0;      ///< NUMDECIMALI
    int calcDecimals = 0;  ///< DECIMALICALCOLO
    bool calcDecimalsNull = true;
    QString post;          ///< POST, null as empty
    bool postNull = true;
    bool defaultDisplay = false;
    bool defaultSN = false;
};
} // namespace measure

/// The table in use, or nullptr before the application set one.
data::MemTable *MeasureTable();
/// Hands the table over (open, with the columns and indexes above); nullptr drops it.
void SetMeasureTable(std::unique_ptr<data::MemTable> table);
/// An open, empty table with every column and index this unit reads.
std::unique_ptr<data::MemTable> CreateMeasureTable();
/// Appends a row to a table made by CreateMeasureTable (tests and loaders).
void AddMeasureRow(data::MemTable &table, const measure::Row &row, bool defaultCurrency = false);

/// Selects index and finds keys on the table in use; nullopt when there is no table or
/// no such row. Moves the table's current record.
std::optional<measure::Row> FindMeasureRow(const QString &index, const QVariantList &keys);

/// The measure type of an extended field type, or -1 when it has none.
int MeasureTypeOf(TFieldTypeEx type);

/// The unit text of a currency: the euro sign when the id is not in the table.
QString CurrencyPost(const QVariant &id);
/// NUMDECIMALI of the currency; 2 when not found, 0 on error.
int CurrencyDecimals(const QVariant &id);
/// DECIMALICALCOLO of the currency; 4 when not found, 0 on error.
int CurrencyCalcDecimals(const QVariant &id);
/// The identifier of the unit whose text the typed text holds (ignoring digits and
/// separators), for a measure type; -1 when none or for a pure number.
int UnitIdOfText(const QString &text, int type);
/// How many decimals x needs to be written exactly (at most 17).
int DecimalsNeeded(double x);
/// The area value as the unit's area format shows it, back in system units (unit -1:
/// the user's unit).
double AreaRound(int unit, double value);
