// The save folder's lock file.
#include "assets/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace assets {

namespace {

const char* const kLockPath = "save.lock";

// The open lock file while the lock is held.
int lockFd = -1;

std::string FolderName() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string("the game's folder") : folder.string();
}

std::string NotPlainFile() {
    return "save.lock in " + FolderName() + " is not a plain file. Remove it and start again.";
}

// Opens the lock file, never through a link and never waiting on a pipe.
int OpenLockFile() {
    constexpr int kFlags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    const int fd = ::open(kLockPath, O_RDWR | O_CREAT | kFlags, 0600);
    // A folder that cannot be written: an existing lock file still locks.
    if (fd < 0 && (errno == EROFS || errno == EACCES))
        return ::open(kLockPath, O_RDONLY | kFlags);
    return fd;
}

}  // namespace

void UnlockSaveFolder() {
    if (lockFd >= 0)
        ::close(lockFd);
    lockFd = -1;
}

bool LockSaveFolder(std::string* why) {
    UnlockSaveFolder();
    const int fd = OpenLockFile();
    if (fd < 0) {
        const int error = errno;
        // Nothing can be made here, so no game can save here either.
        if (error == ENOENT || error == EROFS || error == EACCES)
            return true;
        if (error == ELOOP) {
            *why = "save.lock in " + FolderName() +
                   " is a link, which the game does not follow. Remove it and start again.";
        } else if (error == EISDIR) {
            *why = NotPlainFile();
        } else {
            *why = "cannot open save.lock in " + FolderName() + ": " + std::strerror(error);
        }
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        *why = NotPlainFile();
        return false;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        *why = "Another Mirelune is already running in " + FolderName() +
               " and keeps its progress there. Close it before starting the game again.";
        return false;
    }
    // A file system without locks (locked != 0 for another reason) cannot
    // guard the folder; the game still runs.
    lockFd = fd;
    return true;
}

}  // namespace assets
