/*
 * Runs the query in two phases. doInitFieldDefs prepares and executes the statement, first
 * straight on SQLite and otherwise through QSqlQuery, learns the field definitions and parks the
 * running statement in m_cursor. doOpen then takes that cursor and loads every row into the
 * dataset's cache. Writes go through target(), which resolves the update table, writable fields,
 * keys and generated key, and is kept until the next open or close. Without cached updates each
 * post or delete is written at once; with them, Pending entries per bookmark wait for applyUpdates
 * to write them in one transaction.
 */
#include "platform/data/sqlquery.h"

#include "platform/data/databaseerror.h"
#include "platform/data/sqlconnection.h"
#include "platform/data/sqlitestatement.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <limits>

namespace data {

namespace {

// A loaded value in the field's stored type; the common case is already there.
Variant loadedValue(const Field &field, int storedType, QVariant v)
{
    // A Null value needs no conversion, whatever the field type.
    if (v.isNull())
        return Variant::null();
    if (v.typeId() == storedType)
        return Variant(std::move(v));
    // SQLite answers every integer as 64 bits; most fit the field's 32.
    if (storedType == QMetaType::Int && v.typeId() == QMetaType::LongLong) {
        // Narrows only when the value fits: 5 becomes int 5, while 3000000000 falls through to
        // convertToFieldType.
        const qlonglong n = *static_cast<const qlonglong *>(v.constData());
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return Variant(int(n));
    }
    return convertToFieldType(field.dataType(), 0, Variant(std::move(v)), field.fieldName());
}

// A column of the current row as Qt's driver would give it, in the field's type; the
// common pairs of engine and field type skip the conversion.
Variant sqliteValue(sqlite3_stmt *stmt, int column, const Field &field, int storedType)
{
    // The switch is on the storage class of this row's value, so one column can take different
    // branches on different rows.
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return Variant::null();
    case SQLITE_INTEGER: {
        const qint64 n = sqlite3_column_int64(stmt, column);
        if (storedType == QMetaType::Int && n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return Variant(int(n));
        return loadedValue(field, storedType, QVariant(qlonglong(n)));
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(stmt, column);
        if (storedType == QMetaType::Double)
            return Variant(d);
        return loadedValue(field, storedType, QVariant(d));
    }
    case SQLITE_BLOB: {
        // The pointer is taken before the byte count, the order SQLite asks for, so the count
        // describes the form the pointer holds.
        const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt, column));
        return loadedValue(field, storedType, QVariant(QByteArray(data, sqlite3_column_bytes(stmt, column))));
    }
    // This branch covers text. It is read as UTF-16 so QString takes it without decoding, and the
    // byte count is halved into characters: "abc" gives 6 bytes and 3 QChars.
    default: {
        const auto *text = static_cast<const QChar *>(sqlite3_column_text16(stmt, column));
        QString s(text, sqlite3_column_bytes16(stmt, column) / 2);
        if (storedType == QMetaType::QString)
            return Variant(std::move(s));
        return loadedValue(field, storedType, QVariant(std::move(s)));
    }
    }
}

// Both Empty (unassigned) and Null become an invalid QVariant, which is bound as SQL NULL.
QVariant bindable(const Variant &v)
{
    return v.isNullOrEmpty() ? QVariant() : v.toQVariant();
}

} // namespace

/// The executed statement between learning the columns and reading the rows: run
/// straight on SQLite, else through Qt's driver.
class SqlQuery::Cursor {
public:
    // query is always built on the connection. sqlite is set only when the direct road applied;
    // otherwise query holds the executed statement.
    explicit Cursor(const QSqlDatabase &db) : query(db) {}
    QSqlQuery query;
    std::unique_ptr<SqliteStatement> sqlite;
};

// Every change of the master's dataset, whether activation, data or scrolling, goes to
// masterChanged.
class SqlQuery::MasterLink : public DataLink {
public:
    explicit MasterLink(SqlQuery &query) : m_query(query) {}

protected:
    void activeChanged() override { m_query.masterChanged(); }
    void dataSetChanged() override { m_query.masterChanged(); }
    void dataSetScrolled() override { m_query.masterChanged(); }

private:
    SqlQuery &m_query;
};

SqlQuery::SqlQuery(QObject *parent) : DataSet(parent), m_masterLink(std::make_unique<MasterLink>(*this)) {}

SqlQuery::~SqlQuery() = default;

// The query is closed first, so no cursor or target from the old connection outlives the change.
void SqlQuery::setConnection(SqlConnection *connection)
{
    if (connection == m_connection)
        return;
    close();
    m_connection = connection;
}

void SqlQuery::setSql(const QString &sql)
{
    close();
    m_sql = sql;
    m_params.parse(sql);
}

void SqlQuery::setCachedUpdates(bool cached)
{
    if (cached == m_cachedUpdates)
        return;
    if (updatesPending())
        raise(QStringLiteral("Apply or cancel the pending updates first"));
    m_cachedUpdates = cached;
}

DataSource *SqlQuery::masterSource() const
{
    return m_masterLink->dataSource();
}

void SqlQuery::setMasterSource(DataSource *source)
{
    m_masterLink->setDataSource(source);
}

// The connection must be both set and open; otherwise the call raises before any SQL is built.
SqlConnection &SqlQuery::liveConnection() const
{
    if (!m_connection)
        raise(QStringLiteral("The query has no database connection"));
    if (!m_connection->isOpen())
        raise(QStringLiteral("The database connection is not open"));
    return *m_connection;
}

// Only parameters named like a master field change, and others keep their values. An Empty master
// value is stored as Null, so the parameter counts as assigned.
void SqlQuery::bindMasterValues()
{
    DataSet *master = m_masterLink->dataSet();
    if (!master || !master->isActive())
        return;
    for (int i = 0; i < m_params.count(); ++i) {
        SqlParam &p = m_params.at(i);
        if (const Field *f = master->findField(p.name)) {
            const Variant v = f->value();
            p.value = v.isEmpty() ? Variant::null() : v;
        }
    }
}

// An inactive master closes the detail; a closed detail does not reopen itself here. Cached
// changes are applied before anything else, because close() would drop them through doClose.
void SqlQuery::masterChanged()
{
    DataSet *master = m_masterLink->dataSet();
    if (!master || !master->isActive()) {
        close();
        return;
    }
    if (!isActive())
        return;
    checkBrowseMode();
    if (m_cachedUpdates && updatesPending())
        applyUpdates();
    // The same master record again (a post elsewhere, a repaint) needs no new read.
    SqlParams before = m_params;
    bindMasterValues();
    bool same = true;
    for (int i = 0; i < m_params.count(); ++i)
        same = same && m_params.at(i).value == before.at(i).value;
    if (same)
        return;
    close();
    open();
}

// A null statement with an empty error means the SQLite road does not apply, and the QSqlQuery
// road below runs. A non-empty error means preparing failed, and that is raised.
void SqlQuery::doInitFieldDefs()
{
    SqlConnection &c = liveConnection();
    bindMasterValues();
    auto cursor = std::make_unique<Cursor>(c.database());
    QString error;
    cursor->sqlite = SqliteStatement::prepare(c.database(), m_params.positionalText(), m_params.positionalValues(), error);
    if (!error.isEmpty())
        c.raiseSqlError(QStringLiteral("The statement failed"), m_sql, error);
    if (cursor->sqlite) {
        // Here a statement without columns was only prepared, never run, so raising has no side
        // effect in the database.
        if (cursor->sqlite->columnCount() == 0)
            raise(QStringLiteral("The statement gives no rows; run it with execSql"));
        // Definitions are learnt only when none were set or when they were learnt before, so a
        // later open with new SQL learns them again while caller-set ones are kept.
        if (fieldDefs().empty() || m_defsFromSource) {
            m_defsFromSource = true;
            fieldDefs().clear();
            const SqliteStatement &st = *cursor->sqlite;
            for (int i = 0; i < st.columnCount(); ++i)
                addFieldDef(st.columnName(i), fieldTypeOf(QSqlField(st.columnName(i), QMetaType(st.columnType(i)))));
        }
        // The cursor keeps the started statement for doOpen; per the statement's contract the
        // first row is already read.
        m_cursor = std::move(cursor);
        return;
    }
    QSqlQuery &q = cursor->query;
    // Forward-only, because the rows are read once, in order, by doOpen.
    q.setForwardOnly(true);
    if (!q.prepare(m_params.positionalText()))
        c.raiseSqlError(QStringLiteral("Cannot prepare the statement"), m_sql, q.lastError().text());
    m_params.bindTo(q);
    if (!q.exec())
        c.raiseSqlError(QStringLiteral("The statement failed"), m_sql, q.lastError().text());
    // By this point the statement has already run, so a command given here has taken effect before
    // the raise.
    if (!q.isSelect())
        raise(QStringLiteral("The statement gives no rows; run it with execSql"));
    if (fieldDefs().empty() || m_defsFromSource) {
        m_defsFromSource = true;
        const QSqlRecord rec = q.record();
        fieldDefs().clear();
        for (int i = 0; i < rec.count(); ++i) {
            const QSqlField f = rec.field(i);
            const FieldType type = fieldTypeOf(f);
            // Only string fields take the driver's length; every other type, and an unknown
            // length, gives size 0.
            const int size = type == FieldType::ftString && f.length() > 0 ? f.length() : 0;
            addFieldDef(f.name(), type, size);
        }
    }
    m_cursor = std::move(cursor);
}

void SqlQuery::doOpen()
{
    Q_ASSERT(m_cursor);
    // Moving the cursor into a local variable releases it when doOpen ends, including when a read
    // raises.
    std::unique_ptr<Cursor> cursor = std::move(m_cursor);
    if (cursor->sqlite) {
        loadSqliteRows(*cursor->sqlite);
        // The target is rebuilt on demand against the field list of this open.
        m_target.reset();
        return;
    }
    QSqlQuery &q = cursor->query;
    // Each column goes to the field of its name, found once.
    const QSqlRecord rec = q.record();
    // Each column is paired once with its data field by name. Columns without a data field of that
    // name are skipped, and stored types are computed once, not per row.
    std::vector<std::pair<int, Field *>> columns;
    for (int i = 0; i < rec.count(); ++i) {
        if (Field *f = findField(rec.fieldName(i)); f && f->fieldKind() == FieldKind::fkData)
            columns.emplace_back(i, f);
    }
    std::vector<int> stored;
    for (const auto &c : columns)
        stored.push_back(storedTypeOf(c.second->dataType()));
    while (q.next()) {
        // The returned array is indexed by field index, not column index.
        Variant *row = appendLoadedRow();
        for (size_t k = 0; k < columns.size(); ++k)
            row[columns[k].second->index()] = loadedValue(*columns[k].second, stored[k], q.value(columns[k].first));
    }
    // next() is false both at the end and on failure; only the last error tells them apart.
    if (q.lastError().isValid())
        m_connection->raiseSqlError(QStringLiteral("Reading the rows failed"), m_sql, q.lastError().text());
    m_target.reset();
}

// Fills the rows like the driver road in doOpen, but reads each value from the engine handle
// through sqliteValue.
void SqlQuery::loadSqliteRows(SqliteStatement &st)
{
    sqlite3_stmt *stmt = st.handle();
    struct Column {
        int column;
        Field *field;
        int stored;
    };
    std::vector<Column> columns;
    for (int i = 0; i < st.columnCount(); ++i) {
        if (Field *f = findField(st.columnName(i)); f && f->fieldKind() == FieldKind::fkData)
            columns.push_back({i, f, storedTypeOf(f->dataType())});
    }
    while (st.next()) {
        Variant *row = appendLoadedRow();
        for (const Column &c : columns)
            row[c.field->index()] = sqliteValue(stmt, c.column, *c.field, c.stored);
    }
    // As with the driver road, a false next() can mean a failure, which leaves its message in
    // error().
    if (!st.error().isEmpty())
        m_connection->raiseSqlError(QStringLiteral("Reading the rows failed"), m_sql, st.error());
}

void SqlQuery::doClose()
{
    // Closing drops the cursor, the target and every pending cached change, so unapplied changes
    // are lost.
    m_cursor.reset();
    m_target.reset();
    m_pending.clear();
    m_pendingIndex.clear();
}

// Built once and cached. The writable fields are the data fields whose names are columns of the
// table, with case ignored. The keys come from keyFields or else the primary index, and each must
// be a column.
const SqlQuery::Target &SqlQuery::target()
{
    if (m_target)
        return *m_target;
    if (m_updateTable.isEmpty())
        raise(QStringLiteral("The query is read-only: it names no table to write to"));
    SqlConnection &c = liveConnection();
    auto t = std::make_unique<Target>();
    t->table = checkedObjectName(c, m_updateTable);
    const QStringList columns = c.columns(t->table);
    for (int i = 0; i < fieldCount(); ++i) {
        const Field &f = field(i);
        if (f.fieldKind() == FieldKind::fkData && columns.contains(f.fieldName(), Qt::CaseInsensitive))
            t->fields.push_back(i);
    }
    // "ID;;Line" gives ID and Line: empty parts are skipped, and names are trimmed when they are
    // looked up.
    QStringList keyNames = m_keyFields.split(u';', Qt::SkipEmptyParts);
    if (keyNames.isEmpty()) {
        const QSqlIndex primary = c.database().primaryIndex(t->table);
        for (int i = 0; i < primary.count(); ++i)
            keyNames << primary.fieldName(i);
    }
    for (const QString &name : keyNames) {
        const Field &f = fieldByName(name.trimmed());
        if (!columns.contains(f.fieldName(), Qt::CaseInsensitive))
            raise(QStringLiteral("Key field '%1' is not a column of %2").arg(f.fieldName(), t->table));
        t->keys.push_back(f.index());
    }
    // A table without a key is refused, so every update and delete has a WHERE on at least one
    // key.
    if (t->keys.empty())
        raise(QStringLiteral("Table %1 has no key to write changes by").arg(t->table));
    // The driver's last insert id is the key only in the column the database fills
    // itself; any other key left Null stays Null (on SQLite the id is always the rowid).
    if (t->keys.size() == 1 && c.database().driver()->hasFeature(QSqlDriver::LastInsertId)) {
        // Asked only for a single key on drivers with last insert id; the key counts as generated
        // when the first cell of the answer is 1.
        const SqlRows answer = c.select(c.dialect().generatedKeyStatement(t->table, field(t->keys[0]).fieldName()));
        t->generatedKey = !answer.rows.empty() && !answer.rows.front().isEmpty()
                          && answer.rows.front().front().toInt() == 1;
    }
    m_target = std::move(t);
    return *m_target;
}

// Only non-Null columns are named, and their values are bound, not pasted. With ID Null and Name
// "A" this gives INSERT INTO t (Name) VALUES (?) with Name quoted by the dialect; when every
// column is Null it gives DEFAULT VALUES.
void SqlQuery::writeInsert(std::vector<Variant> &values)
{
    const Target &t = target();
    SqlConnection &c = liveConnection();
    const SqlDialect &d = c.dialect();
    SqlFragment names, marks;
    for (int i : t.fields) {
        const Variant &v = values[static_cast<size_t>(i)];
        // Columns left Null take the table's default (an identity key among them).
        if (v.isNullOrEmpty())
            continue;
        if (!names.text.isEmpty()) {
            names.append(QStringLiteral(", "));
            marks.append(QStringLiteral(", "));
        }
        names.append(d.quoteIdentifier(field(i).fieldName()));
        marks.appendValue(v.toQVariant());
    }
    SqlFragment s;
    s.append(QStringLiteral("INSERT INTO ") + d.quoteQualifiedName(t.table));
    if (names.text.isEmpty())
        s.append(QStringLiteral(" DEFAULT VALUES"));
    else
        s.append(QStringLiteral(" (")).append(names).append(QStringLiteral(") VALUES (")).append(marks).append(QStringLiteral(")"));
    QSqlQuery q(c.database());
    if (!q.prepare(s.text))
        c.raiseSqlError(QStringLiteral("Cannot prepare the insert"), s.text, q.lastError().text());
    s.bindTo(q);
    if (!q.exec())
        c.raiseSqlError(QStringLiteral("The insert failed"), s.text, q.lastError().text());
    // A key the database made comes back into the record.
    if (t.generatedKey && values[static_cast<size_t>(t.keys[0])].isNullOrEmpty()) {
        const QVariant id = q.lastInsertId();
        if (id.isValid()) {
            const Field &key = field(t.keys[0]);
            values[static_cast<size_t>(t.keys[0])] = convertToFieldType(key.dataType(), 0, Variant(id), key.fieldName());
        }
    }
}

namespace {

SqlFragment keyCondition(const SqlDialect &d, const DataSet &set, const std::vector<int> &keys,
                         const std::vector<Variant> &original)
{
    SqlFragment w;
    w.append(QStringLiteral(" WHERE "));
    for (size_t k = 0; k < keys.size(); ++k) {
        const Variant &v = original[static_cast<size_t>(keys[k])];
        if (v.isNullOrEmpty())
            throw DatabaseError(QStringLiteral("The record has no value in its key field '%1'")
                                    .arg(set.field(keys[k]).fieldName()));
        if (k)
            w.append(QStringLiteral(" AND "));
        w.append(d.quoteIdentifier(set.field(keys[k]).fieldName()) + QStringLiteral(" = ")).appendValue(v.toQVariant());
    }
    return w;
}

} // namespace

// Sets only the changed columns, with Null and Empty treated as equal. No change means no
// statement. Zero affected rows means no row had the original key values, and that is raised.
void SqlQuery::writeUpdate(const std::vector<Variant> &values, const std::vector<Variant> &original)
{
    const Target &t = target();
    SqlConnection &c = liveConnection();
    const SqlDialect &d = c.dialect();
    SqlFragment s;
    s.append(QStringLiteral("UPDATE ") + d.quoteQualifiedName(t.table) + QStringLiteral(" SET "));
    bool any = false;
    for (int i : t.fields) {
        const size_t n = static_cast<size_t>(i);
        if (values[n] == original[n] || (values[n].isNullOrEmpty() && original[n].isNullOrEmpty()))
            continue;
        if (any)
            s.append(QStringLiteral(", "));
        s.append(d.quoteIdentifier(field(i).fieldName()) + QStringLiteral(" = ")).appendValue(bindable(values[n]));
        any = true;
    }
    if (!any)
        return;
    s.append(keyCondition(d, *this, t.keys, original));
    if (c.execute(s) == 0)
        raise(QStringLiteral("The record was changed or deleted by another user"));
}

// Unlike an update, the affected row count is not checked here.
void SqlQuery::writeDelete(const std::vector<Variant> &original)
{
    const Target &t = target();
    SqlConnection &c = liveConnection();
    SqlFragment s;
    s.append(QStringLiteral("DELETE FROM ") + c.dialect().quoteQualifiedName(t.table));
    s.append(keyCondition(c.dialect(), *this, t.keys, original));
    c.execute(s);
}

void SqlQuery::doPost(std::vector<Variant> &values, bool inserting, const Record *old)
{
    // Also required before the original values are taken, so a cached post of a read-only query
    // fails at post time.
    target(); // a read-only query refuses the post now, not at applyUpdates
    std::vector<Variant> original;
    if (old)
        original.assign(old->values, old->values + fieldCount());
    // In cached mode nothing is written; the original values wait in m_pendingOriginal for
    // recordStored to file them under the record's bookmark.
    if (m_cachedUpdates) {
        m_pendingInsert = inserting;
        m_pendingOriginal = std::move(original);
        return;
    }
    if (inserting)
        writeInsert(values);
    else
        writeUpdate(values, original);
}

void SqlQuery::recordStored(const Record &record, bool inserted)
{
    if (!m_cachedUpdates)
        return;
    // One entry per bookmark: a later modify keeps the first original, so the WHERE still matches
    // the stored row.
    if (m_pendingIndex.contains(record.id))
        return; // an insert stays an insert; a modify keeps its first original
    m_pendingIndex.insert(record.id, m_pending.size());
    m_pending.push_back(Pending{inserted ? Change::Insert : Change::Modify, record.id,
                                inserted ? std::vector<Variant>() : std::move(m_pendingOriginal)});
    m_pendingOriginal.clear();
}

// Not pending: queued as a Delete with the current values as original. Pending insert: the entry
// is removed, and the index is rebuilt because later positions shift, so [A insert, B modify]
// minus A gives B at 0. Pending modify: it becomes a Delete and keeps its first original.
void SqlQuery::doDelete(const Record &record)
{
    target();
    std::vector<Variant> original(record.values, record.values + fieldCount());
    if (!m_cachedUpdates) {
        writeDelete(original);
        return;
    }
    auto it = m_pendingIndex.find(record.id);
    if (it == m_pendingIndex.end()) {
        m_pendingIndex.insert(record.id, m_pending.size());
        m_pending.push_back(Pending{Change::Delete, record.id, std::move(original)});
        return;
    }
    Pending &p = m_pending[*it];
    if (p.change == Change::Insert) {
        // Never written: nothing to delete.
        m_pending.erase(m_pending.begin() + static_cast<qsizetype>(*it));
        m_pendingIndex.clear();
        for (size_t i = 0; i < m_pending.size(); ++i)
            m_pendingIndex.insert(m_pending[i].id, i);
    } else {
        p.change = Change::Delete;
    }
}

void SqlQuery::applyUpdates()
{
    checkActive();
    checkBrowseMode();
    if (m_pending.empty())
        return;
    SqlConnection &c = liveConnection();
    SqlTransaction transaction(c);
    std::vector<std::pair<Record *, std::vector<Variant>>> made; // generated keys to keep
    // Entries are written in the order the records were first changed.
    for (const Pending &p : m_pending) {
        Record *r = recordByBookmark(p.id);
        std::vector<Variant> values;
        if (r)
            values.assign(r->values, r->values + fieldCount());
        switch (p.change) {
        case Change::Insert:
            writeInsert(values);
            made.emplace_back(r, std::move(values));
            break;
        case Change::Modify: writeUpdate(values, p.original); break;
        case Change::Delete: writeDelete(p.original); break;
        }
    }
    // Generated keys are copied into the cached records only after the commit, and pending changes
    // are cleared only at the end, so a raise on the way leaves both the cache and the pending
    // list as they were.
    transaction.commit();
    for (auto &m : made)
        std::move(m.second.begin(), m.second.end(), m.first->values);
    commitUpdates();
}

void SqlQuery::cancelUpdates()
{
    // Pending changes are dropped before re-reading, so the cache returns to what the database
    // holds.
    commitUpdates();
    if (isActive())
        refresh();
}

// Reads the current record with SELECT * from the update table by its key values. Columns are
// matched to data fields by name, and fields that are not in the table keep their values. No row
// found raises.
void SqlQuery::refreshRecord()
{
    checkActive();
    checkBrowseMode();
    const Record *r = currentRecord();
    if (!r)
        raise(QStringLiteral("No current record to refresh"));
    const Target &t = target();
    SqlConnection &c = liveConnection();
    const std::vector<Variant> original(r->values, r->values + fieldCount());
    SqlFragment s;
    s.append(QStringLiteral("SELECT * FROM ") + c.dialect().quoteQualifiedName(t.table));
    s.append(keyCondition(c.dialect(), *this, t.keys, original));
    const SqlRows rows = c.select(s);
    if (rows.rows.empty())
        raise(QStringLiteral("The record was deleted by another user"));
    std::vector<Variant> values = original;
    for (int col = 0; col < rows.columns.size(); ++col) {
        if (Field *f = findField(rows.columns[col]); f && f->fieldKind() == FieldKind::fkData)
            values[static_cast<size_t>(f->index())]
                = loadedValue(*f, storedTypeOf(f->dataType()), rows.rows.front().value(col));
    }
    replaceCurrentValues(std::move(values));
}

// The current record's keys are remembered only when there is an update table. After reopening,
// the record is found by those keys; otherwise the old record number is kept, clamped, so record
// 50 of a now 30-row result becomes 30.
void SqlQuery::refresh()
{
    checkActive();
    checkBrowseMode();
    QVariantList keys;
    QString keyNames;
    const int recNumber = recNo();
    if (!m_updateTable.isEmpty() && currentRecord()) {
        const Target &t = target();
        for (int k : t.keys) {
            keys << field(k).value().toQVariant();
            keyNames += (keyNames.isEmpty() ? QString() : QStringLiteral(";")) + field(k).fieldName();
        }
    }
    close();
    open();
    if (!keys.isEmpty() && locate(keyNames, keys))
        return;
    if (recNumber > 0)
        setRecNo(std::min(recNumber, recordCount()));
}

// Runs the statement with the master values bound, outside the dataset: no cursor, fields or rows
// change. numRowsAffected gives -1 when the driver cannot tell.
int SqlQuery::execSql()
{
    SqlConnection &c = liveConnection();
    bindMasterValues();
    QSqlQuery q(c.database());
    if (!q.prepare(m_params.positionalText()))
        c.raiseSqlError(QStringLiteral("Cannot prepare the statement"), m_sql, q.lastError().text());
    m_params.bindTo(q);
    if (!q.exec())
        c.raiseSqlError(QStringLiteral("The statement failed"), m_sql, q.lastError().text());
    return q.numRowsAffected();
}

} // namespace data
