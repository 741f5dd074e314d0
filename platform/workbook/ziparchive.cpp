/*
 * Opens a zip package held in memory with libzip and reads its entries by name. open wraps the
 * byte buffer in a read-only zip source and opens it; the ZipArchive then keeps the QByteArray,
 * because the source was made with freep 0 and only points into that buffer. Entries are found
 * ignoring case. openStream hands out a Stream that owns the zip_file_t and closes it when
 * destroyed.
 */
#include "platform/workbook/ziparchive.h"

#include <zip.h>

namespace workbook {

namespace {
sys::Error zipError(const QString &what, zip_error_t *error)
{
    // The libzip text for the error becomes the detail of a BadFormat error.
    return sys::makeError(sys::ErrorCode::BadFormat, what, QString::fromUtf8(zip_error_strerror(error)));
}
} // namespace

sys::Result<std::unique_ptr<ZipArchive>> ZipArchive::open(const QByteArray &bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source) {
        sys::Error result = zipError(QStringLiteral("The file is no zip package"), &error);
        // The error is released only after its message has been copied into the result, since the
        // message belongs to the error.
        zip_error_fini(&error);
        return result;
    }
    zip_t *archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive) {
        // A source that zip_open_from_source refused still belongs to the caller, so it is freed
        // here. After a successful open, the archive owns it.
        zip_source_free(source);
        sys::Error result = zipError(QStringLiteral("The file is no zip package"), &error);
        zip_error_fini(&error);
        return result;
    }
    zip_error_fini(&error);
    return std::unique_ptr<ZipArchive>(new ZipArchive(archive, bytes));
}

ZipArchive::~ZipArchive()
{
    // zip_discard closes the archive without writing anything, together with the source it owns.
    zip_discard(m_archive);
}

bool ZipArchive::contains(const char *name) const
{
    // ZIP_FL_NOCASE lets "xl/Workbook.xml" find "xl/workbook.xml". Any index of 0 or more means
    // the entry exists.
    return zip_name_locate(m_archive, name, ZIP_FL_NOCASE) >= 0;
}

sys::Result<std::unique_ptr<ZipArchive::Stream>> ZipArchive::openStream(const char *name) const
{
    const zip_int64_t index = zip_name_locate(m_archive, name, ZIP_FL_NOCASE);
    if (index < 0)
        return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("A part of the package is missing"),
                              QString::fromUtf8(name));
    zip_file_t *file = zip_fopen_index(m_archive, zip_uint64_t(index), 0);
    if (!file)
        return sys::makeError(sys::ErrorCode::BadFormat, QStringLiteral("A part of the package cannot be opened"),
                              QString::fromUtf8(name) + QStringLiteral(": ")
                                  + QString::fromUtf8(zip_strerror(m_archive)));
    return std::make_unique<Stream>(file);
}

ZipArchive::Stream::~Stream()
{
    zip_fclose(m_file);
}

int ZipArchive::Stream::read(char *buffer, int size)
{
    const zip_int64_t n = zip_fread(m_file, buffer, zip_uint64_t(size));
    // Any negative libzip result turns into -1. Otherwise the count is at most size, so it fits in
    // an int.
    return n < 0 ? -1 : int(n);
}

} // namespace workbook
