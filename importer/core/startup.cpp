/*
 * Keeps the command line and the program folder in two function-local statics, filled by their
 * setters and read by the rest of the file. A switch value is the text between a literal such as
 * "/EGOSUM=[" and the next "]". StartRoutine first tries the identity switch and then the
 * spreadsheet-status switch. Each writes a 4-byte little-endian number into a file named by the
 * switch value, kept inside the program folder. If neither is written, the ini switch and the
 * presence of a command line decide between the main window and ending. setProgramFolder must run
 * before any answer is written; with an empty folder AnswerFilePath refuses every name.
 */
#include "importer/core/startup.h"

#include "importer/core/settingsstore.h"

#include "platform/text/safesave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace gridwell {

namespace {

// Constructed on first call; CommandLine and setCommandLine share this one string.
QString &commandLineSlot()
{
    static QString text;
    return text;
}

QString &programFolderSlot()
{
    static QString folder;
    return folder;
}

// Turns backslashes into slashes so that "..\x" is seen as a climb by AnswerFilePath and is also
// refused there.
QString nativePath(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// False when the name is refused or the save reports failure; true only once the whole 4-byte
// answer is saved.
bool writeAnswer(const QString &value, qint32 answer)
{
    const QString path = AnswerFilePath(value);
    if (path.isEmpty())
        return false;
    // Replaced whole, so a longer file that was there ends with exactly these bytes and a
    // failed write leaves the earlier answer rather than half of one.
    const qint32 le = qToLittleEndian(answer);
    return text::saveFile(path, QByteArrayView(reinterpret_cast<const char *>(&le), sizeof le)).ok();
}

} // namespace

void setCommandLine(const QString &commandLine)
{
    commandLineSlot() = commandLine;
}

QString CommandLine()
{
    return commandLineSlot().trimmed();
}

void setProgramFolder(const QString &folder)
{
    programFolderSlot() = folder;
}

QString ProgramFolder()
{
    return programFolderSlot();
}

// Example: in "/EGOSUM=[ id.bin ]" the value is "id.bin". "/EGOSUM=[]" gives empty because close
// equals start. A value can never contain "]".
QString SwitchValue(const QString &literal, const QString &commandLine)
{
    if (commandLine.isEmpty())
        return QString();
    const qsizetype found = commandLine.indexOf(literal, 0, Qt::CaseSensitive);
    if (found < 0)
        return QString();
    const qsizetype start = found + literal.size();
    const qsizetype close = commandLine.indexOf(QLatin1Char(']'), start);
    if (close < 0 || close == start)
        return QString();
    return commandLine.mid(start, close - start).trimmed();
}

void ParseSwitches(QString &ini, QString &egosum, QString &excelStatus)
{
    const QString line = CommandLine();
    // A slot holding the marker is skipped entirely, so a caller marks the switches it does not
    // want read.
    if (ini != kNoChangeMarker)
        ini = SwitchValue(kIniSwitch, line);
    if (egosum != kNoChangeMarker)
        egosum = SwitchValue(kIdentitySwitch, line);
    if (excelStatus != kNoChangeMarker)
        excelStatus = SwitchValue(kExcelStatusSwitch, line);
}

qint32 ExcelStatus()
{
    return 1;
}

// Lists the parent folder with the file name as the only name filter. A bare name is looked up
// relative to the current folder, since QFileInfo gives "." as its path.
bool FileExists(const QString &path, int attributes)
{
    const QString trimmed = nativePath(path.trimmed());
    if (trimmed.isEmpty())
        return false;
    const QFileInfo info(trimmed);
    QDir::Filters filters = QDir::Files;
    if (attributes & AttributeHidden)
        filters |= QDir::Hidden;
    if (attributes & AttributeDirectory)
        filters |= QDir::Dirs | QDir::NoDotAndDotDot;
    const QStringList matches = QDir(info.path()).entryList({info.fileName()}, filters);
    return !matches.isEmpty();
}

qint16 FolderState(const QString &path)
{
    const QString trimmed = nativePath(path.trimmed());
    if (trimmed.isEmpty())
        return 0;
    const QFileInfo info(trimmed);
    // The path is missing: a present parent folder gives 0, a missing one gives -1.
    if (!info.exists())
        return QFileInfo(info.absolutePath()).isDir() ? qint16(0) : qint16(-1);
    // A plain file of that name is no folder to save into.
    return info.isDir() ? qint16(1) : qint16(0);
}

QString AnswerFilePath(const QString &value)
{
    const QString name = nativePath(value);
    const QString folder = QDir::cleanPath(ProgramFolder());
    // A name containing ":" is refused, which covers drive forms such as "C:x" that are not
    // absolute.
    if (name.isEmpty() || folder.isEmpty() || QDir::isAbsolutePath(name) || name.contains(QLatin1Char(':')))
        return QString();
    // The trailing "/" in the prefix test matters. With folder "/opt/g", the name "../gx" cleans
    // to "/opt/gx", which starts with "/opt/g" but not with "/opt/g/". The name "." cleans to the
    // folder itself and is refused as well.
    const QString joined = QDir::cleanPath(folder + QLatin1Char('/') + name);
    // The name may not climb out of the program folder.
    if (!joined.startsWith(folder + QLatin1Char('/')))
        return QString();
    return joined;
}

bool WriteExcelStatusFile()
{
    QString ini = kNoChangeMarker;
    QString egosum = kNoChangeMarker;
    // Left empty rather than marked, so ParseSwitches fills this slot only.
    QString status;
    ParseSwitches(ini, egosum, status);
    if (status.isEmpty())
        return false;
    return writeAnswer(status, ExcelStatus());
}

bool WriteIdentityFile()
{
    QString ini = kNoChangeMarker;
    QString egosum;
    QString status = kNoChangeMarker;
    ParseSwitches(ini, egosum, status);
    if (egosum.isEmpty())
        return false;
    return writeAnswer(egosum, kIdentityNumber);
}

StartDecision StartRoutine()
{
    // The identity answer wins when both switches are given, and only one file is written.
    if (WriteIdentityFile())
        return StartDecision::AnswerWritten;
    if (WriteExcelStatusFile())
        return StartDecision::AnswerWritten;
    const QString line = CommandLine();
    QString ini;
    QString egosum = kNoChangeMarker;
    QString status = kNoChangeMarker;
    ParseSwitches(ini, egosum, status);
    // Example: "/INI=[a.xni]" opens the window. No command line at all also opens it. "/FOO" alone
    // ends without one.
    if (!ini.isEmpty() || line.isEmpty())
        return StartDecision::ShowMainWindow;
    return StartDecision::EndWithoutWindow;
}

} // namespace gridwell
