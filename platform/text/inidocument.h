#pragma once
// The line-preserving INI engine: "[Section]" and "key=value" lines kept in file order,
// so that a rewrite keeps every line it did not change byte for byte (comments, blank
// lines, odd lines, line ends). How lines are read is a matter of IniRules.
#include "platform/system/result.h"
#include "platform/text/codec.h"
#include "platform/text/inirules.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace text {

/// What a line of the file is.
enum class IniLineKind {
    Blank,    ///< empty or blanks only
    Comment,  ///< begins with a comment character: kept as an entry named by the whole line
    Data,     ///< key=value
    Other,    ///< anything else (a line without '=', a header without ']'): kept, never found
};

/// One line inside a section (or before the first section).
struct IniEntry {
    IniLineKind kind = IniLineKind::Data;
    QString name;       ///< key, trimmed of blanks; the whole line for comments and other lines
    QString value;      ///< text after the first '=' (trimmed or raw, as the rules say)
    QByteArray raw;     ///< the line as read, without its line end; unused once changed
    QByteArray lineEnd; ///< the line end as read ("" or a lone "\r" on an unterminated last line)
    bool original = false; ///< raw still holds the line (nothing changed)
    qsizetype position = 0; ///< index in its section's entries
};

/// A "[Section]" and its lines in file order. Entries live as long as their section.
class IniSection {
public:
    IniSection(QString name, const IniRules &rules) : m_name(std::move(name)), m_rules(&rules) {}
    IniSection(const IniSection &other);
    IniSection &operator=(const IniSection &) = delete;

    const QString &name() const { return m_name; }
    const std::vector<std::unique_ptr<IniEntry>> &entries() const { return m_entries; }

    /// The first data entry of that key (ignoring case), or nullptr.
    IniEntry *find(const QString &key) const;
    /// Appends a data entry (a new line written at the end of the section). Here and in
    /// every write below, a line break inside a name or value is written as a blank.
    IniEntry *append(const QString &key, const QString &value);
    /// Inserts a data entry before the entry at position (0 = right after the header).
    IniEntry *insert(qsizetype position, const QString &key, const QString &value);
    /// Appends a line read from the file.
    IniEntry *appendParsed(std::unique_ptr<IniEntry> entry);
    /// Removes one entry (its line disappears on the next save).
    void remove(const IniEntry *entry);
    /// Renames an entry, keeping the key index right.
    void rename(IniEntry *entry, const QString &name);
    /// Changes a value; the line is written anew on the next save.
    static void setValue(IniEntry *entry, const QString &value);

    QByteArray rawHeader;     ///< the header line as read; empty for a new section
    QByteArray headerLineEnd; ///< its line end

private:
    void reindex();

    QString m_name;
    const IniRules *m_rules;
    std::vector<std::unique_ptr<IniEntry>> m_entries;
    QHash<QString, IniEntry *> m_index;  // case-folded key -> first data entry
};

/// A parsed file: its sections in file order. A value type; copies are deep.
class IniDocument {
public:
    /// Largest file load() reads; larger ones are refused with a message.
    static constexpr qsizetype kMaxFileSize = 64 * 1024 * 1024;

    explicit IniDocument(Codec codec = Codec(), QString origin = {}, const IniRules &rules = IniRules::settings());
    IniDocument(const IniDocument &other);
    IniDocument &operator=(const IniDocument &other);
    IniDocument(IniDocument &&) noexcept = default;
    IniDocument &operator=(IniDocument &&) noexcept = default;
    ~IniDocument();

    /// Parses bytes; any bytes are accepted. Bad lines are kept and reported in
    /// warnings(), never fatal.
    static IniDocument parse(QByteArrayView bytes, const Codec &codec, const QString &origin,
                             const IniRules &rules = IniRules::settings());
    /// Reads and parses a file; a missing (NotFound), unreadable (ReadFailed) or
    /// oversized (Invalid) file is an error naming the file.
    static sys::Result<IniDocument> load(const QString &path, const Codec &codec,
                                         const IniRules &rules = IniRules::settings());

    /// The file this document was read from (where a save without a name goes).
    const QString &origin() const { return m_origin; }
    void setOrigin(const QString &path) { m_origin = path; }
    const Codec &codec() const { return m_codec; }
    const IniRules &rules() const { return *m_rules; }

    const std::vector<std::unique_ptr<IniSection>> &sections() const { return m_sections; }
    /// The first section of that name (ignoring case), or nullptr.
    IniSection *section(const QString &name) const;
    /// Appends a new section at the end of the file.
    IniSection *appendSection(const QString &name);
    /// Removes a section with all its lines.
    void removeSection(const IniSection *section);

    /// Problems met while reading ("file:12: ..."), also logged.
    const QStringList &warnings() const { return m_warnings; }

    /// The file content: unchanged lines as read, changed and new lines encoded anew;
    /// *encodedOk is false when some character had no byte in the code page.
    QByteArray serialize(bool *encodedOk = nullptr) const;
    /// Writes the content to path through the safe save.
    sys::Result<void> save(const QString &path) const;

    // The profile operations: names as the file spells them, the first of repeats wins.

    /// Section names in file order, repeats included.
    QStringList sectionNames() const;
    /// Keys of the first section of that name, in file order, repeats included.
    QStringList keyNames(const QString &section) const;
    /// The value of the first occurrence of key in the first section of that name.
    std::optional<QString> value(const QString &section, const QString &key) const;
    /// Writes key=value: over the key's line, else after the section's last key, else
    /// in a new section at the end.
    void setValue(const QString &section, const QString &key, const QString &value);
    /// Removes the first occurrence of key from the first section of that name.
    void removeKey(const QString &section, const QString &key);
    /// Removes the first section of that name with all its lines.
    void removeSection(const QString &section);

private:
    void warn(int line, const QString &message);
    void reindex();
    QString folded(const QString &name) const;

    Codec m_codec;
    QString m_origin;
    const IniRules *m_rules;
    QByteArray m_lineEnd = QByteArrayLiteral("\r\n");
    std::vector<std::unique_ptr<IniEntry>> m_preamble;  // lines before the first section
    std::vector<std::unique_ptr<IniSection>> m_sections;
    QHash<QString, IniSection *> m_index;  // case-folded name -> first section
    QStringList m_warnings;
};

} // namespace text
