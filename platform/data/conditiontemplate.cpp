/*
 * Renders a condition template into an SQL fragment: "@f" or "@F" becomes the field's SQL, and
 * "@1" to "@9" take values from the list, always by appending them as values, never as text. A
 * quoted placeholder such as '%@1%' becomes an escaped LIKE pattern followed by the dialect's
 * escape clause. A placeholder in parentheses expands to a value list or a subquery, and a bare
 * placeholder must hold a number. Other quoted literals are copied whole. Any mismatch between a
 * placeholder and its value's kind answers an Invalid error carrying the template.
 */
#include "platform/data/conditiontemplate.h"

#include "platform/data/stringutils.h"

namespace data {

// The factories set the kind together with its payload, so kind() tells which of items() or
// statement() holds the data.
ConditionValue ConditionValue::list(const QVariantList &items)
{
    ConditionValue v;
    v.m_kind = Kind::List;
    v.m_items = items;
    return v;
}

ConditionValue ConditionValue::subQuery(const SqlFragment &statement)
{
    ConditionValue v;
    v.m_kind = Kind::SubQuery;
    v.m_statement = statement;
    return v;
}

namespace {

sys::Error invalid(const QString &message, const QString &tmpl)
{
    return sys::makeError(sys::ErrorCode::Invalid, message, tmpl);
}

// A number written with either decimal separator; texts that are no number fail.
bool toNumber(const QVariant &value, QVariant &out)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        out = value;
        return true;
    case QMetaType::Bool:
        out = value.toBool() ? 1 : 0;
        return true;
    default: break;
    }
    const QString t = value.toString().trimmed();
    bool ok = false;
    const qlonglong i = t.toLongLong(&ok);
    if (ok) {
        out = i;
        return true;
    }
    QString dotted = t;
    if (!dotted.contains(u'.'))
        dotted.replace(u',', u'.');
    const double d = dotted.toDouble(&ok);
    if (ok && !t.isEmpty()) {
        out = d;
        return true;
    }
    return false;
}

// Only 1 to 9 name a value, so at most nine values are addressable and "@0" is copied as plain
// text.
bool isValueDigit(QChar ch)
{
    return ch >= u'1' && ch <= u'9';
}

} // namespace

sys::Result<SqlFragment> renderConditionTemplate(const SqlDialect &dialect, const QString &tmpl,
                                                 const QString &fieldSql, const QList<ConditionValue> &values)
{
    SqlFragment out;
    out.text.reserve(tmpl.size() + fieldSql.size() * 2);
    auto valueAt = [&](QChar digit) -> const ConditionValue * {
        // Digit '1' is index 0; a digit past the end of the list answers nullptr, which the
        // callers turn into an error.
        const int n = digit.unicode() - '1';
        return n < values.size() ? &values.at(n) : nullptr;
    };
    const int size = tmpl.size();
    int i = 0;
    while (i < size) {
        const QChar ch = tmpl.at(i);
        // Field placeholders inside a quoted literal are never reached, because the quote branch
        // below consumes the whole literal.
        if (ch == u'@' && i + 1 < size && (tmpl.at(i + 1) == u'f' || tmpl.at(i + 1) == u'F')) {
            out.text += fieldSql;
            i += 2;
            continue;
        }
        if (ch == u'\'') {
            // A quoted value: '@1', '@1%', '%@1%' or '%@1'.
            int j = i + 1;
            // An optional % on either side of the placeholder marks a LIKE pattern; the template's
            // own quotes are dropped because the value replaces the whole literal.
            const bool lead = j < size && tmpl.at(j) == u'%';
            if (lead)
                ++j;
            if (j + 1 < size && tmpl.at(j) == u'@' && isValueDigit(tmpl.at(j + 1))) {
                const QChar digit = tmpl.at(j + 1);
                j += 2;
                const bool trail = j < size && tmpl.at(j) == u'%';
                if (trail)
                    ++j;
                if (j < size && tmpl.at(j) == u'\'') {
                    const ConditionValue *v = valueAt(digit);
                    if (!v)
                        return invalid(QStringLiteral("The condition needs a value @%1").arg(digit), tmpl);
                    if (v->kind() != ConditionValue::Kind::Scalar)
                        return invalid(QStringLiteral("Value @%1 must be a single value").arg(digit), tmpl);
                    if (lead || trail) {
                        // The value is escaped by the dialect before the % signs are added, so %
                        // or _ inside the value match only themselves.
                        QString pattern = dialect.escapeLike(v->scalar().toString());
                        if (lead)
                            pattern.prepend(u'%');
                        if (trail)
                            pattern += u'%';
                        out.appendValue(pattern);
                        out.text += SqlDialect::likeEscapeClause();
                    } else {
                        out.appendValue(v->scalar());
                    }
                    i = j + 1;
                    continue;
                }
            }
            // Any other literal of the template is copied whole, so an "@" inside it
            // is not taken for a value.
            int end = i + 1;
            while (end < size) {
                if (tmpl.at(end) == u'\'') {
                    // Two quotes in a row are an escaped quote and do not end the literal; a
                    // literal with no closing quote is copied to the end of the template.
                    if (end + 1 < size && tmpl.at(end + 1) == u'\'') {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            const int stop = end < size ? end + 1 : size;
            out.text += QStringView(tmpl).mid(i, stop - i);
            i = stop;
            continue;
        }
        if (ch == u'@' && i + 1 < size && isValueDigit(tmpl.at(i + 1))) {
            const QChar digit = tmpl.at(i + 1);
            const ConditionValue *v = valueAt(digit);
            if (!v)
                return invalid(QStringLiteral("The condition needs a value @%1").arg(digit), tmpl);
            // Blanks are skipped on both sides, so "( @2 )" counts as in parentheses just like
            // "(@2)".
            int before = i - 1;
            while (before >= 0 && IsBlankChar(tmpl.at(before)))
                --before;
            int after = i + 2;
            while (after < size && IsBlankChar(tmpl.at(after)))
                ++after;
            const bool inParens = before >= 0 && tmpl.at(before) == u'(' && after < size && tmpl.at(after) == u')';
            // A subquery is appended as a fragment, its text together with its bound values.
            if (inParens && v->kind() == ConditionValue::Kind::SubQuery) {
                out.append(v->statement());
            } else if (inParens) {
                // A list value gives its items, and a scalar is split at commas, so "a, b" becomes
                // two values; an empty result is an error rather than "()".
                QVariantList items = v->items();
                if (v->kind() == ConditionValue::Kind::Scalar) {
                    // A typed list "a, b" is split into values, never read as SQL.
                    QStringList parts;
                    SplitCommaList(v->scalar().toString(), parts);
                    for (const QString &p : parts)
                        items << p;
                }
                if (items.isEmpty())
                    return invalid(QStringLiteral("The list of value @%1 is empty").arg(digit), tmpl);
                for (int k = 0; k < items.size(); ++k) {
                    if (k > 0)
                        out.text += QStringLiteral(", ");
                    out.appendValue(items.at(k));
                }
            } else {
                // Outside parentheses only a single number is accepted: "12,5" becomes 12.5, while
                // "abc" answers an error naming the value.
                if (v->kind() != ConditionValue::Kind::Scalar)
                    return invalid(QStringLiteral("Value @%1 must be a single value").arg(digit), tmpl);
                QVariant number;
                if (!toNumber(v->scalar(), number))
                    return invalid(QStringLiteral("Value @%1 is not a number: %2").arg(digit).arg(v->scalar().toString()),
                                   tmpl);
                out.appendValue(number);
            }
            i += 2;
            continue;
        }
        out.text += ch;
        ++i;
    }
    return out;
}

} // namespace data
