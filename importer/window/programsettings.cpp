/*
 * Keeps the program's settings in two INI files in the program folder. Gridwell.INI holds up to
 * four recent workbooks, the column mode and the column separator. Criteria.INI holds field
 * mappings: a last-used section, plus one section per sheet key. Every read and write goes through
 * ReadProfileString and WriteProfileEntry, with the file path given on each call. The setters take
 * an optional value, write it first and then read it back, so one call both sets and gets.
 */
#include "importer/window/programsettings.h"

#include "importer/core/profilefile.h"
#include "importer/core/startup.h"

#include "platform/text/codec.h"
#include "platform/text/safesave.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace gridwell {

namespace {

const QString kRecentSection = QStringLiteral("LAST_XLS_FILES");
const QString kGeneralSection = QStringLiteral("GENERAL");
const QString kLastCriteria = QStringLiteral("LAST_CRITERIA_FILE");
const QString kCriteriaKey = QStringLiteral("CRITERIA");

QString inProgramFolder(const QString &name)
{
    return QDir(ProgramFolder()).filePath(name);
}

// The default is empty, so a missing key reads as an empty string; firstSize is passed through and
// the truncation flag is dropped.
QString read(const QString &section, const QString &key, const QString &file, qint32 firstSize)
{
    bool truncated = false;
    return ReadProfileString(section, key, file, QString(), firstSize, truncated);
}

QString recentKey(int n)
{
    return QStringLiteral("LXF_") + QString::number(n);
}

} // namespace

QString ProgramSettingsPath()
{
    return inProgramFolder(QStringLiteral("Gridwell.INI"));
}

QStringList RecentFileSlots()
{
    QStringList entries;
    // Always returns four entries, with empty strings for unused slots.
    for (int n = 1; n <= 4; ++n)
        entries.append(read(kRecentSection, recentKey(n), ProgramSettingsPath(), 4096));
    return entries;
}

void UpdateRecentFiles(const QString &file, bool add)
{
    const QString path = ProgramSettingsPath();
    const QString target = file.toUpper();
    QStringList kept;
    // Keeps up to three other entries and drops the target by case-blind comparison. With slots
    // A,B,C,D, adding C keeps A,B,D and writes C,A,B,D; adding E keeps A,B,C and writes E,A,B,C;
    // removing C writes A,B,D.
    for (int n = 1; n <= 4 && kept.size() < 3; ++n) {
        const QString value = read(kRecentSection, recentKey(n), path, 4096);
        if (!value.isEmpty() && value.toUpper() != target)
            kept.append(value);
    }
    // The section is written with an empty key and value first; if that fails, no slot is
    // rewritten.
    if (!WriteProfileEntry(kRecentSection, QString(), QString(), path))
        return;
    int k = 0;
    if (add && WriteProfileEntry(kRecentSection, recentKey(1), file, path))
        k = 1;
    for (const QString &entry : kept) {
        ++k;
        // A failed write takes back the slot number, so the next entry tries the same slot.
        if (!WriteProfileEntry(kRecentSection, recentKey(k), entry, path))
            --k;
    }
}

QString ColumnMode(const std::optional<QString> &value)
{
    const QString path = ProgramSettingsPath();
    if (value)
        WriteProfileEntry(kGeneralSection, QStringLiteral("COLUMNMODE"), *value, path);
    const QString stored = read(kGeneralSection, QStringLiteral("COLUMNMODE"), path, 512);
    // The column mode reads as "0" when it is absent; the separator has no default.
    return stored.isEmpty() ? QStringLiteral("0") : stored;
}

QString ColumnSeparator(const std::optional<QString> &value)
{
    const QString path = ProgramSettingsPath();
    if (value)
        WriteProfileEntry(kGeneralSection, QStringLiteral("COLUMNSEPARATOR"), *value, path);
    return read(kGeneralSection, QStringLiteral("COLUMNSEPARATOR"), path, 512);
}

QString CriteriaIniPath()
{
    return inProgramFolder(QStringLiteral("Criteria.INI"));
}

bool EnsureCriteriaIni()
{
    const QString path = CriteriaIniPath();
    if (QFile::exists(path))
        return true;
    // A new file holds only the section header, encoded in Cp1252 and ending in CRLF.
    return text::saveFile(path, "[" + text::toCp1252(kLastCriteria) + "]\r\n").ok();
}

// Returns -1 when the file is missing and cannot be created, 0 for an empty mapping, and otherwise
// the number of successful writes: the last-used section, plus the sheet's section when a key is
// given.
int SaveMapping(const QString &mapping, const QString &sheetKey)
{
    if (!QFile::exists(CriteriaIniPath()) && !EnsureCriteriaIni())
        return -1;
    if (mapping.isEmpty())
        return 0;
    int written = WriteProfileEntry(kLastCriteria, kCriteriaKey, mapping, CriteriaIniPath()) ? 1 : 0;
    if (!sheetKey.isEmpty() && WriteProfileEntry(sheetKey, kCriteriaKey, mapping, CriteriaIniPath()))
        ++written;
    return written;
}

QString LoadMapping(const QString &sheetKey)
{
    const QString path = CriteriaIniPath();
    if (!QFile::exists(path) || sheetKey.isEmpty())
        return {};
    QString value = read(sheetKey, kCriteriaKey, path, 2048);
    if (value.isEmpty()) {
        // The same file name in another folder; either separator may end the folder.
        qsizetype p = std::max(sheetKey.lastIndexOf(QLatin1Char('\\')), sheetKey.lastIndexOf(QLatin1Char('/')));
        if (p < 0)
            p = sheetKey.lastIndexOf(QLatin1Char(':'));
        if (p >= 0) {
            const QString name = sheetKey.mid(p) + QLatin1Char(']');
            for (const QString &section : FindMappingSections(name)) {
                value = read(section, kCriteriaKey, path, 2048);
                if (!value.isEmpty())
                    break;
            }
        }
    }
    if (value.isEmpty())
        value = read(kLastCriteria, kCriteriaKey, path, 2048);
    return value;
}

// Reads the file as Cp1252 and compares each upper-cased line, so the text must already be upper
// case. Bracketed lines that contain it give their trimmed section names, in file order.
QStringList FindMappingSections(const QString &text)
{
    QStringList sections;
    if (text.isEmpty())
        return sections;
    QFile file(CriteriaIniPath());
    if (!file.open(QIODevice::ReadOnly))
        return sections;
    while (!file.atEnd()) {
        const QByteArray raw = file.readLine();
        const QString line = text::fromCp1252(raw).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        const QString trimmed = line.trimmed();
        if (line.toUpper().contains(text) && trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')))
            sections.append(trimmed.mid(1, trimmed.size() - 2).trimmed());
    }
    return sections;
}

} // namespace gridwell
