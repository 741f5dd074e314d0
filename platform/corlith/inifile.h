#pragma once
// Our own parser of settings and language files: "[Section]" and "key=value" lines
// kept in file order, so that a rewrite keeps every line it did not change byte for
// byte (comments, blank lines, odd lines, line ends).
#include "platform/corlith/textcodec.h"

#include "platform/corlith/corlith_api.h"

#include <QByteArray>
#include <QHash>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcCorlithSetup)

namespace corlith {

/// What a line of the file is.
enum class IniLineKind {
    Blank,    ///< empty or blanks only
    Comment,  ///< begins with ';', '#', '-' or '/': kept as an entry named by the whole line
    Data,     ///< key=value
    Other,    ///< anything else (a line without '=', a header without ']'): kept, never found
};

/// One line inside a section (or before the first section).
struct IniEntry {
    IniLineKind kind = IniLineKind::Data;
    QString name;       ///< key, trimmed of blanks; the whole line for comments and other lines
    QString value;      ///< raw text after the first '=' (trailing blanks count)
    QByteArray raw;     ///< the line as read, without its line end; empty once changed
    QByteArray lineEnd; ///< the line end as read ("" or a lone "\r" on an unterminated last line)
    bool original = false; ///< raw still holds the line (nothing changed)
    qsizetype position = 0; ///< index in its section's entries
};

/// A "[Section]" and its lines in file order.
class CORLITH_EXPORT IniSection {
public:
    explicit IniSection(QString name) : m_name(std::move(name)) {}

    const QString &name() const { return m_name; }
    const std::vector<std::unique_ptr<IniEntry>> &entries() const { return m_entries; }

    /// The first data entry of that key (ignoring case), or nullptr.
    IniEntry *find(const QString &key) const;
    /// Appends a data entry (a new line written at the end of the section).
    IniEntry *append(const QString &key, const QString &value);
    /// Appends a line read from the file.
    IniEntry *appendParsed(std::unique_ptr<IniEntry> entry);
    /// Renames an entry, keeping the key index right.
    void rename(IniEntry *entry, const QString &name);
    /// Changes a value; the line is written anew on the next save.
    static void setValue(IniEntry *entry, const QString &value);

    QByteArray rawHeader;     ///< the header line as read; empty for a new section
    QByteArray headerLineEnd; ///< its line end

private:
    void reindex();

    QString m_name;
    std::vector<std::unique_ptr<IniEntry>> m_entries;
    QHash<QString, IniEntry *> m_index;  // case-folded key -> first data entry
};

/// A parsed file: its sections in file order. Shared by reference count, so that a
/// reader who holds a document keeps it alive while Corlith reads another file.
class CORLITH_EXPORT IniDocument {
public:
    /// Largest file we read; larger ones are refused with a message.
    static constexpr qsizetype kMaxFileSize = 64 * 1024 * 1024;

    explicit IniDocument(TextCodec codec = TextCodec(), QString origin = {});

    /// Parses bytes; bad lines are kept and reported in warnings(), never fatal.
    static IniDocument *parse(QByteArrayView bytes, const TextCodec &codec, const QString &origin);
    /// Reads and parses a file. A missing, unreadable or oversized file gives an empty
    /// document with the reason in *error (left empty when the file was read).
    static IniDocument *load(const QString &path, const TextCodec &codec, QString *error = nullptr);

    void retain() { ++m_refs; }
    /// Drops one reference; the last one deletes the document.
    void release();

    /// The file this document was read from (where a save without a name goes).
    const QString &origin() const { return m_origin; }
    void setOrigin(const QString &path) { m_origin = path; }
    const TextCodec &codec() const { return m_codec; }

    const std::vector<std::unique_ptr<IniSection>> &sections() const { return m_sections; }
    /// The first section of that name (ignoring case), or nullptr.
    IniSection *section(const QString &name) const;
    /// Appends a new section at the end of the file.
    IniSection *appendSection(const QString &name);

    /// Problems met while reading ("line 12: ..."), also logged.
    const QStringList &warnings() const { return m_warnings; }

    /// The file content: unchanged lines as read, changed and new lines encoded anew.
    QByteArray serialize(bool *encodedOk = nullptr) const;
    /// Writes to a temporary file in the same folder and renames it over path, so a
    /// failed write leaves the old file whole. Returns false with *error on failure.
    bool save(const QString &path, QString *error = nullptr) const;

private:
    ~IniDocument();
    void warn(int line, const QString &message);

    std::atomic<int> m_refs{1};
    TextCodec m_codec;
    QString m_origin;
    QByteArray m_lineEnd = QByteArrayLiteral("\r\n");
    std::vector<std::unique_ptr<IniEntry>> m_preamble;  // lines before the first section
    std::vector<std::unique_ptr<IniSection>> m_sections;
    QHash<QString, IniSection *> m_index;  // case-folded name -> first section
    QStringList m_warnings;
};

/// Holds one reference to a document.
class CORLITH_EXPORT IniDocumentRef {
public:
    IniDocumentRef() = default;
    /// Takes over a reference the caller already holds.
    explicit IniDocumentRef(IniDocument *adopt) : m_doc(adopt) {}
    IniDocumentRef(const IniDocumentRef &o) : m_doc(o.m_doc) { if (m_doc) m_doc->retain(); }
    IniDocumentRef &operator=(IniDocumentRef o) { std::swap(m_doc, o.m_doc); return *this; }
    ~IniDocumentRef() { if (m_doc) m_doc->release(); }
    IniDocument *get() const { return m_doc; }
    IniDocument *operator->() const { return m_doc; }
    explicit operator bool() const { return m_doc != nullptr; }
    /// A new reference for a caller of the C interface.
    IniDocument *share() const { if (m_doc) m_doc->retain(); return m_doc; }

private:
    IniDocument *m_doc = nullptr;
};

} // namespace corlith
