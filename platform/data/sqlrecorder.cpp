/*
 * Keeps each statement it is given and answers it from a queue of canned rows or failures keyed by
 * text prefix. Each queued answer is used once, by the first later statement whose text starts
 * with its prefix.
 */
#include "platform/data/sqlrecorder.h"

#include "platform/data/databaseerror.h"

namespace data {

void SqlRecorder::answer(const QString &prefix, SqlRows rows)
{
    m_answers.push_back({prefix, std::move(rows), {}});
}

void SqlRecorder::fail(const QString &prefix, const QString &message)
{
    m_answers.push_back({prefix, {}, message});
}

SqlRows SqlRecorder::take(const SqlFragment &statement)
{
    m_statements.push_back(statement);
    for (auto it = m_answers.begin(); it != m_answers.end(); ++it) {
        if (!statement.text.startsWith(it->prefix))
            continue;
        Answer a = std::move(*it);
        m_answers.erase(it);
        if (!a.error.isEmpty())
            throw DatabaseError(a.error, statement.text);
        return std::move(a.rows);
    }
    return {};
}

SqlRows SqlRecorder::select(const SqlFragment &statement)
{
    return take(statement);
}

int SqlRecorder::execute(const SqlFragment &statement)
{
    // The affected count is the number of queued rows, so a statement nothing matched answers 0.
    return static_cast<int>(take(statement).rows.size());
}

} // namespace data
