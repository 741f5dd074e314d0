#pragma once
// TKDBInfo: the dictionary's window on a database schema. The base names the database,
// caches the columns of the last table asked for and does nothing else; the connection
// layer derives the reader that queries the server.
#include "platform/components/component.h"
#include "platform/data/fieldtype.h"
#include "platform/data/sqldialect.h"
#include "report/dictionary/fieldtypeex.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

/// One column of a table.
class TDBFieldInfo {
public:
    TFieldTypeEx FieldTypeEx() const { return m_typeEx; }
    /// Acts only on a different type; sets KeyField for ftID/ftUniqueID and LookupField
    /// (with LookupTable) for ftLookupID/ftUniqueLookupID, and never clears them.
    void SetFieldTypeEx(TFieldTypeEx type);

    bool KeyField = false;
    bool SecondaryKey = false;
    bool LookupField = false;
    /// For lookup columns: the part of FieldName after the first "ID_" up to the next "_".
    QString LookupTable;
    QString Origin;
    QString FieldName;
    int Size = 0;
    data::FieldType DataType = data::FieldType::ftUnknown;

private:
    TFieldTypeEx m_typeEx = TFieldTypeEx::ftOriginal;
};

/// The columns of a table; owns its entries.
class TDBFieldList {
public:
    int Count() const { return int(m_items.size()); }
    TDBFieldInfo *Items(int index) const { return m_items.at(index).get(); }
    /// Appends a new entry and answers it.
    TDBFieldInfo *Add();
    void Clear() { m_items.clear(); }
    /// The first entry whose FieldName equals name ignoring case; nullptr when none.
    TDBFieldInfo *FindField(const QString &name) const;

private:
    std::vector<std::unique_ptr<TDBFieldInfo>> m_items;
};

/// (Sender, ALinks).
using TLinksRequestEvent = std::function<void(QObject *Sender, QStringList &ALinks)>;

/// The schema reader base.
class TKDBInfo : public components::Component {
    Q_OBJECT
public:
    explicit TKDBInfo(QObject *owner = nullptr);
    ~TKDBInfo() override;

    /// The cache: the columns of CachedTable().
    TDBFieldList &FieldList() { return m_fields; }
    const QString &CachedTable() const { return m_cachedTable; }
    /// "DB.OWNER.TABLE" at creation: the pattern of a database-qualified table name.
    QString FullTableName = QStringLiteral("DB.OWNER.TABLE");
    TLinksRequestEvent OnLinksRequest;

    /// The columns of table, read through GetFields when table is not the cached one.
    TDBFieldList &GetTableFields(const QString &table);

    virtual void ResetCache();                                          // 1
    virtual void DatabaseChanged();                                     // 2
    virtual QString GetDatabaseName();                                  // 3
    /// Stores a different name and runs DatabaseChanged.
    virtual void SetDatabaseName(const QString &name);                  // 4
    virtual void GetTableNames(QStringList &list);                      // 5
    virtual void GetObjectNames(QStringList &list);                     // 6: the base does nothing
    virtual void GetFields(const QString &table, TDBFieldList &list);   // 7
    /// The readiness test: whether fields can be read from the schema (true here).
    virtual bool IsReady();                                             // 8
    virtual void GetServerFields(const QString &table, TDBFieldList &list); // 9
    virtual void ClearList(QStringList &list);                          // 10
    /// The lines to store under "[DBSpecInfo]" (none here).
    virtual void GetSpecInfo(QStringList &lines);                       // 11
    /// Takes the "[DBSpecInfo]" lines read from a stored dictionary (ignored here).
    virtual void SetSpecInfo(const QStringList &lines);                 // 12
    /// Runs statement (its values bound, never pasted) and fills keys from its first
    /// column and values from its second (nothing here).
    virtual void GetLookupValues(const data::SqlFragment &statement, QStringList &keys,
                                 QStringList &values);                  // 13

private:
    TDBFieldList m_fields;
    QString m_cachedTable;
    bool m_cacheValid = false;
    QString m_databaseName;
};
