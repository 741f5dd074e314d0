#include "testsupport/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

QString sourcePath(const QString &relative)
{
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
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

} // namespace testsupport
