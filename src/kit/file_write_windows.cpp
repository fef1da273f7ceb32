// Checked and atomic file writing with Windows' own calls, by UTF-16 names.
#include <windows.h>

#include "kit/file_write.h"
// Windows names its own call ReplaceFileW through this macro.
#undef ReplaceFile

#include <algorithm>
#include <atomic>
#include <cwchar>

#include "kit/utf16.h"

namespace kit {
using namespace detail;

namespace {

// Sets `why` to "`what`: the system's words"; false.
bool Fail(std::string* why, const std::string& what, DWORD error) {
    if (why)
        *why = what + ": " + SystemErrorText(error);
    return false;
}

// Writes all of `bytes` to `file`; the error code of the failure, or 0.
DWORD WriteAll(HANDLE file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD n = 0;
        if (!WriteFile(file, bytes.data() + done, ask, &n, nullptr))
            return GetLastError();
        if (n == 0)
            return ERROR_WRITE_FAULT;
        done += n;
    }
    return 0;
}

// A name beside `hostPath` that no file has yet, made and opened for writing.
HANDLE MakeFileBeside(const std::string& hostPath, std::wstring* name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        const unsigned long long mixed = (static_cast<unsigned long long>(now.QuadPart) << 8) ^
                                         (GetCurrentProcessId() * 2654435761u) ^ counter++;
        wchar_t suffix[24];
        swprintf(suffix, 24, L".%06llx", mixed & 0xffffff);
        *name = ToUtf16(hostPath) + suffix;
        // CREATE_NEW fails on any existing name, a link included.
        const HANDLE file = CreateFileW(name->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

// Opens `hostPath` for writing as `disposition` and `access` say, making it
// if missing, and writes `bytes` to it.
bool WriteThrough(const std::string& hostPath, DWORD access, DWORD disposition,
                  const std::string& bytes, std::string* why) {
    const HANDLE file = CreateFileW(ToUtf16(hostPath).c_str(), access, FILE_SHARE_READ, nullptr,
                                    disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return Fail(why, "cannot open " + hostPath, GetLastError());
    DWORD error = WriteAll(file, bytes);
    if (!CloseHandle(file) && error == 0)
        error = GetLastError();
    if (error != 0)
        return Fail(why, "cannot write " + hostPath, error);
    return true;
}

}  // namespace

bool ReplaceFile(const std::string& hostPath, const std::string& bytes, std::string* why) {
    std::wstring temporary;
    const HANDLE file = MakeFileBeside(hostPath, &temporary);
    if (file == INVALID_HANDLE_VALUE)
        return Fail(why, "cannot make a new file beside " + hostPath, GetLastError());
    DWORD error = WriteAll(file, bytes);
    if (error == 0 && !FlushFileBuffers(file))
        error = GetLastError();
    if (!CloseHandle(file) && error == 0)
        error = GetLastError();
    // Replaces a link at the name rather than what it points to; the rename
    // has reached the disk when the call returns.
    if (error == 0 && !MoveFileExW(temporary.c_str(), ToUtf16(hostPath).c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = GetLastError();
    if (error != 0) {
        DeleteFileW(temporary.c_str());
        return Fail(why, "cannot write " + hostPath, error);
    }
    return true;
}

bool WriteWholeFile(const std::string& hostPath, const std::string& bytes, std::string* why) {
    return WriteThrough(hostPath, GENERIC_WRITE, CREATE_ALWAYS, bytes, why);
}

bool AppendToFile(const std::string& hostPath, const std::string& bytes, std::string* why) {
    return WriteThrough(hostPath, FILE_APPEND_DATA, OPEN_ALWAYS, bytes, why);
}

}  // namespace kit
