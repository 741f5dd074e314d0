#pragma once
// A settings folder in a temporary folder: "velmora.ini", a language folder, and the
// support library and the settings folder pointed at it. Resets the language state and
// the command line on both ends.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace basetest {

class SettingsFolder {
public:
    SettingsFolder();
    ~SettingsFolder();
    SettingsFolder(const SettingsFolder &) = delete;
    SettingsFolder &operator=(const SettingsFolder &) = delete;

    /// Full path of a file in the folder.
    QString path(const QString &name) const;
    /// Writes a file of the folder (bytes as given: 8-bit texts).
    void write(const QString &name, const QByteArray &bytes) const;
    /// The file's bytes.
    QByteArray read(const QString &name) const;
    /// Writes "velmora.ini" and makes the support library read it.
    void writeSettings(const QByteArray &bytes) const;
    /// Writes a language file into "Lingue/", makes it the language file and opens it
    /// with LoadLanguage (create = true).
    bool loadLanguage(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
};

/// Sets the host command line for one test: program path, then the switches.
void setSwitches(const QStringList &switches);

} // namespace basetest
