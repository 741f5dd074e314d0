/*
 * Merges a filter condition into a SQL select statement by finding, with the data layer's token
 * scanner, the top-level WHERE and the first top-level GROUP BY or ORDER BY. Quoted and bracketed
 * names and line comments are first blanked to the same length, so token positions still index the
 * original statement. lineStarts turns each token's line and column back into an offset, and
 * MergeSQLFilter cuts the statement at those offsets and rebuilds it with the condition added to
 * the WHERE clause, or as a new one.
 */
#include "report/access/filtermerge.h"

#include "platform/data/scanner.h"

#include <vector>

namespace {

// Quoted names and "--" comments are not known to the scanner's SQL syntax: their
// characters are blanked (same length, line ends kept) so no word inside is seen.
QString maskNamesAndComments(const QString &text)
{
    QString out = text;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Blanks from the opening to the closing character and returns the index after the closing
    // one; an unclosed name is blanked to the end and the returned index ends the main loop.
    auto blankUntil = [&](qsizetype from, QChar close) {
        qsizetype j = from;
        while (j < n) {
            if (text.at(j) == close) {
                // A doubled closing character stays inside the name.
                if (j + 1 < n && text.at(j + 1) == close) {
                    j += 2;
                    continue;
                }
                break;
            }
            ++j;
        }
        for (qsizetype k = from; k < j && k < n; ++k) {
            if (out.at(k) != u'\r' && out.at(k) != u'\n')
                out[k] = u'x';
        }
        return j + 1;
    };
    while (i < n) {
        const QChar ch = text.at(i);
        if (ch == u'\'') {
            // Literals are the scanner's; skip them whole so a quote inside is no name.
            qsizetype j = i + 1;
            // The scan stops at a quote that is not doubled, and a doubled pair is stepped over
            // whole, e.g. 'it''s' is skipped to its last quote.
            while (j < n && !(text.at(j) == u'\'' && !(j + 1 < n && text.at(j + 1) == u'\'')))
                j += text.at(j) == u'\'' ? 2 : 1;
            i = j + 1;
        } else if (ch == u'[') {
            i = blankUntil(i + 1, u']');
        } else if (ch == u'"') {
            i = blankUntil(i + 1, u'"');
        } else if (ch == u'-' && i + 1 < n && text.at(i + 1) == u'-') {
            qsizetype j = i;
            // The comment is blanked up to its line end; the line end itself stays so the line
            // count matches the scanner's.
            while (j < n && text.at(j) != u'\r' && text.at(j) != u'\n')
                out[j++] = u' ';
            i = j;
        } else {
            ++i;
        }
    }
    return out;
}

// Where each line of text starts, split as the scanner splits lines.
std::vector<qsizetype> lineStarts(const QString &text)
{
    std::vector<qsizetype> starts{0};
    for (qsizetype i = 0; i < text.size(); ++i) {
        // \r\n counts as one line end, as does a lone \r or \n; e.g. "a\r\nb" gives starts 0 and
        // 3.
        if (text.at(i) == u'\r') {
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            starts.push_back(i + 1);
        } else if (text.at(i) == u'\n') {
            starts.push_back(i + 1);
        }
    }
    return starts;
}

struct Clauses {
    qsizetype where = -1;
    qsizetype groupOrOrder = -1;
};

Clauses findClauses(const QString &statement)
{
    data::TKScanner scanner;
    scanner.SetSyntax(3);
    const QString masked = maskNamesAndComments(statement);
    scanner.SetText(masked);
    const std::vector<qsizetype> starts = lineStarts(masked);
    auto offsetOf = [&](const data::TKToken &t) {
        // The token's line indexes the starts list; StartCol counts from 1, hence the -1.
        return starts.at(size_t(t.Line)) + t.StartCol - 1;
    };
    Clauses c;
    qsizetype group = -1, order = -1;
    int depth = 0;
    for (scanner.Start(); !scanner.Ended(); scanner.Advance()) {
        const data::TKToken t = scanner.Token(0);
        if (t.Kind == data::tkOperator) {
            if (t.Text == u'(')
                ++depth;
            else if (t.Text == u')' && depth > 0)
                --depth;
            continue;
        }
        // Words inside parentheses, such as a subquery's WHERE, are ignored.
        if (depth != 0 || (t.Kind != data::tkIdentifier && t.Kind != data::tkKeyword))
            continue;
        const QString word = t.Text.toLower();
        if (word == QLatin1String("where") && c.where < 0) {
            c.where = offsetOf(t);
            // Only clauses after the WHERE close it.
            group = order = -1;
        } else if (word == QLatin1String("group") || word == QLatin1String("order")) {
            const data::TKToken by = scanner.Token(1);
            // GROUP or ORDER counts only when the next token is BY.
            if ((by.Kind != data::tkIdentifier && by.Kind != data::tkKeyword) || by.Text.toLower() != QLatin1String("by"))
                continue;
            qsizetype &slot = word == QLatin1String("group") ? group : order;
            if (slot < 0)
                slot = offsetOf(t);
        }
    }
    // When both are found, GROUP BY is taken as the end of the WHERE clause.
    c.groupOrOrder = group >= 0 ? group : order;
    return c;
}

} // namespace

QString MergeSQLFilter(const QString &statement, const QString &filter)
{
    if (filter.trimmed().isEmpty())
        return statement;
    const Clauses c = findClauses(statement);
    // The statement is cut at its WHERE, else at GROUP or ORDER BY, else at its end.
    const qsizetype cut = c.where >= 0 ? c.where : (c.groupOrOrder >= 0 ? c.groupOrOrder : statement.size());
    const QString whereClause =
        c.where >= 0 ? statement.mid(c.where, c.groupOrOrder >= 0 ? c.groupOrOrder - c.where : -1) : QString();
    // E.g. "SELECT a FROM t WHERE x=1 ORDER BY a" with filter "y=2" becomes the WHERE clause
    // "WHERE x=1  AND y=2", followed by "ORDER BY a" on its own line.
    const QString clause = whereClause.isEmpty() ? QStringLiteral("WHERE ") + filter : whereClause + QStringLiteral(" AND ") + filter;
    const QString tail = c.groupOrOrder >= 0 ? statement.mid(c.groupOrOrder) : QString();
    return statement.left(cut) + QStringLiteral("\r\n") + clause + QStringLiteral("\r\n") + tail;
}
