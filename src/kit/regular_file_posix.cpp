// Reading a whole regular file with POSIX calls.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "kit/text_file.h"

namespace kit {

bool ReadRegularFile(const std::string& hostPath, std::size_t maxBytes, std::string* bytes,
                     std::string* why) {
    bytes->clear();
    const auto refuse = [why](const std::string& reason) {
        if (why)
            *why = reason;
        return false;
    };
    // Non-blocking, so opening a pipe cannot wait for a writer; it is then refused.
    const int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(std::strerror(errno));
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
        close(fd);
        return refuse("not a regular file");
    }
    // The size alone decides: a huge file costs neither time nor memory.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        close(fd);
        return refuse("larger than " + std::to_string(maxBytes) + " bytes");
    }
    // One byte past the size shows a file that grew meanwhile.
    const std::size_t want = static_cast<std::size_t>(info.st_size) + 1;
    bytes->resize(want);
    std::size_t got = 0;
    int readError = 0;
    while (got < want) {
        const ssize_t n = read(fd, bytes->data() + got, want - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            readError = errno;
            break;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    bytes->resize(readError == 0 ? got : 0);
    if (readError != 0)
        return refuse(std::strerror(readError));
    if (got > maxBytes) {
        bytes->clear();
        return refuse("larger than " + std::to_string(maxBytes) + " bytes");
    }
    return true;
}

}  // namespace kit
