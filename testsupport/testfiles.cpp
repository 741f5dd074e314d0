/*
 * Helpers for tests that locate files in the source tree, read and write whole files, and capture
 * a command-line tool's output. Each function stands alone and keeps no shared state.
 */
#include "testsupport/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace testsupport {

QString sourcePath(const QString &relative)
{
    // An empty or unset environment variable falls back to the default path built into the
    // program.
    QString top = qEnvironmentVariable("PRANZEL_SOURCE_DIR");
    if (top.isEmpty())
        top = QStringLiteral(PRANZEL_SOURCE_DIR_DEFAULT);
    return QDir(top).filePath(relative);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    // The result of mkpath is ignored, so a folder that cannot be created shows up as a failed
    // open.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A partial write counts as failure.
    return file.write(bytes) == bytes.size();
}

QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // On timeout or failure, whatever output arrived is still returned, and the exit code is not
    // checked.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace testsupport
