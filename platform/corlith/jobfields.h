#pragma once
// One table per record: the job file's name of each field, its record offset and its
// member in the value structs, so that reading, writing and building agree.
#include "platform/corlith/jobdata.h"
#include "platform/corlith/recordstore.h"

#include <span>
#include <variant>

namespace corlith {

enum class FieldType {
    Int,   ///< any 32-bit integer
    Count, ///< a count or a length: 32-bit, not negative
    Real,
    Text,
};

template <class S>
struct FieldSpec {
    const char *name;
    int offset;
    FieldType type;
    std::variant<std::int32_t S::*, double S::*, QString S::*> member;
};

std::span<const FieldSpec<JobData>> jobFields();
std::span<const FieldSpec<SheetData>> sheetFields();
std::span<const FieldSpec<PieceData>> pieceFields();
std::span<const FieldSpec<LayoutData>> layoutFields();
std::span<const FieldSpec<PlacementData>> placementFields();

/// Copies the fields of a table from data into a record; include(name) picks which.
template <class S, class Include>
void storeFields(void *record, const S &data, std::span<const FieldSpec<S>> table, Include include)
{
    for (const FieldSpec<S> &f : table) {
        if (!include(f.name))
            continue;
        if (auto mi = std::get_if<std::int32_t S::*>(&f.member))
            writeInt(record, f.offset, data.*(*mi));
        else if (auto mr = std::get_if<double S::*>(&f.member))
            writeReal(record, f.offset, data.*(*mr));
        else if (auto mt = std::get_if<QString S::*>(&f.member))
            setText(record, f.offset, (data.*(*mt)).toUtf8().toStdString());
    }
}

template <class S>
void storeFields(void *record, const S &data, std::span<const FieldSpec<S>> table)
{
    storeFields(record, data, table, [](const char *) { return true; });
}

} // namespace corlith
