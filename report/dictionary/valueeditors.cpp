/*
 * Holds the behaviour of the dictionary's value editors. The text editor keeps at most one of its
 * two case options set. The list editor carries parallel Items and Values lists. The SQL editor
 * fills those lists from the database when it becomes active. SQL text replaces each ":name"
 * outside quotes with the value from a "name=value" parameter line, either inline or as a bound
 * "?" placeholder. Assign copies only from an editor of the same class and ignores any other.
 */
#include "report/dictionary/valueeditors.h"

#include "report/dictionary/structure.h"

void TDSTextEditor::SetAutoUpperCase(bool on)
{
    // Turning one case option on clears the other; turning it off clears only its own bit.
    if (on)
        Options = (Options | AutoUpperCaseBit) & ~AutoLowerCaseBit;
    else
        Options &= ~AutoUpperCaseBit;
}

void TDSTextEditor::SetAutoLowerCase(bool on)
{
    if (on)
        Options = (Options | AutoLowerCaseBit) & ~AutoUpperCaseBit;
    else
        Options &= ~AutoLowerCaseBit;
}

void TDSTextEditor::Assign(const TDSValueEditor &source)
{
    const auto *s = dynamic_cast<const TDSTextEditor *>(&source);
    if (!s)
        return;
    DefaultValue = s->DefaultValue;
    EditMask = s->EditMask;
    Kind = s->Kind;
    ValueType = s->ValueType;
    UseFormattedValue = s->UseFormattedValue;
    // Applying both setters in turn reproduces the source exactly, since the source never holds
    // both bits.
    SetAutoUpperCase(s->AutoUpperCase());
    SetAutoLowerCase(s->AutoLowerCase());
}

void TDSListEditor::Assign(const TDSValueEditor &source)
{
    const auto *s = dynamic_cast<const TDSListEditor *>(&source);
    if (!s)
        return;
    Items = s->Items;
    Values = s->Values;
}

namespace {

bool isNameChar(QChar ch)
{
    return ch.isLetterOrNumber() || ch == u'_';
}

// The name and value of each "name=value" line.
QList<std::pair<QString, QString>> paramPairs(const QStringList &params)
{
    QList<std::pair<QString, QString>> out;
    for (const QString &line : params) {
        const int eq = line.indexOf(u'=');
        // Lines without '=' or starting with it are skipped; the value keeps any later '=', e.g.
        // "id=a=b" gives ("id", "a=b").
        if (eq > 0)
            out.append({line.left(eq), line.mid(eq + 1)});
    }
    return out;
}

// Walks text, handing each ":name" outside quoted literals to take (which answers
// whether it took it); everything else is copied.
template <typename Emit>
QString replaceParams(const QString &text, Emit take)
{
    QString out;
    out.reserve(text.size());
    QChar quote;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // Inside a literal everything is copied until the same quote character closes it, so a '"'
        // inside '...' does not end it.
        if (!quote.isNull()) {
            out += ch;
            if (ch == quote)
                quote = QChar();
            continue;
        }
        if (ch == u'\'' || ch == u'"') {
            quote = ch;
            out += ch;
            continue;
        }
        // A ':' that follows another ':' is not a parameter, so "x::int" is copied unchanged.
        if (ch == u':' && i + 1 < text.size() && isNameChar(text.at(i + 1))
            && (i == 0 || text.at(i - 1) != u':')) {
            int end = i + 1;
            while (end < text.size() && isNameChar(text.at(end)))
                ++end;
            // An unknown name is not taken, and its ':' and name are copied as they stand.
            if (take(text.mid(i + 1, end - i - 1), out)) {
                i = end - 1;
                continue;
            }
        }
        out += ch;
    }
    return out;
}

} // namespace

QString TDSSQLEditor::SQLText() const
{
    const auto pairs = paramPairs(Params);
    return replaceParams(SQL.join(QStringLiteral("\r\n")), [&](const QString &name, QString &out) {
        // The first line with a matching name wins, and its value is inserted as raw text.
        for (const auto &p : pairs)
            if (p.first == name) {
                out += p.second;
                return true;
            }
        return false;
    });
}

data::SqlFragment TDSSQLEditor::SQLStatement() const
{
    const auto pairs = paramPairs(Params);
    data::SqlFragment f;
    f.text = replaceParams(SQL.join(QStringLiteral("\r\n")), [&](const QString &name, QString &out) {
        for (const auto &p : pairs)
            if (p.first == name) {
                out += u'?';
                // Parameters are bound in order of appearance, so a name used twice adds its value
                // twice.
                f.params << p.second;
                return true;
            }
        return false;
    });
    return f;
}

void TDSSQLEditor::SetActive(bool active)
{
    if (active == m_active)
        return;
    if (active) {
        // Activation without an owner or database info throws and leaves m_active false.
        if (!m_owner || !m_owner->DatabaseInfo())
            throw EKDBStructError::CreateFmt(dberr::NoDatabaseInfo);
        // The lists are emptied so that the lookup fills fresh ones.
        Values.clear();
        Items.clear();
        m_owner->DatabaseInfo()->GetLookupValues(SQLStatement(), Values, Items);
    } else {
        Values.clear();
        Items.clear();
    }
    m_active = active;
}

void TDSSQLEditor::Refresh()
{
    // Deactivating first forces a new query, since SetActive(true) on an active editor returns at
    // once.
    SetActive(false);
    SetActive(true);
}

void TDSSQLEditor::Assign(const TDSValueEditor &source)
{
    TDSListEditor::Assign(source);
    const auto *s = dynamic_cast<const TDSSQLEditor *>(&source);
    if (!s)
        return;
    // SQL is copied before SetActive, so an activation queries the source's SQL; if both editors
    // are active, no query runs and the lists come from the base Assign.
    SQL = s->SQL;
    SetActive(s->Active());
    Params = s->Params;
}

void TDSCustomEditor::Assign(const TDSValueEditor &source)
{
    if (const auto *s = dynamic_cast<const TDSCustomEditor *>(&source))
        CustomData = s->CustomData;
}
