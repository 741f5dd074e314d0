#pragma once
// Texts that the sectioned text and the XML document write alike.
#include "report/dictionary/operators.h"

#include <QList>
#include <QString>

class TDSFieldGroup;
class TKCustomDBStructure;

/// "1" for true, "0" for false.
QString DictionaryFlagText(bool b);
/// The names of the types in the set in ordinal order, each followed by a comma
/// ("ftString,ftInteger,"); empty for an empty set.
QString AppliedTypesText(const TAppliedTypes &types);
/// The field groups but "_TEMPLATES", by name in the case-insensitive order of the
/// platform's sorted string lists (groups of one name in list order); each group once.
QList<const TDSFieldGroup *> SortedFieldGroups(const TKCustomDBStructure &dict);
