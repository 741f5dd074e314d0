#pragma once
// The in-memory table: field definitions set in code, records kept in memory, named
// indexes that order the records and find keys.
#include "platform/data/dataset.h"

namespace data {

/// Options of an index; or-ed.
enum class IndexOption { CaseInsensitive = 1, Descending = 2 };
using IndexOptions = int;

/// A named index over one or several fields (";"-joined). Options apply to every
/// field; descFields and caseInsFields name the fields they apply to one by one.
struct IndexDef {
    QString name;
    QString fields;
    IndexOptions options = 0;
    QString descFields;
    QString caseInsFields;
};

/// A dataset whose records live only in memory; closing it drops them.
///
///     MemTable t;
///     t.addFieldDef("Name", FieldType::ftString, 32);
///     t.createDataSet();
///     t.append(); t.fieldByName("Name").setAsString("x"); t.post();
class MemTable : public DataSet {
    Q_OBJECT
public:
    explicit MemTable(QObject *parent = nullptr);
    ~MemTable() override;

    /// Opens the table empty, with fields from the definitions.
    void createDataSet();
    /// Drops every record; the table stays open.
    void emptyDataSet() { clearRecords(); }

    void addIndex(const IndexDef &index);
    const std::vector<IndexDef> &indexDefs() const { return m_indexes; }
    /// Orders by the named index; empty for the natural order. Raises for an unknown name.
    void setIndexName(const QString &name);
    const QString &indexName() const { return m_indexName; }
    /// Orders by these fields (";"-joined), ascending and case-sensitive.
    void setIndexFieldNames(const QString &fields);
    const QString &indexFieldNames() const { return m_indexFieldNames; }

    /// Moves to the first record whose leading index fields equal keys; false, without
    /// moving, when none. Raises when no index is in force.
    bool findKey(const QVariantList &keys);
    /// Moves to the first record whose index fields are at or after keys.
    void findNearest(const QVariantList &keys);

protected:
    void doOpen() override;

private:
    struct Part {
        int field;
        bool descending;
        bool caseInsensitive;
    };
    std::vector<Part> resolveParts() const;
    void applyOrder();
    int lowerBound(const std::vector<Part> &parts, const std::vector<Variant> &keys) const;
    std::vector<Variant> typedKeys(const std::vector<Part> &parts, const QVariantList &keys) const;

    std::vector<IndexDef> m_indexes;
    QString m_indexName;
    QString m_indexFieldNames;
    std::vector<Part> m_parts;
};

} // namespace data
