#pragma once
// TXSDBInfo: the schema reader of a database-bound dictionary. Tables come from the
// server's dictionary object, columns from the dictionary's own groups or from the
// server, indexed columns from the table INDEXES.
#include "report/dictionary/dbinfo.h"
#include "report/dictionary/structure.h"

#include <QPointer>

class TXDatabase;

/// The schema reader; owned by its dictionary. Server errors raise data::DatabaseError,
/// except in GetLookupValues.
class TXSDBInfo : public TKDBInfo {
    Q_OBJECT
public:
    /// Owned by dictionary (its component owner).
    explicit TXSDBInfo(TKCustomDBStructure *dictionary);

    TKCustomDBStructure *Dictionary() const { return m_dictionary.data(); }
    /// The connection it was made for (borrowed).
    TXDatabase *Connection() const { return m_connection.data(); }
    void SetConnection(TXDatabase *connection) { m_connection = connection; }

    /// The TableName of every row of the server's dictionary, in result order.
    void GetTableNames(QStringList &list) override;
    /// The fields of the dictionary group named table; the server's columns without one.
    void GetFields(const QString &table, TDBFieldList &list) override;
    /// The columns of table (a "_SPVIEW" procedure run with BEHAVIOUR 0), their
    /// extended types from the server's dictionary, then the indexed ones marked.
    void GetServerFields(const QString &table, TDBFieldList &list) override;
    /// Keys from the first column and texts from the second; a statement that fails
    /// leaves both empty; fewer than two columns raise "Field count must be >= 2".
    void GetLookupValues(const data::SqlFragment &statement, QStringList &keys, QStringList &texts) override;
    /// Sets SecondaryKey on the listed fields named by INDEXES rows of table, except
    /// identifier columns.
    virtual void MarkIndexedFields(const QString &table, TDBFieldList &list);

private:
    /// The connection the dictionary's Database names, else the one made for.
    TXDatabase &server() const;

    QPointer<TKCustomDBStructure> m_dictionary;
    QPointer<TXDatabase> m_connection;
};
