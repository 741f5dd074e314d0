#pragma once
// Where the query makes the library's own field classes for its columns.
#include "platform/data/field.h"

#include <memory>

/// The library's field of a column definition (string, integer, boolean, float and
/// bytes columns have their own classes); a plain field for the other types.
std::unique_ptr<data::Field> CreateCustomField(const data::FieldDef &def);
