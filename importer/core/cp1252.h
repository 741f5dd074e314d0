#pragma once
// The 8-bit code page of the files Gridwell shares with the product on Windows.
#include <QByteArray>
#include <QString>

namespace gridwell {

/// Decodes Windows-1252 bytes. The five bytes the code page leaves undefined map to
/// the C1 controls of the same value, so decoding and encoding again is lossless.
QString fromCp1252(const QByteArray &bytes);

/// Encodes text as Windows-1252; a character the code page lacks becomes "?".
QByteArray toCp1252(const QString &text);

} // namespace gridwell
