/*
 * Chooses the SQL template an operator runs on a given engine and renders it with the field's SQL
 * and the bound values. Templates that are not defaults are converted for SQLite by quoting the
 * first argument of DATEPART, DATEDIFF and TRY_CONVERT.
 */
#include "report/dictionary/conditionsql.h"

#include "report/dictionary/fields.h"
#include "report/dictionary/operators.h"

#include <QHash>
#include <QRegularExpression>

QString SqliteFormOf(const QString &serverTemplate)
{
    // Templates are few and rendered often: keep each one's form.
    thread_local QHash<QString, QString> forms;
    // The cache is per thread, so no lock is needed.
    const auto known = forms.constFind(serverTemplate);
    if (known != forms.constEnd())
        return *known;
    static const QRegularExpression part(QStringLiteral("\\b(DATEPART|DATEDIFF|TRY_CONVERT)(\\s*\\(\\s*)([A-Za-z]+)\\s*,"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString out = serverTemplate;
    // Only a run of letters followed by a comma is quoted: "DATEDIFF(day," becomes
    // "DATEDIFF('day',".
    out.replace(part, QStringLiteral("\\1\\2'\\3',"));
    // Past 4096 entries new forms are still computed but no longer stored.
    if (forms.size() < 4096)
        forms.insert(serverTemplate, out);
    return out;
}

QString OperatorTemplateFor(const TDSOperator &op, data::SqlEngine engine)
{
    const TDefaultOperator *row = FindDefaultOperator(op.Name);
    // Unchanged means the name is in the default table and the template text is still the default
    // one.
    const bool unchanged = row && op.SQLExpr == QLatin1String(row->sqlTemplate);
    if (!unchanged)
        return engine == data::SqlEngine::SQLite ? SqliteFormOf(op.SQLExpr) : op.SQLExpr;
    const QString server = QLatin1String(row->sqlServerForm ? row->sqlServerForm : row->sqlTemplate);
    if (engine == data::SqlEngine::SqlServer)
        return server;
    // A default's own SQLite form wins; otherwise the server form is converted.
    return row->sqliteForm ? QString::fromLatin1(row->sqliteForm) : SqliteFormOf(server);
}

sys::Result<data::SqlFragment> RenderCondition(const data::SqlDialect &dialect, const TDSOperator &op,
                                               const TDSField &field, const QList<data::ConditionValue> &values)
{
    auto r = data::renderConditionTemplate(dialect, OperatorTemplateFor(op, dialect.engine()),
                                           field.GetFieldSQL(dialect), values);
    // The operator's name is added to the error so the failing condition can be told apart.
    if (!r.ok())
        return r.error().withContext(op.Name);
    return r;
}
