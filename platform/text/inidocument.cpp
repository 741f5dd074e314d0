/*
 * Keeps an INI file as a list of lines, so it can be edited and written back with every untouched
 * line exactly as read. parse splits the bytes at line feeds and decodes each line with the
 * document's Codec. It files each line under the preamble or the latest section header as a blank,
 * comment, data or other line, keeping its raw bytes and line end. Sections and entries are owned
 * through unique_ptr and found by case-folded name in hashes where the first of repeated names
 * wins, so changes to order or names must reindex. serialize writes unchanged lines from their raw
 * bytes, and edited or new lines encoded anew with the document's line end.
 */
#include "platform/text/inidocument.h"

#include "platform/text/logging.h"
#include "platform/text/safesave.h"

#include <QFile>

#include <algorithm>

namespace text {
namespace {

// Case folding lets "Key" and "KEY" match.
QString fold(const QString &name) { return name.toCaseFolded(); }

// Line ends shared between lines: a file has hundreds of thousands of them.
QByteArray lineEndOf(QByteArrayView end)
{
    static const QByteArray crlf = QByteArrayLiteral("\r\n");
    static const QByteArray lf = QByteArrayLiteral("\n");
    static const QByteArray cr = QByteArrayLiteral("\r");
    if (end == crlf)
        return crlf;
    if (end == lf)
        return lf;
    if (end == cr)
        return cr;
    // Any other end, such as the empty end of an unterminated last line, gets its own copy.
    return end.toByteArray();
}

// Removes the one item owned at that address; false when it is not there.
template <typename T>
bool eraseOwned(std::vector<std::unique_ptr<T>> &items, const T *item)
{
    const auto it = std::find_if(items.begin(), items.end(), [item](const auto &p) { return p.get() == item; });
    if (it == items.end())
        return false;
    items.erase(it);
    return true;
}

// Of repeated names the first wins.
template <typename T>
void keepFirst(QHash<QString, T *> &index, const QString &name, T *item)
{
    if (!index.contains(name))
        index.insert(name, item);
}

QString queryName(const IniRules &rules, const QString &name)
{
    // With trimQueries the name passes through rules.trim before folding; otherwise it is folded
    // as given.
    return fold(rules.trimQueries ? rules.trim(name) : name);
}

// A line break inside a name or value written would read back as other lines: a value
// could open a section of its own. It is written as a blank.
QString oneLine(QString text)
{
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

} // namespace

// Each entry is copied into a new allocation, then the index is rebuilt so that it points at the
// copies rather than at other's entries.
IniSection::IniSection(const IniSection &other)
    : rawHeader(other.rawHeader), headerLineEnd(other.headerLineEnd), m_name(other.m_name), m_rules(other.m_rules)
{
    m_entries.reserve(other.m_entries.size());
    for (const auto &e : other.m_entries)
        m_entries.push_back(std::make_unique<IniEntry>(*e));
    reindex();
}

IniEntry *IniSection::find(const QString &key) const
{
    // The key is prepared as a query, folded and trimmed per the rules; a miss gives null.
    return m_index.value(queryName(*m_rules, key), nullptr);
}

IniEntry *IniSection::append(const QString &key, const QString &value)
{
    return insert(qsizetype(m_entries.size()), key, value);
}

IniEntry *IniSection::insert(qsizetype position, const QString &key, const QString &value)
{
    auto entry = std::make_unique<IniEntry>();
    entry->kind = IniLineKind::Data;
    entry->name = oneLine(key);
    entry->value = oneLine(value);
    IniEntry *e = entry.get();
    // A position at or past the end takes appendParsed, which adds one index entry instead of
    // rebuilding the index; a negative position is clamped to 0.
    if (position >= qsizetype(m_entries.size())) {
        appendParsed(std::move(entry));
        return e;
    }
    m_entries.insert(m_entries.begin() + std::max<qsizetype>(0, position), std::move(entry));
    // An insert in the middle shifts later entries, so every position is renumbered and the index
    // rebuilt.
    reindex();
    return e;
}

IniEntry *IniSection::appendParsed(std::unique_ptr<IniEntry> entry)
{
    IniEntry *e = entry.get();
    // position is the entry's index in m_entries; IniDocument::setValue reads it to place new
    // keys.
    e->position = qsizetype(m_entries.size());
    m_entries.push_back(std::move(entry));
    // Only named data lines are indexed; blank, comment and other lines are kept only to be
    // written back.
    if (e->kind == IniLineKind::Data && !e->name.isEmpty())
        keepFirst(m_index, fold(e->name), e);
    return e;
}

void IniSection::remove(const IniEntry *entry)
{
    if (eraseOwned(m_entries, entry))
        reindex();
}

void IniSection::rename(IniEntry *entry, const QString &name)
{
    entry->name = oneLine(name);
    // Not original, so serialize writes name=value anew instead of the raw bytes; the new name can
    // change which of several equal names comes first, hence the reindex.
    entry->original = false;
    entry->kind = IniLineKind::Data;
    reindex();
}

void IniSection::setValue(IniEntry *entry, const QString &value)
{
    entry->value = oneLine(value);
    entry->original = false;
    // Marked not original, so serialize writes the line as name=value with the document's line
    // end.
    entry->kind = IniLineKind::Data;
}

void IniSection::reindex()
{
    m_index.clear();
    for (qsizetype i = 0; i < qsizetype(m_entries.size()); ++i) {
        IniEntry *e = m_entries[size_t(i)].get();
        e->position = i;
        if (e->kind == IniLineKind::Data && !e->name.isEmpty())
            keepFirst(m_index, fold(e->name), e);
    }
}

// rules is held by pointer, so the IniRules object must outlive the document and its sections.
IniDocument::IniDocument(Codec codec, QString origin, const IniRules &rules)
    : m_codec(std::move(codec)), m_origin(std::move(origin)), m_rules(&rules)
{
}

// A deep copy: preamble entries and sections are copied into new allocations, and the section
// index is rebuilt over the copies.
IniDocument::IniDocument(const IniDocument &other)
    : m_codec(other.m_codec), m_origin(other.m_origin), m_rules(other.m_rules), m_lineEnd(other.m_lineEnd),
      m_warnings(other.m_warnings)
{
    for (const auto &e : other.m_preamble)
        m_preamble.push_back(std::make_unique<IniEntry>(*e));
    for (const auto &s : other.m_sections)
        m_sections.push_back(std::make_unique<IniSection>(*s));
    reindex();
}

IniDocument &IniDocument::operator=(const IniDocument &other)
{
    if (this != &other)
        *this = IniDocument(other);
    return *this;
}

IniDocument::~IniDocument() = default;

QString IniDocument::folded(const QString &name) const
{
    return queryName(*m_rules, name);
}

void IniDocument::reindex()
{
    m_index.clear();
    for (const auto &s : m_sections)
        keepFirst(m_index, fold(s->name()), s.get());
}

IniSection *IniDocument::section(const QString &name) const
{
    return m_index.value(folded(name), nullptr);
}

IniSection *IniDocument::appendSection(const QString &rawName)
{
    const QString name = oneLine(rawName);
    m_sections.push_back(std::make_unique<IniSection>(name, *m_rules));
    IniSection *s = m_sections.back().get();
    // Adds to the index without a rebuild; with a repeated name, lookups keep finding the earlier
    // section.
    keepFirst(m_index, fold(name), s);
    return s;
}

void IniDocument::removeSection(const IniSection *section)
{
    if (eraseOwned(m_sections, section))
        reindex();
}

void IniDocument::warn(int line, const QString &message)
{
    const QString where = m_origin.isEmpty() ? QStringLiteral("<settings>") : m_origin;
    // Reads as "origin:line: message", e.g. "a.ini:12: section header without ']' kept as a plain
    // line"; an empty origin shows as <settings>.
    const QString warning = QStringLiteral("%1:%2: %3").arg(where).arg(line).arg(message);
    m_warnings.append(warning);
    // Kept in m_warnings for callers and also logged.
    qCWarning(lcText).noquote() << warning;
}

IniDocument IniDocument::parse(QByteArrayView bytes, const Codec &codec, const QString &origin, const IniRules &rules)
{
    IniDocument doc(codec, origin, rules);
    IniSection *current = nullptr;
    // The document's line end becomes the first one that ends in a line feed; until then it keeps
    // its initial value.
    bool lineEndChosen = false;
    // Only the first line with bytes invalid in the code page is remembered, and it is reported
    // once, after the loop.
    int badBytesLine = 0;
    qsizetype pos = 0;
    int lineNo = 0;
    while (pos < bytes.size()) {
        ++lineNo;
        const qsizetype nl = bytes.indexOf('\n', pos);
        const qsizetype end = nl < 0 ? bytes.size() : nl;
        qsizetype contentEnd = end;
        // A CR just before the LF belongs to the line end, so "a=1\r\n" gives content "a=1" and
        // end "\r\n"; a CR anywhere else stays in the content.
        if (contentEnd > pos && bytes[contentEnd - 1] == '\r')
            --contentEnd;
        const QByteArrayView rawLine = bytes.sliced(pos, contentEnd - pos);
        // The end runs from contentEnd through the LF, and is empty for a last line without an LF.
        const QByteArray lineEnd = lineEndOf(bytes.sliced(contentEnd, (nl < 0 ? bytes.size() : nl + 1) - contentEnd));
        pos = nl < 0 ? bytes.size() : nl + 1;
        if (!lineEndChosen && lineEnd.endsWith('\n')) {
            doc.m_lineEnd = lineEnd;
            lineEndChosen = true;
        }

        bool decodedOk = true;
        const QString decoded = codec.decode(rawLine, &decodedOk);
        if (!decodedOk && badBytesLine == 0)
            badBytesLine = lineNo;
        // Readers of C strings see a line only up to its first NUL.
        const qsizetype nul = rules.nulEndsLine ? decoded.indexOf(QChar(0)) : -1;
        const QString seen = nul < 0 ? decoded : decoded.left(nul);
        const QString trimmed = rules.trim(seen);

        if (trimmed.startsWith(u'[')) {
            // Chooses the last or the first ']': "[a]b]" names "a]b" with headerToLastBracket and
            // "a" without it.
            const qsizetype close = rules.headerToLastBracket ? trimmed.lastIndexOf(u']') : trimmed.indexOf(u']');
            // close > 0 needs a ']' after the '['; without one, openHeaderIsSection takes the rest
            // of the line as the name, e.g. "[abc" names "abc".
            if (close > 0 || rules.openHeaderIsSection) {
                current = doc.appendSection(rules.trim(close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)));
                // The header's raw bytes are kept so that serialize writes it unchanged.
                current->rawHeader = rawLine.toByteArray();
                current->headerLineEnd = lineEnd;
                continue;
            }
            doc.warn(lineNo, QStringLiteral("section header without ']' kept as a plain line"));
        }

        auto entry = std::make_unique<IniEntry>();
        entry->raw = rawLine.toByteArray();
        entry->lineEnd = lineEnd;
        entry->original = true;
        // The order of the tests matters: a comment character wins over '[' and '=', and a '['
        // line that is not a header stays Other even when it holds '='.
        if (trimmed.isEmpty()) {
            entry->kind = IniLineKind::Blank;
        } else if (rules.commentStarts.contains(trimmed.front())) {
            entry->kind = IniLineKind::Comment;
            entry->name = decoded;
        } else if (trimmed.startsWith(u'[')) {
            entry->kind = IniLineKind::Other;
            entry->name = decoded;
        } else if (const qsizetype eq = seen.indexOf(u'='); eq >= 0) {
            entry->kind = IniLineKind::Data;
            entry->name = rules.trim(seen.left(eq));
            entry->value = rules.trimValues ? rules.trim(seen.mid(eq + 1)) : seen.mid(eq + 1);
        } else {
            entry->kind = IniLineKind::Other;
            entry->name = decoded;
        }
        // Lines before the first header go to the preamble, which is not indexed, so value() never
        // finds them.
        if (current)
            current->appendParsed(std::move(entry));
        else
            doc.m_preamble.push_back(std::move(entry));
    }
    if (badBytesLine)
        doc.warn(badBytesLine,
                 QStringLiteral("bytes not valid in code page %1").arg(QString::fromLatin1(codec.name())));
    return doc;
}

sys::Result<IniDocument> IniDocument::load(const QString &path, const Codec &codec, const IniRules &rules)
{
    auto fail = [&](sys::ErrorCode code, const QString &why) -> sys::Result<IniDocument> {
        return sys::makeError(code, QStringLiteral("%1: %2").arg(path, why), path);
    };
    QFile file(path);
    // Checking existence before opening tells NotFound apart from ReadFailed.
    if (!file.exists())
        return fail(sys::ErrorCode::NotFound, QStringLiteral("file not found"));
    if (!file.open(QIODevice::ReadOnly))
        return fail(sys::ErrorCode::ReadFailed, QStringLiteral("cannot read: %1").arg(file.errorString()));
    // The size is checked before reading and again on the bytes read; reading kMaxFileSize + 1
    // bytes catches a file that grew after the first check.
    if (file.size() > kMaxFileSize)
        return fail(sys::ErrorCode::Invalid, QStringLiteral("file too large (%1 bytes)").arg(file.size()));
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize)
        return fail(sys::ErrorCode::Invalid, QStringLiteral("file too large"));
    return parse(bytes, codec, path, rules);
}

QByteArray IniDocument::serialize(bool *encodedOk) const
{
    bool ok = true;
    QByteArray out;
    // A line whose end is not a line feed (the unterminated last line) gets one when
    // another line follows it, so that the two never merge.
    bool open = false;
    auto writeLine = [&](const QByteArray &bytes, const QByteArray &lineEnd) {
        // E.g. a last line "x=1" read without LF and followed by an appended key gets m_lineEnd
        // first, giving "x=1\nkey=v\n" when the line end is LF.
        if (open)
            out += m_lineEnd;
        out += bytes;
        out += lineEnd;
        open = !lineEnd.endsWith('\n');
    };
    auto writeNew = [&](const QString &line) {
        bool lineOk = true;
        // New and edited lines are encoded with the document's codec and end with m_lineEnd; any
        // character the codec lacks clears ok.
        writeLine(m_codec.encode(line, &lineOk), m_lineEnd);
        ok = ok && lineOk;
    };
    auto writeEntry = [&](const IniEntry &e) {
        if (e.original)
            writeLine(e.raw, e.lineEnd);
        else
            writeNew(e.kind == IniLineKind::Data ? e.name + u'=' + e.value : e.name);
    };
    for (const auto &e : m_preamble)
        writeEntry(*e);
    for (const auto &s : m_sections) {
        // A section added by appendSection has no raw header, so its header is written as
        // "[name]".
        if (!s->rawHeader.isEmpty())
            writeLine(s->rawHeader, s->headerLineEnd);
        else
            writeNew(u'[' + s->name() + u']');
        for (const auto &e : s->entries())
            writeEntry(*e);
    }
    if (encodedOk)
        *encodedOk = ok;
    return out;
}

sys::Result<void> IniDocument::save(const QString &path) const
{
    bool encodedOk = true;
    const QByteArray bytes = serialize(&encodedOk);
    // Characters with no byte only raise a warning; the file is still saved.
    if (!encodedOk)
        qCWarning(lcText).noquote() << path << ": some characters have no byte in code page" << m_codec.name()
                                    << "and were written as '?'";
    return saveFile(path, bytes);
}

QStringList IniDocument::sectionNames() const
{
    QStringList names;
    for (const auto &s : m_sections)
        names.append(s->name());
    return names;
}

QStringList IniDocument::keyNames(const QString &sectionName) const
{
    QStringList names;
    if (const IniSection *s = section(sectionName)) {
        // Lists data names in file order with repeats included, although lookups see only the
        // first of each.
        for (const auto &e : s->entries())
            if (e->kind == IniLineKind::Data && !e->name.isEmpty())
                names.append(e->name);
    }
    return names;
}

std::optional<QString> IniDocument::value(const QString &sectionName, const QString &key) const
{
    const IniSection *s = section(sectionName);
    const IniEntry *e = s ? s->find(key) : nullptr;
    if (!e)
        return std::nullopt;
    // A present key with an empty value gives an empty string, whereas a missing key gives
    // nullopt.
    return e->value;
}

void IniDocument::setValue(const QString &rawSection, const QString &rawKey, const QString &rawValue)
{
    // Looked up as it is written.
    const QString sectionName = oneLine(rawSection);
    const QString key = oneLine(rawKey);
    const QString value = oneLine(rawValue);
    // Looked up with the same folding and trimming as any query; if the section is missing, it is
    // appended at the end holding the key.
    IniSection *s = section(sectionName);
    if (!s) {
        appendSection(sectionName)->append(key, value);
        return;
    }
    if (IniEntry *e = s->find(key)) {
        IniSection::setValue(e, value);
        // Renaming to the key as given updates its spelling, e.g. setting "KEY" over a line
        // "key=1" writes "KEY=..."; both calls mark the line to be rewritten.
        s->rename(e, key);
        return;
    }
    // After the section's last key, so blank lines before the next section stay there.
    qsizetype at = 0;
    for (const auto &e : s->entries())
        if (e->kind == IniLineKind::Data && !e->name.isEmpty())
            at = e->position + 1;
    s->insert(at, key, value);
}

void IniDocument::removeKey(const QString &sectionName, const QString &key)
{
    if (IniSection *s = section(sectionName))
        if (const IniEntry *e = s->find(key))
            s->remove(e);
}

void IniDocument::removeSection(const QString &sectionName)
{
    // Only the first section with that name is removed; a later section of the same name then
    // becomes the one found.
    if (const IniSection *s = section(sectionName))
        removeSection(s);
}

} // namespace text
