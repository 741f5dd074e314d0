#pragma once
// The extended field types: what a column means beyond its storage type (a length in the
// user's unit, a record identifier, a job state, ...), with their display names.
#include <QByteArray>
#include <QString>

/// The 38 extended field types in member order; the ordinal is stored by the dictionary.
enum class TFieldTypeEx {
    ftOriginal, ftUmLunghezza, ftUmLunghezzaTempo, ftUmLunghezzaTempo2, ftUmPerimetro,
    ftUmPesoVolume, ftUmPrezzoLunghezza, ftUmPrezzoTempo, ftUmTempo, ftUM, ftIndirizzo,
    ftUmGiro, ftUmGiroTempo, ftUmGroup, ftID, ftLookupID, ftDescriptor, ftParentID, ftUmArea,
    ftUmPeso, ftUmPerc, ftUmDivisa, ftStatoCom, ftStatoOrd, ftTipoMat, ftTipoVetro,
    ftTipoRotaz, ftUMFloat, ftUniqueID, ftUniqueLookupID, ftLabelString, ftLabelInteger,
    ftStato, ftUmTempo2, ftUmVolume, ftUMQta, ftUMPercOuter, ftUmDivisaCalc,
};

/// Number of members.
inline constexpr int FieldTypeExCount = 38;

/// The display name of a member ("UM Lunghezza"; "UM Giro " keeps its trailing blank);
/// empty outside the enumeration.
QString FieldTypeExDisplayName(TFieldTypeEx type);
/// The same as the 8-bit Windows Western text that files and resources hold.
QByteArray FieldTypeExDisplayNameBytes(TFieldTypeEx type);
/// The member of that ordinal, or ftOriginal outside 0 to 37.
TFieldTypeEx FieldTypeExFromOrdinal(int ordinal);
/// The member whose display name equals name exactly, or ftOriginal.
TFieldTypeEx FieldTypeExFromDisplayName(const QString &name);
