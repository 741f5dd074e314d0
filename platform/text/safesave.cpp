/*
 * Saves bytes by writing them to a new temporary file in the target's folder, syncing and closing
 * it, and then renaming it over the target. TemporaryFile owns the descriptor and the path, so
 * every early return closes and removes the temporary file; committed() ends that duty once the
 * rename has succeeded. All writes go through writeAll, which uses the function stored in g_write
 * when a test has set one.
 */
#include "platform/text/safesave.h"

#include "platform/text/logging.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace text {
namespace {

// Null selects ::write; setWriteFunctionForTesting stores into it.
std::atomic<WriteFunction> g_write{nullptr};

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes and removes the temporary file unless the save got as far as the rename.
class TemporaryFile {
public:
    // Runs on every return path of saveFile; after committed() the path is empty, so the renamed
    // file is left alone.
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_path.isEmpty())
            ::unlink(m_path.constData());
    }
    int fd() const { return m_fd; }
    const QByteArray &path() const { return m_path; }

    // O_EXCL with a random name: the file is ours alone; 0666 lets the umask decide.
    int create(const QByteArray &folder, const QByteArray &name)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            // For folder "/x/" and name "a.ini", this tries "/x/.a.ini.<random base-36>.tmp",
            // which sits beside the target so the rename stays within one file system.
            const QByteArray candidate = folder + '.' + name + '.'
                + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
            const int fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                m_fd = fd;
                m_path = candidate;
                return 0;
            }
            // Any error other than a name clash ends the attempts at once; 100 clashes in a row
            // give EEXIST.
            if (errno != EEXIST)
                return errno;
        }
        return EEXIST;
    }
    // Closing reports the last write-back errors some file systems keep until then.
    int close()
    {
        // m_fd is reset before closing, so the destructor never closes the descriptor a second
        // time, even when close fails.
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }
    void committed() { m_path.clear(); }

private:
    int m_fd = -1;
    QByteArray m_path;
};

int writeAll(int fd, QByteArrayView bytes)
{
    const WriteFunction write = g_write.load() ? g_write.load() : &::write;
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        // write may accept fewer bytes than asked, so the loop resumes where it stopped, and it
        // retries after a signal interrupts it (EINTR).
        const ssize_t n = write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;  // a device that takes nothing more is full
        data += n;
        left -= n;
    }
    return 0;
}

} // namespace

void setWriteFunctionForTesting(WriteFunction f)
{
    g_write.store(f);
}

sys::Result<void> saveFile(const QString &path, QByteArrayView bytes)
{
    auto fail = [&](const QString &reason) -> sys::Result<void> {
        const sys::Error error = sys::makeError(sys::ErrorCode::WriteFailed,
                                                QStringLiteral("cannot save %1: %2").arg(path, reason), reason);
        qCWarning(lcText).noquote() << error.message;
        return error;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("no file name"));

    QString target = path;
    const QFileInfo info(path);
    // The link's target is replaced, so the link itself survives; a dangling link has no canonical
    // path, so its stored target is used instead.
    if (info.isSymLink()) {
        const QString canonical = info.canonicalFilePath();
        target = canonical.isEmpty() ? info.symLinkTarget() : canonical;
    }
    const QFileInfo targetInfo(target);
    if (targetInfo.isDir())
        return fail(QStringLiteral("it is a folder"));
    const QByteArray folder = QFile::encodeName(targetInfo.absolutePath()) + '/';
    const QByteArray name = QFile::encodeName(targetInfo.fileName());
    const QByteArray finalPath = folder + name;

    TemporaryFile temp;
    if (const int e = temp.create(folder, name))
        return fail(systemReason(e));
    // When no file exists yet, stat fails and the temporary file keeps the mode the umask gave it.
    struct stat old {};
    if (::stat(finalPath.constData(), &old) == 0 && ::fchmod(temp.fd(), old.st_mode & 07777) != 0)
        return fail(systemReason(errno));
    if (const int e = writeAll(temp.fd(), bytes))
        return fail(systemReason(e));
    // The data reaches the disk before the rename, so the name never points at a file whose
    // content is still unwritten.
    if (::fdatasync(temp.fd()) != 0)
        return fail(systemReason(errno));
    if (const int e = temp.close())
        return fail(systemReason(e));
    // Every failure above returns before this point, and temp's destructor then removes the
    // temporary file, so the old file is left as it was.
    if (::rename(temp.path().constData(), finalPath.constData()) != 0)
        return fail(systemReason(errno));
    temp.committed();
    return {};
}

} // namespace text
