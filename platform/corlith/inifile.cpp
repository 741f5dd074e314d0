/*
 * Parses settings-style files into a document of sections and entries that keeps the raw bytes and
 * line end of every unedited line, so saving writes those lines back byte for byte. Edited and new
 * lines are encoded again with the document's codec. parse splits the bytes into lines and sorts
 * each into a section header, blank, comment, data or other line; lines before the first header
 * form a preamble. Sections and documents keep case-folded indexes that point to the first entry
 * or section of each name. load caps the file size and gives a document even on failure; save
 * writes the output of serialize through a save file.
 */
#include "platform/corlith/inifile.h"

#include <QFile>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcCorlithSetup, "corlith.setup")

namespace corlith {
namespace {

// Index keys and lookups are both folded, so lookups ignore letter case.
QString fold(const QString &name) { return name.toCaseFolded(); }

// A trimmed line starting with one of these is a comment, so a line such as "-x=1" is never read
// as data.
bool isCommentStart(QChar c)
{
    return c == u';' || c == u'#' || c == u'-' || c == u'/';
}

} // namespace

// Finds only the first Data entry of a name, because the index keeps the first; null when none.
IniEntry *IniSection::find(const QString &key) const
{
    return m_index.value(fold(key.trimmed()), nullptr);
}

IniEntry *IniSection::append(const QString &key, const QString &value)
{
    auto entry = std::make_unique<IniEntry>();
    entry->kind = IniLineKind::Data;
    entry->name = key;
    entry->value = value;
    return appendParsed(std::move(entry));
}

// position is the entry's place in file order. The index is first-wins, so a later duplicate key
// is written out but never found by find.
IniEntry *IniSection::appendParsed(std::unique_ptr<IniEntry> entry)
{
    IniEntry *e = entry.get();
    e->position = qsizetype(m_entries.size());
    m_entries.push_back(std::move(entry));
    if (e->kind == IniLineKind::Data && !e->name.isEmpty()) {
        const QString key = fold(e->name);
        if (!m_index.contains(key))
            m_index.insert(key, e);
    }
    return e;
}

// A rename can change which entry comes first for a name, or turn a comment into data, so the
// whole index is built again. Clearing original makes serialize write the line from name and value
// instead of its raw bytes.
void IniSection::rename(IniEntry *entry, const QString &name)
{
    entry->name = name;
    entry->original = false;
    if (entry->kind != IniLineKind::Data)
        entry->kind = IniLineKind::Data;
    reindex();
}

// Clearing original makes save write this line again as name=value in the document's codec.
void IniSection::setValue(IniEntry *entry, const QString &value)
{
    entry->value = value;
    entry->original = false;
    entry->kind = IniLineKind::Data;
}

void IniSection::reindex()
{
    m_index.clear();
    for (const auto &e : m_entries) {
        if (e->kind == IniLineKind::Data && !e->name.isEmpty()) {
            const QString key = fold(e->name);
            if (!m_index.contains(key))
                m_index.insert(key, e.get());
        }
    }
}

IniDocument::IniDocument(TextCodec codec, QString origin)
    : m_codec(std::move(codec)), m_origin(std::move(origin))
{
}

IniDocument::~IniDocument() = default;

// Reference counted: the document deletes itself when its count reaches zero, so no holder may use
// it after its own release.
void IniDocument::release()
{
    if (--m_refs == 0)
        delete this;
}

IniSection *IniDocument::section(const QString &name) const
{
    return m_index.value(fold(name.trimmed()), nullptr);
}

// A section with a repeated name is still appended and saved, but section() answers only the
// first.
IniSection *IniDocument::appendSection(const QString &name)
{
    m_sections.push_back(std::make_unique<IniSection>(name));
    IniSection *s = m_sections.back().get();
    const QString key = fold(name);
    if (!m_index.contains(key))
        m_index.insert(key, s);
    return s;
}

void IniDocument::warn(int line, const QString &message)
{
    const QString text = QStringLiteral("%1:%2: %3")
                             .arg(m_origin.isEmpty() ? QStringLiteral("<settings>") : m_origin)
                             .arg(line)
                             .arg(message);
    m_warnings.append(text);
    qCWarning(lcCorlithSetup).noquote() << text;
}

IniDocument *IniDocument::parse(QByteArrayView bytes, const TextCodec &codec, const QString &origin)
{
    auto *doc = new IniDocument(codec, origin);
    IniSection *current = nullptr;
    bool lineEndChosen = false;
    int badBytesLine = 0;
    qsizetype pos = 0;
    int lineNo = 0;
    while (pos < bytes.size()) {
        ++lineNo;
        qsizetype nl = bytes.indexOf('\n', pos);
        qsizetype end = nl < 0 ? bytes.size() : nl;
        qsizetype contentEnd = end;
        // A trailing '\r' moves into lineEnd, so "a=1\r\n" gives raw "a=1" and lineEnd "\r\n".
        if (contentEnd > pos && bytes[contentEnd - 1] == '\r')
            --contentEnd;
        const QByteArrayView rawLine = bytes.sliced(pos, contentEnd - pos);
        const QByteArray lineEnd = bytes.sliced(contentEnd, (nl < 0 ? bytes.size() : nl + 1) - contentEnd).toByteArray();
        pos = nl < 0 ? bytes.size() : nl + 1;
        // New lines use the first line end that finishes with '\n'; an unterminated last line
        // never sets it.
        if (!lineEndChosen && lineEnd.endsWith('\n')) {
            doc->m_lineEnd = lineEnd;
            lineEndChosen = true;
        }

        bool decodedOk = true;
        const QString text = codec.decode(rawLine, &decodedOk);
        // Only the first line with bad bytes is recorded; it is reported once, after all lines are
        // read.
        if (!decodedOk && badBytesLine == 0)
            badBytesLine = lineNo;
        const QString trimmed = text.trimmed();

        if (trimmed.startsWith(u'[')) {
            const qsizetype close = trimmed.indexOf(u']');
            // "[]" gives close 1 and an empty section name. A "[" line with no ']' falls through,
            // is warned about and is kept as an Other line.
            if (close > 0) {
                current = doc->appendSection(trimmed.mid(1, close - 1).trimmed());
                current->rawHeader = rawLine.toByteArray();
                current->headerLineEnd = lineEnd;
                continue;
            }
            doc->warn(lineNo, QStringLiteral("section header without ']' kept as a plain line"));
        }

        auto entry = std::make_unique<IniEntry>();
        entry->raw = rawLine.toByteArray();
        entry->lineEnd = lineEnd;
        entry->original = true;
        if (trimmed.isEmpty()) {
            entry->kind = IniLineKind::Blank;
        } else if (isCommentStart(trimmed.front())) {
            entry->kind = IniLineKind::Comment;
            entry->name = text;
        } else if (trimmed.startsWith(u'[')) {
            entry->kind = IniLineKind::Other;
            entry->name = text;
        } else if (const qsizetype eq = text.indexOf(u'='); eq >= 0) {
            entry->kind = IniLineKind::Data;
            entry->name = text.left(eq).trimmed();
            entry->value = text.mid(eq + 1);
        } else {
            entry->kind = IniLineKind::Other;
            entry->name = text;
        }
        if (current)
            current->appendParsed(std::move(entry));
        else
            doc->m_preamble.push_back(std::move(entry));
    }
    if (badBytesLine)
        doc->warn(badBytesLine, QStringLiteral("bytes not valid in code page %1")
                                    .arg(QString::fromLatin1(codec.name())));
    return doc;
}

IniDocument *IniDocument::load(const QString &path, const TextCodec &codec, QString *error)
{
    // On failure an empty document is still returned, with path as its origin, and *error holds
    // the reason.
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        qCWarning(lcCorlithSetup).noquote() << why;
        return new IniDocument(codec, path);
    };
    if (error)
        error->clear();
    QFile file(path);
    if (!file.exists())
        return fail(QStringLiteral("%1: file not found").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: cannot read: %2").arg(path, file.errorString()));
    // The size is checked again after reading kMaxFileSize + 1 bytes, because the file can grow
    // after the first check.
    if (file.size() > kMaxFileSize)
        return fail(QStringLiteral("%1: file too large (%2 bytes)").arg(path).arg(file.size()));
    const QByteArray bytes = file.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize)
        return fail(QStringLiteral("%1: file too large").arg(path));
    return parse(bytes, codec, path);
}

QByteArray IniDocument::serialize(bool *encodedOk) const
{
    bool ok = true;
    QByteArray out;
    // A line whose end is not a line feed (the unterminated last line) gets one when
    // another line follows it, so that the two never merge.
    bool open = false;
    // Example: an unterminated line "a=1" followed by a new entry gives "a=1" + m_lineEnd + "b=2"
    // + m_lineEnd.
    auto writeLine = [&](const QByteArray &bytes, const QByteArray &lineEnd) {
        if (open)
            out += m_lineEnd;
        out += bytes;
        out += lineEnd;
        open = !lineEnd.endsWith('\n');
    };
    auto writeEntry = [&](const IniEntry &e) {
        // Unedited entries are copied byte for byte, whatever the codec.
        if (e.original) {
            writeLine(e.raw, e.lineEnd);
            return;
        }
        bool lineOk = true;
        const QString text = e.kind == IniLineKind::Data ? e.name + u'=' + e.value : e.name;
        writeLine(m_codec.encode(text, &lineOk), m_lineEnd);
        ok = ok && lineOk;
    };
    for (const auto &e : m_preamble)
        writeEntry(*e);
    for (const auto &s : m_sections) {
        // A section from appendSection has no raw header, so its header is encoded from its name.
        if (!s->rawHeader.isEmpty()) {
            writeLine(s->rawHeader, s->headerLineEnd);
        } else {
            bool lineOk = true;
            writeLine(m_codec.encode(u'[' + s->name() + u']', &lineOk), m_lineEnd);
            ok = ok && lineOk;
        }
        for (const auto &e : s->entries())
            writeEntry(*e);
    }
    if (encodedOk)
        *encodedOk = ok;
    return out;
}

// QSaveFile replaces the file only after a full write and commit, so a failed save leaves the old
// file whole. Characters the codec cannot encode are only logged and do not make the save fail.
bool IniDocument::save(const QString &path, QString *error) const
{
    bool encodedOk = true;
    const QByteArray bytes = serialize(&encodedOk);
    if (!encodedOk)
        qCWarning(lcCorlithSetup).noquote()
            << path << ": some characters have no byte in code page" << m_codec.name() << "and were written as '?'";
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const QString why = QStringLiteral("%1: cannot write: %2").arg(path, file.errorString());
        if (error)
            *error = why;
        qCWarning(lcCorlithSetup).noquote() << why;
        return false;
    }
    return true;
}

} // namespace corlith
