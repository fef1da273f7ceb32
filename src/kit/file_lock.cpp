// File locks with open() and flock().
#include "kit/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kit {

namespace {

// The open lock file while the lock is held.
int lockFd = -1;

// Opens the lock file, never through a link and never waiting on a pipe.
int OpenLockFile(const char* path) {
    constexpr int kFlags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    const int fd = ::open(path, O_RDWR | O_CREAT | kFlags, 0600);
    // A folder that cannot be written: an existing lock file still locks.
    if (fd < 0 && (errno == EROFS || errno == EACCES))
        return ::open(path, O_RDONLY | kFlags);
    return fd;
}

}  // namespace

void UnlockFile() {
    if (lockFd >= 0)
        ::close(lockFd);
    lockFd = -1;
}

FileLock LockFile(const char* hostPath, std::string* error) {
    UnlockFile();
    const int fd = OpenLockFile(hostPath);
    if (fd < 0) {
        const int failure = errno;
        if (failure == ENOENT || failure == EROFS || failure == EACCES)
            return FileLock::kCannotMake;
        if (failure == ELOOP)
            return FileLock::kLink;
        if (failure == EISDIR)
            return FileLock::kNotPlainFile;
        *error = std::strerror(failure);
        return FileLock::kFailed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return FileLock::kNotPlainFile;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return FileLock::kHeldElsewhere;
    }
    // A file system without locks (locked != 0 for another reason) cannot
    // guard the file; it counts as held.
    lockFd = fd;
    return FileLock::kHeld;
}

}  // namespace kit
