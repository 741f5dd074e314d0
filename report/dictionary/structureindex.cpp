/*
 * Maps keys to buckets of items so that a lookup returns the earliest-added item whose key equals
 * the text with case ignored. Each addition takes a rising sequence number from m_seq, and insert
 * keeps each bucket sorted by it, with the smallest in head. Tables and groups are indexed as they
 * are added. Field families are built by ensure on their first lookup and, once m_built is set,
 * kept in step by fieldAdded, fieldRemoved and fieldChanged. An added item's m_heldBy points back
 * here until it is removed or clear runs.
 */
#include "report/dictionary/structureindex.h"

#include "report/dictionary/fields.h"
#include "report/dictionary/tables.h"

#include <QChar>
#include <QHashFunctions>

#include <algorithm>

// Hashes to match TDSNameCompare's equality, so names equal with case ignored hash alike. ASCII
// letters are lowered directly, and other code points are case-folded. The hash wraps on overflow
// since size_t is unsigned. Example: "Ab" gives 'a' = 97, then 97*31 + 'b' (98) = 3105.
size_t TDSNameCompare::operator()(QStringView name) const noexcept
{
    size_t h = 0;
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = name[i].unicode();
        if (c < 0x80) {
            if (c >= 'A' && c <= 'Z')
                c += 'a' - 'A';
        } else {
            // A surrogate pair is joined and folded as one code point, skipping its low half. An
            // unpaired surrogate is folded on its own.
            if (QChar::isHighSurrogate(c) && i + 1 < n && name[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(char16_t(c), name[++i].unicode());
            c = QChar::toCaseFolded(c);
        }
        h = h * 31 + c;
    }
    return h;
}

size_t TDSStructureIndex::GroupKeyCompare::operator()(const GroupKey &key) const noexcept
{
    // XOR of the pointer's hash and the folded name's hash. Keys that compare equal match in both
    // parts, so they hash alike.
    return qHash(key.first) ^ TDSNameCompare()(key.second);
}

template <typename Item, typename Map, typename Key>
void TDSStructureIndex::insert(Map &map, const Key &key, quint64 seq, Item *item)
{
    // try_emplace constructs a bucket only for a new key, and a new bucket's item goes straight
    // into head.
    const auto [it, made] = map.try_emplace(key);
    auto &b = it->second;
    if (made) {
        b.head = {seq, item};
        return;
    }
    std::pair<quint64, Item *> entry{seq, item};
    // Keeps head the smallest seq. Example: with head 5, inserting seq 3 makes 3 the head and
    // moves the entry for 5 into rest.
    if (seq < b.head.first)
        std::swap(entry, b.head);
    // Nearly always the newest item, which goes last.
    auto at = b.rest.end();
    // Steps back over entries with a larger seq so rest stays ascending. An append stops at once.
    while (at != b.rest.begin() && (at - 1)->first > entry.first)
        --at;
    b.rest.insert(at, entry);
}

template <typename Item, typename Map, typename Key>
void TDSStructureIndex::remove(Map &map, const Key &key, const Item *item)
{
    const auto it = map.find(key);
    if (it == map.end())
        return;
    auto &b = it->second;
    // Removing head promotes the next-oldest entry from rest. A bucket left empty is erased so
    // that first() returns nullptr for its key.
    if (b.head.second == item) {
        if (b.rest.empty()) {
            map.erase(it);
            return;
        }
        b.head = b.rest.front();
        b.rest.erase(b.rest.begin());
        return;
    }
    // An item not filed under this key is ignored.
    const auto at = std::find_if(b.rest.begin(), b.rest.end(), [item](const auto &e) { return e.second == item; });
    if (at != b.rest.end())
        b.rest.erase(at);
}

// Returns the bucket's head, the earliest-added match, or nullptr when the key is absent.
template <typename Map, typename Key>
auto TDSStructureIndex::first(const Map &map, const Key &key) -> decltype(map.begin()->second.head.second)
{
    const auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.head.second;
}

void TDSStructureIndex::clear()
{
    // Resets each item's back-pointer before the entries are dropped. The map keys are const
    // pointers, hence the const_cast. m_built is reset below, so field families rebuild on the
    // next lookup.
    for (const auto &f : m_fields)
        const_cast<TDSField *>(f.first)->m_heldBy = nullptr;
    for (const auto &g : m_groups)
        const_cast<TDSFieldGroup *>(g.first)->m_heldBy = nullptr;
    for (const auto &t : m_tables)
        const_cast<TDSTable *>(t.first)->m_heldBy = nullptr;
    m_fields.clear();
    std::fill(std::begin(m_built), std::end(m_built), false);
    m_fieldsByName.clear();
    m_fieldsByDisplay.clear();
    m_groupFieldsByName.clear();
    m_groupFieldsByDisplay.clear();
    m_fieldsByID.clear();
    m_tables.clear();
    m_tablesByName.clear();
    m_tablesByAlias.clear();
    m_groups.clear();
    m_groupsByName.clear();
}

// Fields

int TDSStructureIndex::keysOf(Family family)
{
    // The key bits a family depends on, which lets fieldChanged touch only the families whose keys
    // changed.
    switch (family) {
    case FieldsByName: return NameKey;
    case FieldsByDisplay: return DisplayKey;
    case GroupFieldsByName: return NameKey | GroupKeyOfField;
    case GroupFieldsByDisplay: return DisplayKey | GroupKeyOfField;
    case FieldsByID: return IDKey;
    case FamilyCount: break;
    }
    return 0;
}

void TDSStructureIndex::put(Family family, TDSField *field, const FieldEntry &e) const
{
    // Files the field under keys taken from its stored entry rather than its live values, so take
    // later finds it under the same key.
    switch (family) {
    case FieldsByName: insert(m_fieldsByName, e.name, e.seq, field); break;
    case FieldsByDisplay: insert(m_fieldsByDisplay, e.display, e.seq, field); break;
    case GroupFieldsByName: insert(m_groupFieldsByName, GroupKey(e.group, e.name), e.seq, field); break;
    case GroupFieldsByDisplay: insert(m_groupFieldsByDisplay, GroupKey(e.group, e.display), e.seq, field); break;
    case FieldsByID: insert(m_fieldsByID, e.id, e.seq, field); break;
    case FamilyCount: break;
    }
}

void TDSStructureIndex::take(Family family, const TDSField *field, const FieldEntry &e) const
{
    switch (family) {
    case FieldsByName: remove(m_fieldsByName, e.name, field); break;
    case FieldsByDisplay: remove(m_fieldsByDisplay, e.display, field); break;
    case GroupFieldsByName: remove(m_groupFieldsByName, GroupKey(e.group, e.name), field); break;
    case GroupFieldsByDisplay: remove(m_groupFieldsByDisplay, GroupKey(e.group, e.display), field); break;
    case FieldsByID: remove(m_fieldsByID, e.id, field); break;
    case FamilyCount: break;
    }
}

void TDSStructureIndex::ensure(Family family) const
{
    // m_fields is unordered, so entries are sorted by seq first. Each insert then lands at the end
    // of its bucket, matching list order.
    if (m_built[family])
        return;
    // In list order, so that each field goes to the end of its bucket.
    std::vector<std::pair<const TDSField *, const FieldEntry *>> inOrder;
    inOrder.reserve(m_fields.size());
    for (const auto &[field, e] : m_fields)
        inOrder.emplace_back(field, &e);
    std::sort(inOrder.begin(), inOrder.end(), [](const auto &a, const auto &b) { return a.second->seq < b.second->seq; });
    for (const auto &[field, e] : inOrder)
        put(family, const_cast<TDSField *>(field), *e);
    m_built[family] = true;
}

void TDSStructureIndex::fieldAdded(TDSField *field)
{
    // A field is in the list once; a second entry of it would be freed twice.
    Q_ASSERT(!m_fields.count(field));
    // Families already built get the field now. Unbuilt ones pick it up when ensure builds them
    // from m_fields.
    const FieldEntry &e =
        m_fields.emplace(field, FieldEntry{++m_seq, field->FieldName(), field->DisplayName, field->Group(), field->ID})
            .first->second;
    for (int f = 0; f < FamilyCount; ++f)
        if (m_built[f])
            put(Family(f), field, e);
    field->m_heldBy = this;
}

void TDSStructureIndex::fieldRemoved(TDSField *field)
{
    const auto it = m_fields.find(field);
    if (it == m_fields.end())
        return;
    // take uses the stored entry, whose keys are the ones the field was filed under.
    for (int f = 0; f < FamilyCount; ++f)
        if (m_built[f])
            take(Family(f), field, it->second);
    m_fields.erase(it);
    field->m_heldBy = nullptr;
}

void TDSStructureIndex::fieldChanged(TDSField *field)
{
    const auto it = m_fields.find(field);
    if (it == m_fields.end())
        return;
    FieldEntry &e = it->second;
    const QString name = field->FieldName();
    const QString &display = field->DisplayName;
    // Exact comparisons: a name that changes only in case moves to an equal key.
    const int changed = (name == e.name ? 0 : NameKey) | (display == e.display ? 0 : DisplayKey)
                        | (field->Group() == e.group ? 0 : GroupKeyOfField) | (field->ID == e.id ? 0 : IDKey);
    if (!changed)
        return;
    // Only families using a changed key move: the field is taken out under the old stored keys,
    // the entry is updated, and it is put back under the new keys. Its seq, and so its list
    // position, is kept.
    for (int f = 0; f < FamilyCount; ++f)
        if (m_built[f] && (keysOf(Family(f)) & changed))
            take(Family(f), field, e);
    e.name = name;
    e.display = display;
    e.group = field->Group();
    e.id = field->ID;
    for (int f = 0; f < FamilyCount; ++f)
        if (m_built[f] && (keysOf(Family(f)) & changed))
            put(Family(f), field, e);
}

TDSField *TDSStructureIndex::field(int kind, const QString &text) const
{
    // Any kind but 0 or 1 returns nullptr before a family is built.
    if (kind != 0 && kind != 1)
        return nullptr;
    ensure(kind == 0 ? FieldsByName : FieldsByDisplay);
    return first(kind == 0 ? m_fieldsByName : m_fieldsByDisplay, text);
}

TDSField *TDSStructureIndex::fieldInGroup(int kind, const QString &text, const TDSFieldGroup *group) const
{
    if (kind != 0 && kind != 1)
        return nullptr;
    ensure(kind == 0 ? GroupFieldsByName : GroupFieldsByDisplay);
    return first(kind == 0 ? m_groupFieldsByName : m_groupFieldsByDisplay, GroupKey(group, text));
}

TDSField *TDSStructureIndex::fieldByID(int id) const
{
    ensure(FieldsByID);
    return first(m_fieldsByID, id);
}

int TDSStructureIndex::maxFieldID() const
{
    ensure(FieldsByID);
    // std::map orders IDs ascending, so the last key is the highest. A negative highest gives 0.
    // Example: IDs -3 and 7 give 7, and -3 alone gives 0.
    return m_fieldsByID.empty() ? 0 : std::max(0, m_fieldsByID.rbegin()->first);
}

// Tables

void TDSStructureIndex::tableAdded(TDSTable *table)
{
    // Unlike fields, tables go into both maps at once, so lookups need no ensure.
    Q_ASSERT(!m_tables.count(table));
    const TableEntry &e = m_tables.emplace(table, TableEntry{++m_seq, table->TableName(), table->TableAlias()})
                              .first->second;
    insert(m_tablesByName, e.name, e.seq, table);
    insert(m_tablesByAlias, e.alias, e.seq, table);
    table->m_heldBy = this;
}

void TDSStructureIndex::tableRemoved(const TDSTable *table)
{
    const auto it = m_tables.find(table);
    if (it == m_tables.end())
        return;
    remove(m_tablesByName, it->second.name, table);
    remove(m_tablesByAlias, it->second.alias, table);
    m_tables.erase(it);
    // Still indexed means alive: a table being freed takes itself out first.
    const_cast<TDSTable *>(table)->m_heldBy = nullptr;
}

void TDSStructureIndex::tableChanged(TDSTable *table)
{
    const auto it = m_tables.find(table);
    if (it == m_tables.end())
        return;
    TableEntry &e = it->second;
    // Each key moves only when it differs exactly from the stored one, and the table keeps its
    // seq.
    if (table->TableName() != e.name) {
        remove(m_tablesByName, e.name, table);
        e.name = table->TableName();
        insert(m_tablesByName, e.name, e.seq, table);
    }
    if (table->TableAlias() != e.alias) {
        remove(m_tablesByAlias, e.alias, table);
        e.alias = table->TableAlias();
        insert(m_tablesByAlias, e.alias, e.seq, table);
    }
}

TDSTable *TDSStructureIndex::table(int kind, const QString &text) const
{
    // Both table maps are always current, so the lookup goes straight to first().
    if (kind == 0)
        return first(m_tablesByName, text);
    if (kind == 1)
        return first(m_tablesByAlias, text);
    return nullptr;
}

// Groups

void TDSStructureIndex::groupAdded(TDSFieldGroup *group)
{
    Q_ASSERT(!m_groups.count(group));
    const GroupEntry &e = m_groups.emplace(group, GroupEntry{++m_seq, group->GroupName}).first->second;
    insert(m_groupsByName, e.name, e.seq, group);
    group->m_heldBy = this;
}

void TDSStructureIndex::groupRemoved(const TDSFieldGroup *group)
{
    const auto it = m_groups.find(group);
    if (it == m_groups.end())
        return;
    remove(m_groupsByName, it->second.name, group);
    m_groups.erase(it);
    const_cast<TDSFieldGroup *>(group)->m_heldBy = nullptr;
}

void TDSStructureIndex::groupChanged(TDSFieldGroup *group)
{
    const auto it = m_groups.find(group);
    // A name exactly equal to the stored one needs nothing. Otherwise the group moves to its new
    // key and keeps its seq.
    if (it == m_groups.end() || it->second.name == group->GroupName.value())
        return;
    GroupEntry &e = it->second;
    remove(m_groupsByName, e.name, group);
    e.name = group->GroupName;
    insert(m_groupsByName, e.name, e.seq, group);
}

TDSFieldGroup *TDSStructureIndex::group(const QString &name) const
{
    return first(m_groupsByName, name);
}
