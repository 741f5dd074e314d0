#pragma once
// The one way every file the system rewrites is saved: the new content goes to a
// temporary file beside the old one, is written, flushed to the disk and checked, and
// only then renamed over the old file. A failed save leaves the old file byte for byte.
#include "platform/system/result.h"

#include <QByteArrayView>
#include <QString>

#include <sys/types.h>

namespace text {

/// Replaces the file at path (or creates it) with bytes. A symbolic link is followed and
/// its target replaced; an existing file keeps its permissions. On failure nothing
/// changes on disk and the error (WriteFailed) says why in the system's words: message
/// "cannot save /x/a.ini: No space left on device", detail "No space left on device".
sys::Result<void> saveFile(const QString &path, QByteArrayView bytes);

/// The system's write(2), or a stand-in a test puts at this seam to play a full disk.
using WriteFunction = ssize_t (*)(int fd, const void *data, size_t size);

/// Makes every later save write through f; nullptr puts the system's write back.
void setWriteFunctionForTesting(WriteFunction f);

} // namespace text
