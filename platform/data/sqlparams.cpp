/*
 * Turns SQL text with ":NAME" parameters into text with "?" placeholders, keeping one entry per
 * distinct name and, separately, the parameter index of each placeholder in text order. parse
 * walks the text once and copies quoted strings, bracketed names and comments unchanged, so a
 * colon inside them never makes a parameter. positionalValues then maps each placeholder through
 * that order to its value, so a name used twice is bound twice. Every lookup by name ignores case.
 */
#include "platform/data/sqlparams.h"

#include "platform/data/databaseerror.h"

#include <QSqlQuery>

namespace data {

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Index just past the quoted run starting at i (doubled closers stay inside).
qsizetype skipQuoted(const QString &t, qsizetype i, QChar close)
{
    // Starts just past the opener. A doubled quote stays inside: "'it''s'" scanned from 0 skips
    // the pair at 3 and returns 7. A doubled "]" is not an escape, so the first "]" closes. An
    // unclosed run reaches the end of the text.
    for (++i; i < t.size(); ++i) {
        if (t[i] == close) {
            if (i + 1 < t.size() && t[i + 1] == close && close != u']')
                ++i;
            else
                return i + 1;
        }
    }
    return t.size();
}

} // namespace

void SqlParams::parse(const QString &text)
{
    // Old values are moved aside so that names surviving into the new text keep them.
    std::vector<SqlParam> old = std::move(m_params);
    m_params.clear();
    m_order.clear();
    m_positional.clear();
    // The output is never longer than the input, because "::" shrinks to ":" and a name shrinks to
    // "?".
    m_positional.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        qsizetype end = i + 1;
        if (c == u'\'' || c == u'"') {
            end = skipQuoted(text, i, c);
        } else if (c == u'[') {
            end = skipQuoted(text, i, u']');
        } else if (c == u'-' && i + 1 < text.size() && text[i + 1] == u'-') {
            end = text.indexOf(u'\n', i);
            end = end < 0 ? text.size() : end;
        } else if (c == u'/' && i + 1 < text.size() && text[i + 1] == u'*') {
            end = text.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? text.size() : end + 2;
        } else if (c == u':' && i + 1 < text.size() && text[i + 1] == u':') {
            // Both colons are consumed, so "x::int" gives "x:int" and "int" is not read as a name.
            m_positional += u':';
            i += 2;
            continue;
        } else if (c == u':' && i + 1 < text.size() && isNameStart(text[i + 1])) {
            end = i + 1;
            while (end < text.size() && isNameChar(text[end]))
                ++end;
            const QString name = text.mid(i + 1, end - i - 1);
            int index = -1;
            for (size_t p = 0; p < m_params.size(); ++p) {
                if (m_params[p].name.compare(name, Qt::CaseInsensitive) == 0)
                    index = static_cast<int>(p);
            }
            // A new name takes the value of a same-named old parameter, else it stays Empty
            // (unassigned).
            if (index < 0) {
                SqlParam param{name, Variant()};
                for (const SqlParam &o : old) {
                    if (o.name.compare(name, Qt::CaseInsensitive) == 0)
                        param.value = o.value;
                }
                index = static_cast<int>(m_params.size());
                m_params.push_back(std::move(param));
            }
            // With "a = :ID OR b = :id" there is one parameter, ID, and the order is [0, 0].
            m_order.push_back(index);
            m_positional += u'?';
            i = end;
            continue;
        }
        m_positional += QStringView(text).mid(i, end - i);
        i = end;
    }
}

SqlParam *SqlParams::find(const QString &name)
{
    for (SqlParam &p : m_params) {
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

const SqlParam *SqlParams::find(const QString &name) const
{
    return const_cast<SqlParams *>(this)->find(name);
}

SqlParam &SqlParams::byName(const QString &name)
{
    SqlParam *p = find(name);
    if (!p)
        throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
    return *p;
}

bool SqlParams::allAssigned() const
{
    return std::all_of(m_params.begin(), m_params.end(), [](const SqlParam &p) { return p.isAssigned(); });
}

void SqlParams::assignValues(const SqlParams &other)
{
    for (SqlParam &p : m_params) {
        if (const SqlParam *o = other.find(p.name))
            p.value = o->value;
    }
}

void SqlParams::bindTo(QSqlQuery &query) const
{
    for (const QVariant &v : positionalValues())
        query.addBindValue(v);
}

QVariantList SqlParams::positionalValues() const
{
    QVariantList out;
    out.reserve(qsizetype(m_order.size()));
    for (int index : m_order) {
        const Variant &v = m_params[static_cast<size_t>(index)].value;
        out << (v.isNullOrEmpty() ? QVariant() : v.toQVariant());
    }
    return out;
}

} // namespace data
