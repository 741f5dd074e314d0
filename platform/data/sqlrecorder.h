#pragma once
// A statement runner that runs nothing: it keeps every statement with its bound values
// and answers with rows it was given, so the exact statements sent to a server can be
// checked where no server is.
#include "platform/data/sqlrunner.h"

#include <QHash>

#include <deque>

namespace data {

/// Records statements; answers selects from queued rows.
class SqlRecorder : public SqlRunner {
public:
    explicit SqlRecorder(SqlEngine engine = SqlEngine::SqlServer) : m_engine(engine) {}

    SqlEngine engine() const override { return m_engine; }
    /// The statements run so far, in order.
    const std::vector<SqlFragment> &statements() const { return m_statements; }
    void clear() { m_statements.clear(); }

    /// The next statement whose text starts with prefix answers rows (queued answers of
    /// one prefix go in order); a statement nothing is queued for answers no rows.
    void answer(const QString &prefix, SqlRows rows);
    /// The next statement whose text starts with prefix raises DatabaseError(message).
    void fail(const QString &prefix, const QString &message);

    /// What schemaObjects() and columns() answer.
    QStringList objects;
    QHash<QString, QStringList> tableColumns;

    SqlRows select(const SqlFragment &statement) override;
    int execute(const SqlFragment &statement) override;
    QStringList schemaObjects() override { return objects; }
    QStringList columns(const QString &table) override { return tableColumns.value(table); }

private:
    struct Answer {
        QString prefix;
        SqlRows rows;
        QString error;
    };
    SqlRows take(const SqlFragment &statement);

    SqlEngine m_engine;
    std::vector<SqlFragment> m_statements;
    std::deque<Answer> m_answers;
};

} // namespace data
