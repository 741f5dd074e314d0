/*
 * Orders an in-memory dataset by a named index or by an ad hoc list of fields, and finds records
 * by key in that order. Either choice is turned by resolveParts into Parts (field index,
 * descending, case-insensitive), which applyOrder caches in m_parts and hands to the dataset as a
 * record comparator. findKey and findNearest then binary-search the dataset's ordered view with
 * the same parts. Order changes made while inactive take effect when doOpen runs.
 */
#include "platform/data/memtable.h"

#include "platform/data/databaseerror.h"

namespace data {

MemTable::MemTable(QObject *parent) : DataSet(parent) {}

MemTable::~MemTable() = default;

void MemTable::createDataSet()
{
    close();
    open();
}

void MemTable::doOpen()
{
    applyOrder();
}

void MemTable::addIndex(const IndexDef &index)
{
    // Index names are unique ignoring case, so Orders and ORDERS clash; the check runs before
    // anything is added.
    for (const IndexDef &d : m_indexes) {
        if (d.name.compare(index.name, Qt::CaseInsensitive) == 0)
            raise(QStringLiteral("Duplicate index name '%1'").arg(index.name));
    }
    m_indexes.push_back(index);
}

void MemTable::setIndexName(const QString &name)
{
    // An empty name clears the index; an unknown one raises before any state changes.
    if (!name.isEmpty()) {
        const bool known = std::any_of(m_indexes.begin(), m_indexes.end(), [&](const IndexDef &d) {
            return d.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!known)
            raise(QStringLiteral("Index '%1' not found").arg(name));
    }
    // An index name and index field names exclude each other: setting one clears the other before
    // the order is reapplied.
    m_indexName = name;
    m_indexFieldNames.clear();
    applyOrder();
}

void MemTable::setIndexFieldNames(const QString &fields)
{
    m_indexFieldNames = fields;
    m_indexName.clear();
    applyOrder();
}

std::vector<MemTable::Part> MemTable::resolveParts() const
{
    QString fields;
    IndexOptions options = 0;
    QStringList desc, caseIns;
    // A named index's options apply to all its fields, while descFields and caseInsFields pick
    // single fields; e.g. fields Name;Date with descFields Date gives Name ascending and Date
    // descending.
    if (!m_indexName.isEmpty()) {
        for (const IndexDef &d : m_indexes) {
            if (d.name.compare(m_indexName, Qt::CaseInsensitive) == 0) {
                fields = d.fields;
                options = d.options;
                desc = d.descFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
                caseIns = d.caseInsFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
            }
        }
    } else {
        fields = m_indexFieldNames;
    }
    const auto named = [](const QStringList &list, const QString &name) {
        return std::any_of(list.begin(), list.end(), [&](const QString &n) {
            return n.trimmed().compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    std::vector<Part> parts;
    // Names are trimmed, so "Name ; Date" resolves both fields.
    for (const QString &raw : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = raw.trimmed();
        const Field &f = fieldByName(name);
        parts.push_back(Part{f.index(),
                             (options & static_cast<int>(IndexOption::Descending)) || named(desc, name),
                             (options & static_cast<int>(IndexOption::CaseInsensitive)) || named(caseIns, name)});
    }
    return parts;
}

void MemTable::applyOrder()
{
    // An inactive table only keeps its choice; m_parts is rebuilt when doOpen calls back here.
    if (!isActive())
        return;
    m_parts = resolveParts();
    // No parts means no ordering, so the empty comparator is passed.
    if (m_parts.empty()) {
        setRecordOrder({});
        return;
    }
    // The comparator holds its own copy of the parts, so later changes to m_parts do not alter the
    // order already handed over; the first unequal part decides, negated when descending.
    setRecordOrder([parts = m_parts](const Record &a, const Record &b) {
        for (const Part &p : parts) {
            int c = compareValues(a.values[p.field], b.values[p.field], p.caseInsensitive);
            if (c != 0)
                return p.descending ? -c : c;
        }
        return 0;
    });
}

std::vector<Variant> MemTable::typedKeys(const std::vector<Part> &parts, const QVariantList &keys) const
{
    if (parts.empty())
        raise(QStringLiteral("No index currently active"));
    // Accepts from one key up to one per index field: with an index of 2 fields, 3 keys raise "3
    // key values for an index of 2 fields". Each key is converted to its field's type so it
    // compares like the stored values.
    if (keys.isEmpty() || keys.size() > static_cast<int>(parts.size()))
        raise(QStringLiteral("%1 key values for an index of %2 fields").arg(keys.size()).arg(parts.size()));
    std::vector<Variant> out;
    for (int i = 0; i < keys.size(); ++i) {
        const Field &f = field(parts[i].field);
        out.push_back(convertToFieldType(f.dataType(), 0, Variant(keys[i]), f.fieldName()));
    }
    return out;
}

// First view position whose leading fields are not before keys.
int MemTable::lowerBound(const std::vector<Part> &parts, const std::vector<Variant> &keys) const
{
    // Only the leading keys.size() fields are compared, so a partial key finds the first record
    // with that prefix; the view must be sorted by the same parts, as applyOrder sets it.
    const auto &v = view();
    const auto cmp = [&](const Record *r) {
        for (size_t i = 0; i < keys.size(); ++i) {
            int c = compareValues(r->values[parts[i].field], keys[i], parts[i].caseInsensitive);
            if (c != 0)
                return parts[i].descending ? -c : c;
        }
        return 0;
    };
    int lo = 0, hi = static_cast<int>(v.size());
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (cmp(v[mid]) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    // A hit answers its position, a miss -(insertion point + 1): in a view keyed 10, 20, 30, key
    // 20 gives 1 and key 25 gives -3.
    if (lo < static_cast<int>(v.size()) && cmp(v[lo]) == 0)
        return lo;
    return -(lo + 1);
}

bool MemTable::findKey(const QVariantList &keys)
{
    // Searches use m_parts as the last applyOrder left it.
    checkActive();
    checkBrowseMode();
    const std::vector<Variant> typed = typedKeys(m_parts, keys);
    const int pos = lowerBound(m_parts, typed);
    if (pos < 0)
        return false;
    moveToViewPos(pos);
    return true;
}

void MemTable::findNearest(const QVariantList &keys)
{
    checkActive();
    checkBrowseMode();
    const std::vector<Variant> typed = typedKeys(m_parts, keys);
    int pos = lowerBound(m_parts, typed);
    // Decodes the insertion point: -3 becomes 2, the first record after the key; a key past the
    // end, e.g. 35 giving -4 and then 3, moves to the last record.
    if (pos < 0)
        pos = -pos - 1;
    if (pos >= recordCount())
        last();
    else
        moveToViewPos(pos);
}

} // namespace data
