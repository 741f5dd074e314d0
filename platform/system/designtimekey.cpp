/*
 * Keeps the design-time settings in one INI file, which the constructor creates holding an empty
 * [DesignTime] group when it is absent. value and setValue read and write keys under that group.
 * Each call opens its own QSettings on the stored path, so only the path and the open flag persist
 * between calls.
 */
#include "platform/system/designtimekey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace sys {

namespace {

const QString group = QStringLiteral("DesignTime");

} // namespace

DesignTimeKey::DesignTimeKey()
    : DesignTimeKey(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                    + QStringLiteral("/Velmora/Development/DesignTime.ini"))
{
}

DesignTimeKey::DesignTimeKey(const QString &path) : m_path(path)
{
    // The branch is made when missing, as opening the key creates it.
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("[DesignTime]\n");
    }
    // Reflects whether a file is there after the attempt, so when the folder or file could not be
    // made, value() gives empty for every name.
    m_open = QFileInfo(path).isFile();
}

QString DesignTimeKey::value(const QString &name) const
{
    if (!m_open)
        return QString();
    QSettings s(m_path, QSettings::IniFormat);
    // Keys live under the group, e.g. name "Path" reads "DesignTime/Path", which is key Path in
    // [DesignTime].
    return s.value(group + u'/' + name).toString();
}

void DesignTimeKey::setValue(const QString &name, const QString &value)
{
    QSettings s(m_path, QSettings::IniFormat);
    s.setValue(group + u'/' + name, value);
}

} // namespace sys
