/*
 * Gives each test a throwaway settings folder. The constructor resets the command line to the
 * program path alone and drops any loaded language. It then creates "Lingue", points the support
 * library's ini path and the setup path at the temporary folder, and writes "velmora.ini" with
 * LinguaPath=Lingue. writeSettings replaces that file and makes the support library reread it,
 * while loadLanguage writes a file into "Lingue", sets it as the language file and loads it. The
 * destructor clears the language, the language file, the ini path and the command line before the
 * folder member is removed.
 */
#include "report/base/tests/settingsfixture.h"

#include "report/base/inisetup.h"
#include "report/base/language.h"

#include "platform/corlith/corlith_lang.h"
#include "platform/corlith/corlith_setup.h"
#include "platform/system/commandline.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace basetest {

SettingsFolder::SettingsFolder()
{
    // The command line must still hold the program path, with no switches, so a previous test's
    // switches don't leak in.
    SetHostCommandLine({QStringLiteral("/usr/bin/host")});
    // Freed before anything else, so no language object from an earlier test survives.
    FreeLanguage();
    QDir(m_dir.path()).mkdir(QStringLiteral("Lingue"));
    SetIniPathSETUP(m_dir.path().toUtf8().constData());
    SetSetupPath(m_dir.path());
    writeSettings("[GenGen]\r\nLinguaPath=Lingue\r\n");
}

// The body runs before m_dir is destroyed, so global state pointing into the folder is cleared
// while the folder still exists.
SettingsFolder::~SettingsFolder()
{
    FreeLanguage();
    SetLangFile("");
    SetIniPathSETUP("");
    SetHostCommandLine({});
}

QString SettingsFolder::path(const QString &name) const
{
    return m_dir.filePath(name);
}

void SettingsFolder::write(const QString &name, const QByteArray &bytes) const
{
    QFile f(path(name));
    // A failed or short write aborts the run, so no test proceeds on a partial fixture.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path(name)));
}

QByteArray SettingsFolder::read(const QString &name) const
{
    QFile f(path(name));
    // A missing file reads as an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void SettingsFolder::writeSettings(const QByteArray &bytes) const
{
    write(QStringLiteral("velmora.ini"), bytes);
    // The support library reads the new settings only when told to, hence this call after each
    // write.
    ReadOpzioniSETUP(path(QStringLiteral("velmora.ini")).toUtf8().constData());
}

bool SettingsFolder::loadLanguage(const QString &name, const QByteArray &bytes) const
{
    write(QStringLiteral("Lingue/") + name, bytes);
    SetLangFile(name.toUtf8().constData());
    // The result is LoadLanguage's own, so a refused file (one without sections) gives false.
    return LoadLanguage(name, true);
}

void setSwitches(const QStringList &switches)
{
    // Replaces the whole command line, so switches set by an earlier call don't add up.
    SetHostCommandLine(QStringList{QStringLiteral("/usr/bin/host")} + switches);
}

} // namespace basetest
