#pragma once
// Read access to the parts of a zip package (.xlsx, .ods) held in memory.
#include "platform/system/result.h"

#include <QByteArray>

#include <memory>

struct zip;
struct zip_file;

namespace workbook {

/// An open zip package over a byte buffer it shares; entries are read by name.
class ZipArchive {
public:
    /// Opens the package; an error when the bytes are no zip archive.
    static sys::Result<std::unique_ptr<ZipArchive>> open(const QByteArray &bytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    bool contains(const char *name) const;
    /// Size of the package as a file, in bytes.
    qsizetype size() const { return m_bytes.size(); }

    /// An entry opened for reading in pieces, closed on destruction.
    class Stream {
    public:
        explicit Stream(zip_file *file) : m_file(file) {}
        ~Stream();
        Stream(const Stream &) = delete;
        Stream &operator=(const Stream &) = delete;
        /// Reads up to size bytes; 0 at the end, -1 when the entry is damaged.
        int read(char *buffer, int size);

    private:
        zip_file *m_file;
    };
    /// Opens an entry as a stream; an error when it is missing or cannot be opened.
    sys::Result<std::unique_ptr<Stream>> openStream(const char *name) const;

private:
    ZipArchive(zip *archive, QByteArray bytes) : m_archive(archive), m_bytes(std::move(bytes)) {}
    zip *m_archive;
    QByteArray m_bytes; // keeps the buffer alive under the archive
};

} // namespace workbook
