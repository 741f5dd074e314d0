/*
 * Maps field types to and from their member names and ordinals, and sorts them into value classes.
 * Names come from one table indexed by ordinal, so its entries must stay in the enumeration's
 * order and count. Name and ordinal lookups check the range first, and unmatched input yields
 * ftUnknown or an empty name.
 */
#include "platform/data/fieldtype.h"

#include <array>

namespace data {

namespace {
// The array's size is fieldTypeCount and each name sits at its member's ordinal, e.g. kNames[3] is
// "ftInteger", so adding a type means adding its name at the same place.
constexpr std::array<const char *, fieldTypeCount> kNames = {
    "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat",
    "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime", "ftBytes", "ftVarBytes",
    "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic", "ftFmtMemo", "ftParadoxOle", "ftDBaseOle",
    "ftTypedBinary", "ftCursor", "ftFixedChar", "ftWideString", "ftLargeint", "ftADT",
    "ftArray", "ftReference", "ftDataSet", "ftOraBlob", "ftOraClob", "ftVariant",
    "ftInterface", "ftIDispatch", "ftGuid", "ftTimeStamp", "ftFMTBcd", "ftFixedWideChar",
    "ftWideMemo", "ftOraTimeStamp", "ftOraInterval",
};
} // namespace

QString fieldTypeName(FieldType type)
{
    const int i = static_cast<int>(type);
    // The ordinal is checked as an int, so a value cast into FieldType from outside 0 to 41
    // answers an empty string instead of indexing past the table.
    return i >= 0 && i < fieldTypeCount ? QString::fromLatin1(kNames[i]) : QString();
}

FieldType fieldTypeFromName(const QString &name)
{
    // A linear, case-insensitive scan: "FTSTRING" and "ftstring" both give ftString, and an empty
    // or unknown name falls through to ftUnknown.
    for (int i = 0; i < fieldTypeCount; ++i) {
        if (name.compare(QLatin1String(kNames[i]), Qt::CaseInsensitive) == 0)
            return static_cast<FieldType>(i);
    }
    return FieldType::ftUnknown;
}

FieldType fieldTypeFromOrdinal(int ordinal)
{
    return ordinal >= 0 && ordinal < fieldTypeCount ? static_cast<FieldType>(ordinal)
                                                    : FieldType::ftUnknown;
}

ValueClass valueClassOf(FieldType type)
{
    // Types not listed here, such as ftUnknown, ftCursor, ftADT, ftVariant and ftOraInterval, fall
    // to None. ftGuid and ftOraClob count as Text, and ftCurrency and the BCD types as Real.
    switch (type) {
    case FieldType::ftString: case FieldType::ftFixedChar: case FieldType::ftWideString:
    case FieldType::ftMemo: case FieldType::ftFmtMemo: case FieldType::ftFixedWideChar:
    case FieldType::ftWideMemo: case FieldType::ftGuid: case FieldType::ftOraClob:
        return ValueClass::Text;
    case FieldType::ftSmallint: case FieldType::ftInteger: case FieldType::ftWord:
    case FieldType::ftAutoInc:
        return ValueClass::Integer;
    case FieldType::ftLargeint:
        return ValueClass::LargeInteger;
    case FieldType::ftFloat: case FieldType::ftCurrency: case FieldType::ftBCD:
    case FieldType::ftFMTBcd:
        return ValueClass::Real;
    case FieldType::ftBoolean:
        return ValueClass::Boolean;
    case FieldType::ftDate: case FieldType::ftTime: case FieldType::ftDateTime:
    case FieldType::ftTimeStamp: case FieldType::ftOraTimeStamp:
        return ValueClass::DateTime;
    case FieldType::ftBytes: case FieldType::ftVarBytes: case FieldType::ftBlob:
    case FieldType::ftGraphic: case FieldType::ftTypedBinary: case FieldType::ftOraBlob:
    case FieldType::ftParadoxOle: case FieldType::ftDBaseOle:
        return ValueClass::Bytes;
    default:
        return ValueClass::None;
    }
}

} // namespace data
