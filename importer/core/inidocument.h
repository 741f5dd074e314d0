#pragma once
// Our INI engine: the semantics of the platform's profile-string functions that the
// profile-file routines rely on, over a document kept line by line so that a write
// changes only the lines it concerns.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace gridwell {

/// An INI text. Names compare case-insensitively; of repeated sections and keys the
/// first wins; blanks around names and values are dropped; a NUL ends a line's
/// content; lines starting with ";" and lines without "=" are kept but carry no entry.
class IniDocument {
public:
    /// Parses Windows-1252 bytes; any bytes are accepted.
    static IniDocument fromBytes(const QByteArray &bytes);
    /// The document as Windows-1252 bytes, untouched lines as they were read.
    QByteArray toBytes() const;

    /// Section names in file order, repeats included.
    QStringList sectionNames() const;
    /// Key names of the first section of that name, in file order, repeats included.
    QStringList keyNames(const QString &section) const;
    /// The value of the first occurrence of key in the first section of that name.
    std::optional<QString> value(const QString &section, const QString &key) const;

    /// Writes key=value (creating the section at the end when missing).
    void setValue(const QString &section, const QString &key, const QString &value);
    /// Removes the first occurrence of key from the first section of that name.
    void removeKey(const QString &section, const QString &key);
    /// Removes the first section of that name with all its lines.
    void removeSection(const QString &section);

private:
    struct Line {
        QString text;
        QByteArray eol;
    };
    struct Entry {
        QString key;
        QString value;
        int line = 0;
    };
    struct Section {
        QString name;
        int header = 0;
        int end = 0; // one past the section's last line
        QList<Entry> entries;
    };

    void reindex();
    const Section *findSection(const QString &name) const;
    QByteArray newLineEnding() const;

    QList<Line> m_lines;
    QList<Section> m_sections;
};

} // namespace gridwell
