/*
 * Maps each extended field type to its display name through one table indexed by ordinal, and back
 * from an ordinal or a name; a lookup outside the table answers an empty text or ftOriginal.
 */
#include "report/dictionary/fieldtypeex.h"


#include <array>

namespace {

// Display names as the Windows Western code page holds them (0xB2 '²', 0xE0 'à').
constexpr std::array<const char *, FieldTypeExCount> kNames = {
    "Original", "UM Lunghezza", "UM Lunghezza/Tempo", "UM Lunghezza/Tempo\xB2", "UM Perimetro",
    "UM Peso/Volume", "UM Prezzo/Lunghezza", "UM Prezzo/Tempo", "UM Tempo", "ID U.Misura",
    "Indirizzo", "UM Giro ", "UM Giro/Tempo", "ID S.Misure", "ID", "Lookup ID",
    "Descrittore record", "Padre", "UM Area", "UM Peso", "UM Percentuale", "UM Divisa",
    "Stato Commessa", "Stato Ordine", "Tipo materiale", "Tipo vetro", "Tipo rotazione",
    "UM Float", "Unique ID", "Unique Lookup ID", "Label Stringa", "Label intero",
    "Stato generico", "UM Tempo\xB2", "UM Volume", "UM Qt\xE0",
    "UM Percentuale senza limitazioni", "UM Divisa Calcolo",
};

} // namespace

// Ordinal 38, or any value cast from outside the enumeration, yields an empty array instead of
// reading past kNames.
QByteArray FieldTypeExDisplayNameBytes(TFieldTypeEx type)
{
    const int i = static_cast<int>(type);
    return i >= 0 && i < FieldTypeExCount ? QByteArray(kNames[i]) : QByteArray();
}

QString FieldTypeExDisplayName(TFieldTypeEx type)
{
    // Every byte of these names is Latin-1, which the Western code page agrees with here.
    return QString::fromLatin1(FieldTypeExDisplayNameBytes(type));
}

TFieldTypeEx FieldTypeExFromOrdinal(int ordinal)
{
    return ordinal >= 0 && ordinal < FieldTypeExCount ? static_cast<TFieldTypeEx>(ordinal)
                                                      : TFieldTypeEx::ftOriginal;
}

// The match is exact and case-sensitive: 'UM Giro' without its trailing blank matches nothing and,
// like any unknown name, gives ftOriginal, which is also the answer for 'Original'.
TFieldTypeEx FieldTypeExFromDisplayName(const QString &name)
{
    for (int i = 0; i < FieldTypeExCount; ++i) {
        if (QString::fromLatin1(kNames[i]) == name)
            return static_cast<TFieldTypeEx>(i);
    }
    return TFieldTypeEx::ftOriginal;
}
