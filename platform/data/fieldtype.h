#pragma once
// The platform's field data types, by name and ordinal; later layers store the ordinal.
#include <QString>

namespace data {

/// Field data types in the platform's order; the ordinal is stored in files and schemas.
enum class FieldType {
    ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency,
    ftBCD, ftDate, ftTime, ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo,
    ftGraphic, ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary, ftCursor, ftFixedChar,
    ftWideString, ftLargeint, ftADT, ftArray, ftReference, ftDataSet, ftOraBlob, ftOraClob,
    ftVariant, ftInterface, ftIDispatch, ftGuid, ftTimeStamp, ftFMTBcd, ftFixedWideChar,
    ftWideMemo, ftOraTimeStamp, ftOraInterval,
};

/// Number of members, ftUnknown to ftOraInterval.
inline constexpr int fieldTypeCount = 42;

/// The member name ("ftString"); empty outside the enumeration.
QString fieldTypeName(FieldType type);
/// The member whose name equals name ignoring case, or ftUnknown.
FieldType fieldTypeFromName(const QString &name);
/// The member of that ordinal, or ftUnknown outside 0 to 41.
FieldType fieldTypeFromOrdinal(int ordinal);

/// What kind of value a type holds, used to convert and compare values.
enum class ValueClass { None, Text, Integer, LargeInteger, Real, Boolean, DateTime, Bytes };

/// The value class of a field type (ftInteger -> Integer, ftMemo -> Text, ...).
ValueClass valueClassOf(FieldType type);

} // namespace data
