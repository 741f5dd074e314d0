#pragma once
// TDSTable: a table users may query, with the SQL text that names it in a statement.
#include <QList>
#include <QString>

class TKCustomDBStructure;
class TDSLink;
class TDSStructureIndex;
class TDSTable;

/// A list of tables. The dictionary's list owns its tables (the dictionary frees them)
/// and tells the dictionary's index of the tables it gains and loses; a field's or
/// condition's list only refers to them and may hold one table twice.
class TDSTableList {
public:
    TDSTableList() = default;
    /// A copy is a plain list of the same tables.
    TDSTableList(const TDSTableList &other) : m_items(other.m_items) {}
    TDSTableList &operator=(const TDSTableList &other);

    int Count() const { return int(m_items.size()); }
    TDSTable *GetTable(int index) const { return m_items.at(index); }
    int Add(TDSTable *table);
    int IndexOf(const TDSTable *table) const { return int(m_items.indexOf(const_cast<TDSTable *>(table))); }
    bool Contains(const TDSTable *table) const { return IndexOf(table) >= 0; }
    /// Removes every entry of table (which may be freed already).
    void RemoveAll(const TDSTable *table);
    void Delete(int index);
    void Clear();
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    friend class TKCustomDBStructure;
    QList<TDSTable *> m_items;
    TDSStructureIndex *m_index = nullptr;
};

/// The designer's rectangle of a table.
struct TDsgnPos {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TDsgnPos &) const = default;
};

/// A table of the dictionary; owned by the dictionary.
class TDSTable {
public:
    explicit TDSTable(TKCustomDBStructure *owner);
    /// Frees its links, deletes from the dictionary every field that uses it and clears
    /// the dictionary's default main table when it is this one.
    ~TDSTable();
    TDSTable(const TDSTable &) = delete;
    TDSTable &operator=(const TDSTable &) = delete;

    TKCustomDBStructure *Owner() const { return m_owner; }

    QString DBName;
    QString DisplayName;
    /// The raw "Links" value of the sectioned form; informational.
    QString Links;
    /// Table hints, appended as " WITH " + Hints.
    QString Hints;
    /// Quote the table name with the quote symbols.
    bool Quoted = false;
    TDsgnPos DsgnPos;

    const QString &TableName() const { return m_tableName; }
    /// Stores the name; an empty alias follows it.
    void SetTableName(const QString &name);
    const QString &TableAlias() const { return m_alias; }
    /// Stores the alias with every blank replaced by "_".
    void SetTableAlias(const QString &alias);

    int LinkCount() const { return int(m_links.size()); }
    /// EKDBStructError 2 when index is out of range.
    TDSLink *GetLink(int index) const;

    /// The table as it appears in a FROM clause: quoted name (or the full name of
    /// another database), then alias and hints.
    QString GetTableSQL() const;
    /// TableName + " - " + alias.
    QString GetNameAndAlias() const;
    /// DefaultDBOwner + "." + TableName when an owner is set, else TableName.
    QString GetQualifiedName() const;
    /// The full-table-name pattern with DB, OWNER and TABLE replaced in one pass, so a
    /// replacement is never searched again; text unchanged when the pattern is empty.
    QString ApplyFullTableName(const QString &text) const;
    /// "%d,%d,%d,%d".
    QString DsgnPosText() const;
    /// The first three comma-separated items and the rest; empty items are 0.
    /// data::EKConvertError for an item that is no number.
    void SetDsgnPosText(const QString &text);

    /// The links the table takes part in (kept by TDSLink and the dictionary).
    QList<TDSLink *> &LinkList() { return m_links; }

private:
    friend class TDSStructureIndex;
    TKCustomDBStructure *m_owner;
    // The dictionary's index that holds the table hears of a new name or alias.
    TDSStructureIndex *m_heldBy = nullptr;
    QString m_tableName;
    QString m_alias;
    QList<TDSLink *> m_links;
};

/// Quote + text + quote with every closing quote inside doubled.
QString QuoteIdentifierWith(const QString &text, QChar open, QChar close);
