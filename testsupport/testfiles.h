#pragma once
// Fixture helpers shared by the tests of every module.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {

/// Absolute path of a file in the source tree, from a path relative to the top folder.
QString sourcePath(const QString &relative);

/// Whole content of a file; empty when it cannot be read.
QByteArray readAll(const QString &path);

/// Writes bytes to a file, creating its folder; returns false on failure.
bool writeAll(const QString &path, const QByteArray &bytes);

/// Runs a command-line tool (waiting at most a minute) and gives its standard output.
QString runTool(const QString &program, const QStringList &arguments);

} // namespace testsupport
