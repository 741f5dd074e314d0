#pragma once
// Reads one named section of an ELF file (a library or program) as data: the file is
// mapped read-only and never loaded, so none of its code runs. Every offset and size the
// file gives is checked against the file before it is used.
#include "platform/system/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace components {

/// The bytes of the section called name in an ELF image (32 or 64 bits, little-endian);
/// an empty array when the image has no such section. Fails with BadFormat when the image
/// is not an ELF file or its section table, names or section lie outside it.
sys::Result<QByteArray> elfSection(QByteArrayView image, const char *name);

/// The same for the file at path. Fails with NotFound when there is no such file,
/// ReadFailed when it cannot be read, and as elfSection otherwise (the path in the detail).
sys::Result<QByteArray> elfSectionOfFile(const QString &path, const char *name);

} // namespace components
