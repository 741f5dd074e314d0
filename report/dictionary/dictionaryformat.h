#pragma once
// Texts that the sectioned text and the XML document write alike.
#include "report/dictionary/operators.h"

#include <QString>

/// "1" for true, "0" for false.
QString DictionaryFlagText(bool b);
/// The names of the types in the set in ordinal order, each followed by a comma
/// ("ftString,ftInteger,"); empty for an empty set.
QString AppliedTypesText(const TAppliedTypes &types);
