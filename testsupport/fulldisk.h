#pragma once
// A full disk for one scope: every save the system makes meanwhile writes part of its
// bytes, then fails with ENOSPC, as a file system does when it fills up. Header-only, so
// that it sets the seam of whichever library holds the safe save.
#include "platform/text/safesave.h"

#include <cerrno>

#include <unistd.h>

namespace testsupport {

class FullDisk {
public:
    FullDisk() { text::setWriteFunctionForTesting(&writeUntilFull); }
    ~FullDisk() { text::setWriteFunctionForTesting(nullptr); }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    static ssize_t writeUntilFull(int fd, const void *data, size_t size)
    {
        // The first call takes half of a larger write; the device is full after that.
        static thread_local int fdSeen = -1;
        if (fd != fdSeen && size > 1) {
            fdSeen = fd;
            return ::write(fd, data, size / 2);
        }
        errno = ENOSPC;
        return -1;
    }
};

} // namespace testsupport
