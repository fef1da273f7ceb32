// Checked and atomic file writing with POSIX calls.
#include "kit/file_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace kit {

namespace {

// Sets `why` to "`what`: the error's words"; false.
bool Fail(std::string* why, const std::string& what, int error) {
    if (why)
        *why = what + ": " + std::strerror(error);
    return false;
}

// The same for the error just set in errno, read before anything can change it.
bool FailNow(std::string* why, const char* what, const std::string& path) {
    const int error = errno;
    return Fail(why, what + path, error);
}

// Writes all of `bytes` to `fd`; the errno of the failure, or 0.
int WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Opens `hostPath` for writing with `mode` (O_TRUNC or O_APPEND), making it
// if missing, and writes `bytes` to it.
bool WriteThrough(const std::string& hostPath, int mode, const std::string& bytes,
                  std::string* why) {
    const int fd =
        ::open(hostPath.c_str(), O_WRONLY | O_CREAT | mode | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return FailNow(why, "cannot open ", hostPath);
    // Opened without waiting; written to with waiting, as a pipe with a reader wants.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    int error = WriteAll(fd, bytes);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        return Fail(why, "cannot write " + hostPath, error);
    return true;
}

}  // namespace

bool ReplaceFile(const std::string& hostPath, const std::string& bytes, std::string* why) {
    std::string temporary = hostPath + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return FailNow(why, "cannot make a new file beside ", hostPath);
    int error = WriteAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), hostPath.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return Fail(why, "cannot write " + hostPath, error);
    }
    // The rename itself reaches the disk only with its folder.
    const int folder = ::open(FolderOf(hostPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
#if defined(__EMSCRIPTEN__)
    // In a browser the files live in memory; the page keeps them in its
    // IndexedDB (web/pre.js).
    EM_ASM(if (Module.keepFiles) Module.keepFiles(););
#endif
    return true;
}

bool WriteWholeFile(const std::string& hostPath, const std::string& bytes, std::string* why) {
    return WriteThrough(hostPath, O_TRUNC, bytes, why);
}

bool AppendToFile(const std::string& hostPath, const std::string& bytes, std::string* why) {
    return WriteThrough(hostPath, O_APPEND, bytes, why);
}

}  // namespace kit
