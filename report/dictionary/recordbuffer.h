#pragma once
// The record buffer: the field values of one dataset record by field name, to copy a
// record into another or to hold it for a later comparison.
#include "platform/data/dataset.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

/// A small holder of one value.
struct PVariant {
    QVariant value;
};

/// A new holder with a copy of value.
std::unique_ptr<PVariant> NewPVariant(const QVariant &value);
/// The held value; Null when there is no holder.
QVariant PVariantValue(const PVariant *holder);
/// Copies value into the holder; nothing without one.
void SetPVariantValue(PVariant *holder, const QVariant &value);

/// Field values by name, in the order they were added: unsorted, duplicates allowed,
/// names compared without regard to case, the first matching line wins. Each line owns
/// its value holder. Values compare with VarEquals (same type and value; Null only
/// equals Null).
class TXelRecord {
public:
    /// Bit 0 of Modified: a value was added or changed (the record never clears it).
    static constexpr int ModifiedValue = 1;

    TXelRecord() = default;
    TXelRecord(const TXelRecord &) = delete;
    TXelRecord &operator=(const TXelRecord &) = delete;
    virtual ~TXelRecord() = default;

    /// Frees every holder and empties the record.
    virtual void Clear() { m_lines.clear(); }
    int Count() const { return static_cast<int>(m_lines.size()); }
    /// The name of line index; empty outside the list.
    QString Strings(int index) const;
    /// The first line with that name (ignoring case), -1 when none.
    int IndexOf(const QString &name) const;
    int Modified() const { return m_modified; }

    /// Appends name with a new holder when no line has it; otherwise SetValueAt.
    void SetValue(const QString &name, const QVariant &value);
    /// Stores value at index when it differs from the held one; nothing outside the list.
    void SetValueAt(int index, const QVariant &value);
    /// The held value; Null outside the list.
    QVariant GetValueAt(int index) const;
    /// SetValue for every field of the dataset, in field order; existing lines stay.
    void LoadFromDataSet(const data::DataSet &dataSet);
    /// Puts the dataset into edit and writes each field the record holds whose current
    /// value differs (an empty text counts as Null); does not post. Raises what the
    /// dataset raises.
    void SaveToDataSet(data::DataSet &dataSet) const;

private:
    struct Line {
        QString name;
        std::unique_ptr<PVariant> holder;
    };
    std::vector<Line> m_lines;
    int m_modified = 0;
};
