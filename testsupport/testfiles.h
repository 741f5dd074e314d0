#pragma once
// Fixture helpers shared by the tests of every module.
#include <QByteArray>
#include <QString>

namespace testsupport {

/// Absolute path of a file in the source tree, from a path relative to the top folder.
QString sourcePath(const QString &relative);

/// Whole content of a file; empty when it cannot be read.
QByteArray readAll(const QString &path);

/// Writes bytes to a file, creating its folder; returns false on failure.
bool writeAll(const QString &path, const QByteArray &bytes);

} // namespace testsupport
