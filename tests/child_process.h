#pragma once
// Running part of a test in a child process, where it may give up privileges
// or resources for good without touching the test itself.

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace child {

// Runs `body` in a forked child; its return value is the child's exit code,
// -1 when the child did not exit by itself.
inline int Run(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// As root, becomes the user nobody, for whom the modes of files count; any
// other user stays as it is. For use inside a child only.
inline bool DropRoot() {
    if (::geteuid() != 0)
        return true;
    constexpr uid_t kNobody = 65534;
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

// No file may grow past `bytes` from now on, as on a full disk: a write past
// it fails instead of raising a signal. For use inside a child only.
inline bool LimitFileSize(rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return false;
    limit.rlim_cur = bytes;
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

}  // namespace child
