/*
 * Helpers built on any SqlRunner: a case-blind column lookup in answered rows, a check that maps a
 * name onto the runner's schema objects, and identifier reservation. Reservation sends the
 * dialect's next-id statement and reads the first cell of the first row as an int, raising
 * DatabaseError with the statement text when there is no such cell or it is not a number.
 */
#include "platform/data/sqlrunner.h"

#include "platform/data/databaseerror.h"

namespace data {

int SqlRows::column(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString checkedObjectName(SqlRunner &runner, const QString &name)
{
    QString bare = name.trimmed();
    // Only a leading owner is stripped, case ignored, so DBO.Orders and Orders both answer the
    // schema's own spelling; the error message still shows the name as given.
    if (bare.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive))
        bare = bare.mid(4);
    for (const QString &known : runner.schemaObjects()) {
        if (known.compare(bare, Qt::CaseInsensitive) == 0)
            return known;
    }
    throw DatabaseError(QStringLiteral("'%1' is not a table or procedure of the database").arg(name));
}

QString withoutOwner(QString name)
{
    return name.remove(QStringLiteral("dbo."), Qt::CaseSensitive);
}

int nextIdentifier(SqlRunner &runner, const QString &table, int count)
{
    const SqlFragment statement = sqlDialect(runner.engine()).nextIdStatement(withoutOwner(table), count);
    const SqlRows rows = runner.select(statement);
    if (rows.rows.empty() || rows.rows.front().isEmpty())
        throw DatabaseError(QStringLiteral("No new identifier was given for table %1").arg(table), statement.text);
    bool ok = false;
    const int id = rows.rows.front().front().toInt(&ok);
    if (!ok)
        throw DatabaseError(QStringLiteral("The new identifier for table %1 is not a number").arg(table),
                            statement.text);
    return id;
}

} // namespace data
