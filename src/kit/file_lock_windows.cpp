// File locks with LockFileEx, by UTF-16 names.
#include <windows.h>

#include "kit/file_lock.h"
#include "kit/utf16.h"

namespace kit {
using namespace detail;

namespace {

// The open lock file while the lock is held.
HANDLE lockFile = INVALID_HANDLE_VALUE;

// Opens the lock file itself, also when the name is a link (which is then
// refused, never followed). The handle is not passed on to child programs.
HANDLE OpenLockFile(const std::wstring& path, DWORD access, DWORD disposition) {
    return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                       nullptr);
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

void UnlockFile() {
    if (lockFile != INVALID_HANDLE_VALUE)
        CloseHandle(lockFile);
    lockFile = INVALID_HANDLE_VALUE;
}

FileLock LockFile(const char* hostPath, std::string* error) {
    UnlockFile();
    const std::wstring path = ToUtf16(hostPath);
    HANDLE file = OpenLockFile(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
    // A folder that cannot be written: an existing lock file still locks.
    if (file == INVALID_HANDLE_VALUE &&
        (GetLastError() == ERROR_ACCESS_DENIED || GetLastError() == ERROR_WRITE_PROTECT))
        file = OpenLockFile(path, GENERIC_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD failure = GetLastError();
        // A folder in the lock file's place does not open as a file at all.
        if (IsFolder(path))
            return FileLock::kNotPlainFile;
        if (failure == ERROR_FILE_NOT_FOUND || failure == ERROR_PATH_NOT_FOUND ||
            failure == ERROR_ACCESS_DENIED || failure == ERROR_WRITE_PROTECT)
            return FileLock::kCannotMake;
        *error = SystemErrorText(failure);
        return FileLock::kFailed;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        CloseHandle(file);
        return FileLock::kNotPlainFile;
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        CloseHandle(file);
        return FileLock::kLink;
    }
    // The first byte stands for the whole file; nobody reads the lock file.
    OVERLAPPED at{};
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) &&
        GetLastError() == ERROR_LOCK_VIOLATION) {
        CloseHandle(file);
        return FileLock::kHeldElsewhere;
    }
    // A file system without locks (another failure) cannot guard the file; it
    // counts as held.
    lockFile = file;
    return FileLock::kHeld;
}

}  // namespace kit
