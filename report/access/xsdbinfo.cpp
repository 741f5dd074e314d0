/*
 * Reads a dictionary's schema: table names come from the dialect's dictionary-tables statement,
 * and fields come from the dictionary's own field group when one matches the table, else from the
 * server's columns. Server fields are then given extended types from the server's dictionary, and
 * indexed columns are marked. Every server call goes through server(), which prefers the
 * connection reached through the dictionary's binding and falls back to the one set with
 * SetConnection, throwing DatabaseError when neither exists. GetLookupValues uses only the set
 * connection, shows a wait cursor while it runs and swallows statement failures.
 */
#include "report/access/xsdbinfo.h"

#include "platform/data/databaseerror.h"
#include "report/access/logging.h"
#include "report/access/xdatabase.h"
#include "report/access/xdictionarybinding.h"
#include "report/dictionary/dbstructerror.h"
#include "report/dictionary/structure.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

// The hourglass while a lookup runs, restored on every path.
class BusyCursor {
public:
    // The cursor changes only when a QGuiApplication exists, so use without a GUI application
    // never touches it; the destructor restores only what the constructor set.
    BusyCursor() : m_shown(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~BusyCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    // Copying is blocked so a copy cannot restore the override cursor a second time.
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    bool m_shown;
};

QString text(const QVariant &v)
{
    // A null value, including the invalid QVariant that QVariantList::value returns for an
    // out-of-range index, becomes an empty string.
    return v.isNull() ? QString() : v.toString();
}

} // namespace

TXSDBInfo::TXSDBInfo(TKCustomDBStructure *dictionary) : TKDBInfo(dictionary), m_dictionary(dictionary) {}

TXDatabase &TXSDBInfo::server() const
{
    // The binding's connection is used only when every step yields an object of the expected type;
    // any other case falls back to m_connection.
    if (auto *binding = dynamic_cast<TXDictionaryBinding *>(m_dictionary.data())) {
        if (IXDataBase *db = binding->GetDatabase()) {
            if (auto *c = qobject_cast<TXDatabase *>(db->GetConnection()))
                return *c;
        }
    }
    if (!m_connection)
        throw data::DatabaseError(QStringLiteral("The schema reader has no database connection"));
    return *m_connection;
}

void TXSDBInfo::GetTableNames(QStringList &list)
{
    data::SqlRunner &runner = server().StatementRunner();
    const data::SqlRows rows = runner.select(data::sqlDialect(runner.engine()).dictionaryTablesStatement());
    list.clear();
    // The column is located by name once, outside the row loop.
    const int col = rows.column(QStringLiteral("TableName"));
    for (const QVariantList &row : rows.rows)
        list << text(row.value(col));
}

void TXSDBInfo::GetFields(const QString &table, TDBFieldList &list)
{
    qCDebug(lcAccess) << "Inserimento fields nel dizionario";
    // A matching dictionary group wins; a null dictionary or no group of that name falls through
    // to the server.
    if (m_dictionary) {
        if (const TDSFieldGroup *group = m_dictionary->FieldGroups().FindGroup(table)) {
            list.Clear();
            for (const TDSField *f : *group) {
                TDBFieldInfo *info = list.Add();
                info->FieldName = f->FieldName();
                info->DataType = f->FieldType;
                info->Size = f->FieldSize;
                info->SetFieldTypeEx(f->DictionaryProp.FieldTypeEx);
            }
            return;
        }
    }
    GetServerFields(table, list);
}

void TXSDBInfo::GetServerFields(const QString &table, TDBFieldList &list)
{
    data::SqlRunner &runner = server().StatementRunner();
    const data::SqlDialect &dialect = data::sqlDialect(runner.engine());
    // Only a name the schema knows enters the statement.
    const QString checked = data::checkedObjectName(runner, table);
    // A name ending in "_SPVIEW" (case-sensitive) runs as a procedure view with 0; any other runs
    // as a select of all columns, both with the checked name.
    const data::SqlFragment statement = table.endsWith(QLatin1String("_SPVIEW"), Qt::CaseSensitive)
                                            ? dialect.procedureViewStatement(checked, 0)
                                            : dialect.selectAllStatement(checked);
    const data::SqlRows columns = runner.select(statement);
    list.Clear();
    for (int i = 0; i < columns.columns.size(); ++i) {
        TDBFieldInfo *info = list.Add();
        info->FieldName = columns.columns.at(i);
        // A missing or unknown column type becomes ftString, and a missing size becomes 0.
        info->DataType = size_t(i) < columns.types.size() && columns.types[size_t(i)] != data::FieldType::ftUnknown
                             ? columns.types[size_t(i)]
                             : data::FieldType::ftString;
        info->Size = size_t(i) < columns.sizes.size() ? columns.sizes[size_t(i)] : 0;
    }
    // This second pass only overlays extended types: names not already in the list and type texts
    // that StrToFieldTypeEx rejects with a negative value are skipped.
    const data::SqlRows types = runner.select(dialect.dictionaryFieldsStatement(data::withoutOwner(table)));
    const int nameCol = types.column(QStringLiteral("FieldName"));
    const int typeCol = types.column(QStringLiteral("DataTypeEx"));
    for (const QVariantList &row : types.rows) {
        TDBFieldInfo *info = list.FindField(text(row.value(nameCol)));
        const int typeEx = StrToFieldTypeEx(text(row.value(typeCol)));
        if (info && typeEx >= 0)
            info->SetFieldTypeEx(static_cast<TFieldTypeEx>(typeEx));
    }
    MarkIndexedFields(table, list);
}

void TXSDBInfo::MarkIndexedFields(const QString &table, TDBFieldList &list)
{
    data::SqlRunner &runner = server().StatementRunner();
    const data::SqlRows rows = runner.select(data::sqlDialect(runner.engine()).indexesStatement(data::withoutOwner(table)));
    const int col = rows.column(QStringLiteral("ColumnName"));
    for (const QVariantList &row : rows.rows) {
        const QString name = text(row.value(col));
        if (name.isEmpty())
            continue;
        // Each index row is matched case-insensitively against every field, so duplicate rows are
        // harmless; identifier fields are never marked.
        for (int i = 0; i < list.Count(); ++i) {
            TDBFieldInfo *info = list.Items(i);
            if (info->FieldName.compare(name, Qt::CaseInsensitive) == 0 && info->FieldTypeEx() != TFieldTypeEx::ftID)
                info->SecondaryKey = true;
        }
    }
}

void TXSDBInfo::GetLookupValues(const data::SqlFragment &statement, QStringList &keys, QStringList &texts)
{
    // Both outputs are cleared first, so every early return leaves them empty.
    keys.clear();
    texts.clear();
    BusyCursor busy;
    // Without a set connection the result stays empty, even when server() could reach one through
    // the binding.
    if (!m_connection)
        return;
    data::SqlRows rows;
    try {
        rows = m_connection->StatementRunner().select(statement);
    } catch (const data::DatabaseError &e) {
        qCDebug(lcAccess) << "lookup statement failed:" << e.message();
        return;
    }
    // This check sits outside the try, so too few columns still throws.
    if (rows.columns.size() < 2)
        throw data::DatabaseError(QStringLiteral("Field count must be >= 2"), statement.text);
    // Columns after the second are ignored.
    for (const QVariantList &row : rows.rows) {
        keys << text(row.value(0));
        texts << text(row.value(1));
    }
}
