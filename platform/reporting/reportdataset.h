#pragma once
// What the engine needs of a dataset: walk its records and read a field as text.
#include <QString>

namespace reporting {

/// A dataset as the report engine walks it; borrowed, never owned by a report.
class ReportDataSet {
public:
    virtual ~ReportDataSet() = default;
    /// Whether the dataset is open; a closed dataset counts as no dataset.
    virtual bool isActive() const = 0;
    /// Moves to the first record.
    virtual void first() = 0;
    /// Moves to the next record (past the last one sets eof()).
    virtual void next() = 0;
    /// True past the last record, and on an empty dataset.
    virtual bool eof() const = 0;
    /// The display text of a field of the current record; empty for an unknown field.
    virtual QString fieldText(const QString &field) const = 0;
};

} // namespace reporting
