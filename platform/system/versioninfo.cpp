#include "platform/system/versioninfo.h"

#include "platform/system/pranzel_version.h"

#include <QFile>
#include <QSysInfo>

QStringList VersionKeys()
{
    return {QStringLiteral("CompanyName"),     QStringLiteral("FileDescription"),
            QStringLiteral("FileVersion"),     QStringLiteral("InternalName"),
            QStringLiteral("LegalCopyright"),  QStringLiteral("OriginalFilename"),
            QStringLiteral("ProductName"),     QStringLiteral("ProductVersion")};
}

void GetVersionInfo(const QString &file, QStringList &list)
{
    list.clear();
    QFile info(file + QStringLiteral(".version"));
    if (!info.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QStringList keys = VersionKeys();
    // One empty slot per key, so a file that opens always yields eight entries, with an empty one
    // wherever the key is absent.
    QStringList values(keys.size());
    // One "key=value" per line, UTF-8; the first line of a key counts.
    QList<bool> seen(keys.size(), false);
    while (!info.atEnd()) {
        // Reads at most 64 KiB per line; the rest of a longer line comes back on the next read and
        // is parsed as a line of its own.
        const QString line = QString::fromUtf8(info.readLine(64 * 1024)).trimmed();
        const qsizetype eq = line.indexOf(u'=');
        // Skips lines with no '=' and lines starting with '=', which name no key, e.g. "noise" or
        // "=x".
        if (eq <= 0)
            continue;
        const qsizetype k = keys.indexOf(line.left(eq).trimmed());
        if (k >= 0 && !seen[k]) {
            // The value is everything after the first '=', so "A=b=c" gives "b=c", then cut to 255
            // characters.
            values[k] = line.mid(eq + 1).left(255);
            seen[k] = true;
        }
    }
    list = values;
}

QString GetVersionInfoItem(const QString &file, int i)
{
    QStringList list;
    GetVersionInfo(file, list);
    return i >= 0 && i < list.size() ? list[i] : QString();
}

QString BuildVersion()
{
    return QStringLiteral(PRANZEL_VERSION);
}

QString GetComputerNameStr()
{
    return QSysInfo::machineHostName().left(1023);
}
