#pragma once
// A dataset over an SQL statement: the rows fill the dataset's record cache; posts and
// deletes are written back to one table by its key, at once or, with cached updates,
// when applyUpdates runs. A detail query follows a master through a data source.
#include "platform/data/dataset.h"
#include "platform/data/datasource.h"
#include "platform/data/sqlparams.h"

#include <QHash>
#include <QPointer>

#include <memory>

namespace data {

class SqlConnection;
class SqliteStatement;

/// A query dataset. Its statement's ":NAME" parameters are bound, never pasted.
class SqlQuery : public DataSet {
    Q_OBJECT
public:
    explicit SqlQuery(QObject *parent = nullptr);
    ~SqlQuery() override;

    SqlConnection *connection() const { return m_connection.data(); }
    void setConnection(SqlConnection *connection);

    /// The statement; setting it closes the query and parses its parameters (values
    /// of same-named parameters are kept).
    const QString &sql() const { return m_sql; }
    void setSql(const QString &sql);
    SqlParams &params() { return m_params; }
    const SqlParams &params() const { return m_params; }
    SqlParam &paramByName(const QString &name) { return m_params.byName(name); }

    /// The table posts and deletes are written to, and its key fields (";"-joined; the
    /// table's primary key when empty). Without a table the query is read-only.
    const QString &updateTable() const { return m_updateTable; }
    void setUpdateTable(const QString &table) { m_updateTable = table; }
    const QString &keyFields() const { return m_keyFields; }
    void setKeyFields(const QString &fields) { m_keyFields = fields; }

    // --- cached updates
    bool cachedUpdates() const { return m_cachedUpdates; }
    /// Keeps posts and deletes in the cache until applyUpdates; only while closed or
    /// with nothing pending.
    void setCachedUpdates(bool cached);
    bool updatesPending() const { return !m_pending.empty(); }
    /// Writes every pending change in one transaction; on failure nothing is written,
    /// the changes stay pending and DatabaseError is raised.
    void applyUpdates();
    /// Forgets pending changes and reads the rows again.
    void cancelUpdates();
    /// Forgets pending changes, keeping the cache as it is (they were written).
    void commitUpdates() { m_pending.clear(); m_pendingIndex.clear(); }

    // --- master and detail
    /// Parameters named like a field of the master's dataset take its current value;
    /// the query reads its rows again when the master moves or changes.
    DataSource *masterSource() const;
    void setMasterSource(DataSource *source);

    /// Reads the current record again from the update table.
    void refreshRecord();
    /// Reads the rows again, staying on the same record (by key) when it is still there.
    void refresh();
    /// Runs the statement as a command; answers the rows affected (-1 when unknown).
    int execSql();

protected:
    void doInitFieldDefs() override;
    void doOpen() override;
    void doClose() override;
    void doPost(std::vector<Variant> &values, bool inserting, const Record *old) override;
    void doDelete(const Record &record) override;
    void recordStored(const Record &record, bool inserted) override;

private:
    class MasterLink;
    friend class MasterLink;
    enum class Change { Insert, Modify, Delete };
    struct Pending {
        Change change;
        Bookmark id;
        std::vector<Variant> original; // values before the first change (Modify, Delete)
    };
    struct Target {
        QString table;                    // as the schema spells it
        std::vector<int> fields;          // data fields that are columns of the table
        std::vector<int> keys;            // key fields
        bool generatedKey = false;        // the one key is made by the database on insert
    };

    SqlConnection &liveConnection() const;
    const Target &target();
    void writeInsert(std::vector<Variant> &values);
    void writeUpdate(const std::vector<Variant> &values, const std::vector<Variant> &original);
    void writeDelete(const std::vector<Variant> &original);
    void masterChanged();
    void loadSqliteRows(SqliteStatement &statement);
    void bindMasterValues();

    QPointer<SqlConnection> m_connection;
    QString m_sql;
    SqlParams m_params;
    QString m_updateTable;
    QString m_keyFields;
    bool m_cachedUpdates = false;
    std::vector<Pending> m_pending;
    QHash<Bookmark, size_t> m_pendingIndex;
    bool m_pendingInsert = false;
    std::vector<Variant> m_pendingOriginal;
    std::unique_ptr<MasterLink> m_masterLink;
    std::unique_ptr<Target> m_target;
    bool m_defsFromSource = false;     // fieldDefs were learnt, not set by the caller
    class Cursor;
    std::unique_ptr<Cursor> m_cursor;
};

} // namespace data
