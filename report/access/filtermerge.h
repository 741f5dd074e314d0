#pragma once
// Merging a filter condition into a select statement: the condition joins the
// statement's WHERE clause (or becomes one) ahead of its GROUP BY or ORDER BY.
#include <QString>

/// The statement with filter merged in. The clauses are found as words of the
/// statement itself, outside literals, quoted or bracketed names, comments and
/// parentheses; the parts of the statement are kept as they were. A blank filter
/// leaves the statement unchanged.
QString MergeSQLFilter(const QString &statement, const QString &filter);
