#pragma once
// A small memory table of machines shared by the dataset tests.
#include "platform/data/memtable.h"

#include <QStringList>

namespace datatest {

/// Fields Id (integer), Name (string 20), Width (float), Active (boolean); rows as given.
struct Row {
    int id;
    QString name;
    double width;
};

inline void fill(data::MemTable &t, const std::vector<Row> &rows)
{
    using data::FieldType;
    t.addFieldDef(QStringLiteral("Id"), FieldType::ftInteger);
    t.addFieldDef(QStringLiteral("Name"), FieldType::ftString, 20);
    t.addFieldDef(QStringLiteral("Width"), FieldType::ftFloat);
    t.addFieldDef(QStringLiteral("Active"), FieldType::ftBoolean);
    t.createDataSet();
    for (const Row &r : rows) {
        t.append();
        t.fieldByName(QStringLiteral("Id")).setAsInteger(r.id);
        t.fieldByName(QStringLiteral("Name")).setAsString(r.name);
        t.fieldByName(QStringLiteral("Width")).setAsFloat(r.width);
        t.post();
    }
}

/// The values of one field from first to last, as texts.
inline QStringList column(data::DataSet &t, const QString &name)
{
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out << t.fieldByName(name).asString();
    return out;
}

inline std::vector<Row> sampleRows()
{
    return {{1, QStringLiteral("banco"), 3210}, {2, QStringLiteral("Alfa"), 2500},
            {3, QStringLiteral("alfa"), 6000},  {4, QStringLiteral("Zeta"), 1200.5},
            {5, QStringLiteral("o'brien"), 0}};
}

} // namespace datatest
