#pragma once
// The dictionary's indexes: its fields by name and by display name (anywhere, or in one
// group), by ID, and their highest ID; its tables by name and by alias; its named groups
// by name. The dictionary's lists and their items tell the index of every change (an
// item added or removed, a key assigned, a field moved to another group), so a finder
// answers in constant time what a scan of the list in its order answers: the first
// item, in list order, whose key equals the text with case ignored.
#include <QString>
#include <QStringView>

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

class TDSField;
class TDSFieldGroup;
class TDSTable;

/// Names as the dictionary's finders compare them: QString's case-insensitive
/// comparison, which folds each character on its own (simple case folding), and a hash
/// over the same folded characters.
struct TDSNameCompare {
    size_t operator()(QStringView name) const noexcept;
    bool operator()(QStringView a, QStringView b) const noexcept { return a.compare(b, Qt::CaseInsensitive) == 0; }
};

/// The indexes of one dictionary. It holds no item: items are owned by the lists.
class TDSStructureIndex {
public:
    TDSStructureIndex() = default;
    TDSStructureIndex(const TDSStructureIndex &) = delete;
    TDSStructureIndex &operator=(const TDSStructureIndex &) = delete;

    // Fields; each call comes from the dictionary's field list or from a field it holds.
    /// A field appended to the dictionary's list.
    void fieldAdded(TDSField *field);
    /// A field taken out of the list (before it is freed, or not at all).
    void fieldRemoved(TDSField *field);
    /// A field's name, display name, ID or group changed.
    void fieldChanged(TDSField *field);
    /// Kind 0 FieldName, 1 DisplayName; nullptr for another kind or when none.
    TDSField *field(int kind, const QString &text) const;
    /// The same among the fields of group.
    TDSField *fieldInGroup(int kind, const QString &text, const TDSFieldGroup *group) const;
    TDSField *fieldByID(int id) const;
    /// The highest ID of the list's fields, 0 when there are none (or all are below 0).
    int maxFieldID() const;

    // Tables of the dictionary's table list.
    void tableAdded(TDSTable *table);
    /// A table taken out of the list, or being freed; once out of the index it may be
    /// freed already (the list lets go of it after freeing it).
    void tableRemoved(const TDSTable *table);
    /// A table's name or alias changed.
    void tableChanged(TDSTable *table);
    /// Kind 0 TableName, 1 alias; nullptr for another kind or when none.
    TDSTable *table(int kind, const QString &text) const;

    // Named groups of the dictionary's group list.
    void groupAdded(TDSFieldGroup *group);
    void groupRemoved(const TDSFieldGroup *group);
    void groupChanged(TDSFieldGroup *group);
    TDSFieldGroup *group(const QString &name) const;

    /// Forgets every item at once, for a dictionary that frees them all next.
    void clear();

private:
    // The items under one key in list order (by the sequence number of their addition):
    // the first in place, since nearly every key has one item.
    template <typename Item>
    struct Bucket {
        std::pair<quint64, Item *> head;
        std::vector<std::pair<quint64, Item *>> rest;
    };
    template <typename Item>
    using ByName = std::unordered_map<QString, Bucket<Item>, TDSNameCompare, TDSNameCompare>;
    using GroupKey = std::pair<const TDSFieldGroup *, QString>;
    struct GroupKeyCompare {
        size_t operator()(const GroupKey &key) const noexcept;
        bool operator()(const GroupKey &a, const GroupKey &b) const noexcept
        {
            return a.first == b.first && TDSNameCompare()(a.second, b.second);
        }
    };
    using ByGroupAndName = std::unordered_map<GroupKey, Bucket<TDSField>, GroupKeyCompare, GroupKeyCompare>;

    template <typename Item, typename Map, typename Key>
    static void insert(Map &map, const Key &key, quint64 seq, Item *item);
    template <typename Item, typename Map, typename Key>
    static void remove(Map &map, const Key &key, const Item *item);
    template <typename Map, typename Key>
    static auto first(const Map &map, const Key &key) -> decltype(map.begin()->second.head.second);

    struct FieldEntry {
        quint64 seq;
        QString name, display;
        const TDSFieldGroup *group;
        int id;
    };
    struct TableEntry {
        quint64 seq;
        QString name, alias;
    };
    struct GroupEntry {
        quint64 seq;
        QString name;
    };

    // The field keys come in families, each built by the first finder that asks for it
    // and kept in step from then on: a load pays only for the finders it calls.
    enum Family { FieldsByName, FieldsByDisplay, GroupFieldsByName, GroupFieldsByDisplay, FieldsByID, FamilyCount };
    enum FieldKey { NameKey = 1, DisplayKey = 2, GroupKeyOfField = 4, IDKey = 8 };
    static int keysOf(Family family);
    void put(Family family, TDSField *field, const FieldEntry &e) const;
    void take(Family family, const TDSField *field, const FieldEntry &e) const;
    void ensure(Family family) const;

    quint64 m_seq = 0;
    std::unordered_map<const TDSField *, FieldEntry> m_fields;
    mutable bool m_built[FamilyCount] = {};
    mutable ByName<TDSField> m_fieldsByName, m_fieldsByDisplay;
    mutable ByGroupAndName m_groupFieldsByName, m_groupFieldsByDisplay;
    mutable std::map<int, Bucket<TDSField>> m_fieldsByID;

    std::unordered_map<const TDSTable *, TableEntry> m_tables;
    ByName<TDSTable> m_tablesByName, m_tablesByAlias;

    std::unordered_map<const TDSFieldGroup *, GroupEntry> m_groups;
    ByName<TDSFieldGroup> m_groupsByName;
};
