/*
 * Keeps an INI text as a list of lines, each with its decoded text and its own line ending.
 * reindex rebuilds the section and entry index after every change. Lookups go through the index,
 * case-insensitively, and the first match wins. Writes edit, insert or remove lines and then
 * reindex. The line numbers stored in entries are therefore valid only until the next change.
 * toBytes joins each line's text with its stored ending, so lines no write touched keep their
 * endings.
 */
#include "importer/core/inidocument.h"

#include "importer/core/cp1252.h"

namespace gridwell {

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString trimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    // Only spaces and tabs count as blanks; other whitespace stays part of names and values.
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

} // namespace

IniDocument IniDocument::fromBytes(const QByteArray &bytes)
{
    IniDocument doc;
    qsizetype start = 0;
    while (start < bytes.size()) {
        // Lines split on LF, and a CR just before it joins the ending. "a=1\r\nb" gives "a=1" with
        // "\r\n", then "b" with no ending. A final "\n" makes no empty last line.
        qsizetype nl = bytes.indexOf('\n', start);
        Line line;
        if (nl < 0) {
            line.text = fromCp1252(bytes.mid(start));
            start = bytes.size();
        } else {
            qsizetype textEnd = nl;
            if (textEnd > start && bytes[textEnd - 1] == '\r')
                --textEnd;
            line.text = fromCp1252(bytes.mid(start, textEnd - start));
            line.eol = bytes.mid(textEnd, nl + 1 - textEnd);
            start = nl + 1;
        }
        doc.m_lines.append(line);
    }
    doc.reindex();
    return doc;
}

QByteArray IniDocument::toBytes() const
{
    QByteArray out;
    for (const Line &line : m_lines) {
        out += toCp1252(line.text);
        out += line.eol;
    }
    return out;
}

void IniDocument::reindex()
{
    m_sections.clear();
    for (int i = 0; i < m_lines.size(); ++i) {
        // The profile functions read lines as C strings: a NUL ends what they see.
        const QString &raw = m_lines[i].text;
        const qsizetype nul = raw.indexOf(QChar(0));
        const QString text = trimBlanks(nul < 0 ? raw : raw.left(nul));
        if (text.startsWith(QLatin1Char('['))) {
            // A new header closes the previous section at this line.
            if (!m_sections.isEmpty())
                m_sections.last().end = i;
            const qsizetype close = text.indexOf(QLatin1Char(']'));
            Section section;
            // Without "]" the rest of the line is the name; text after "]" is ignored, so "[ Main
            // ] x" names "Main".
            section.name = trimBlanks(close < 0 ? text.mid(1) : text.mid(1, close - 1));
            section.header = i;
            m_sections.append(section);
            continue;
        }
        // Lines before the first header and comment lines carry no entry.
        if (m_sections.isEmpty() || text.startsWith(QLatin1Char(';')))
            continue;
        const qsizetype eq = text.indexOf(QLatin1Char('='));
        // No "=" at all, or nothing before it, makes no entry.
        if (eq <= 0)
            continue;
        const QString key = trimBlanks(text.left(eq));
        if (key.isEmpty())
            continue;
        m_sections.last().entries.append({key, trimBlanks(text.mid(eq + 1)), i});
    }
    // The last section runs to the end of the document.
    if (!m_sections.isEmpty())
        m_sections.last().end = static_cast<int>(m_lines.size());
}

const IniDocument::Section *IniDocument::findSection(const QString &name) const
{
    for (const Section &s : m_sections)
        if (sameName(s.name, name))
            return &s;
    return nullptr;
}

QStringList IniDocument::sectionNames() const
{
    QStringList names;
    for (const Section &s : m_sections)
        names.append(s.name);
    return names;
}

QStringList IniDocument::keyNames(const QString &section) const
{
    QStringList names;
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            names.append(e.key);
    return names;
}

std::optional<QString> IniDocument::value(const QString &section, const QString &key) const
{
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            if (sameName(e.key, key))
                return e.value;
    return std::nullopt;
}

// New lines reuse the first line ending in the file, or CR LF when no line has one.
QByteArray IniDocument::newLineEnding() const
{
    for (const Line &line : m_lines)
        if (!line.eol.isEmpty())
            return line.eol;
    return QByteArrayLiteral("\r\n");
}

void IniDocument::setValue(const QString &rawSection, const QString &rawKey, const QString &rawValue)
{
    // A line break inside a name or value would read back as other entries.
    auto oneLine = [](QString t) { return t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')); };
    const QString section = oneLine(rawSection);
    const QString key = oneLine(rawKey);
    const QByteArray eol = newLineEnding();
    const QString text = key + QLatin1Char('=') + oneLine(rawValue);
    const Section *s = findSection(section);
    if (!s) {
        // The last line may lack an ending; giving it one keeps the new header off that line.
        if (!m_lines.isEmpty() && m_lines.last().eol.isEmpty())
            m_lines.last().eol = eol;
        m_lines.append({QLatin1Char('[') + section + QLatin1Char(']'), eol});
        m_lines.append({text, eol});
        reindex();
        return;
    }
    for (const Entry &e : s->entries) {
        if (sameName(e.key, key)) {
            // The whole line is rewritten, so the old key spelling, blanks and any trailing text
            // are replaced.
            m_lines[e.line].text = text;
            reindex();
            return;
        }
    }
    // After the section's last entry, so blank lines before the next section stay there.
    const int at = s->entries.isEmpty() ? s->header + 1 : s->entries.last().line + 1;
    // The line before may be the file's last, without an ending, and would otherwise join the new
    // entry.
    if (at > 0 && m_lines[at - 1].eol.isEmpty())
        m_lines[at - 1].eol = eol;
    m_lines.insert(at, {text, eol});
    reindex();
}

void IniDocument::removeKey(const QString &section, const QString &key)
{
    const Section *s = findSection(section);
    if (!s)
        return;
    for (const Entry &e : s->entries) {
        if (sameName(e.key, key)) {
            // Only the first occurrence goes; a repeat of the key then becomes the one value
            // returns.
            m_lines.removeAt(e.line);
            reindex();
            return;
        }
    }
}

void IniDocument::removeSection(const QString &section)
{
    const Section *s = findSection(section);
    if (!s)
        return;
    // The header through end is removed, including comments and blank lines up to the next header.
    m_lines.remove(s->header, s->end - s->header);
    reindex();
}

} // namespace gridwell
