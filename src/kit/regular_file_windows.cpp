// Reading a whole regular file with Windows' own calls, by its UTF-16 name.
#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "kit/text_file.h"
#include "kit/utf16.h"

namespace kit {
using namespace detail;

bool ReadRegularFile(const std::string& hostPath, std::size_t maxBytes, std::string* bytes,
                     std::string* why) {
    bytes->clear();
    const auto refuse = [why](const std::string& reason) {
        if (why)
            *why = reason;
        return false;
    };
    // Others may go on reading, writing or renaming the file meanwhile (the
    // game's own saves are renamed over it). A folder does not open this way.
    const HANDLE file = CreateFileW(ToUtf16(hostPath).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return refuse(SystemErrorText(GetLastError()));
    // Pipes and devices (CON, NUL, COM1...) are not disk files; reading one
    // could wait for ever.
    LARGE_INTEGER size{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size) || size.QuadPart < 0) {
        CloseHandle(file);
        return refuse("not a regular file");
    }
    if (static_cast<std::uint64_t>(size.QuadPart) > maxBytes) {
        CloseHandle(file);
        return refuse("larger than " + std::to_string(maxBytes) + " bytes");
    }
    // One byte past the size shows a file that grew meanwhile.
    const std::size_t want = static_cast<std::size_t>(size.QuadPart) + 1;
    bytes->resize(want);
    std::size_t got = 0;
    DWORD readError = 0;
    while (got < want) {
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(want - got, 1u << 30));
        DWORD n = 0;
        if (!ReadFile(file, bytes->data() + got, ask, &n, nullptr)) {
            readError = GetLastError();
            break;
        }
        if (n == 0)
            break;
        got += n;
    }
    CloseHandle(file);
    bytes->resize(readError == 0 ? got : 0);
    if (readError != 0)
        return refuse(SystemErrorText(readError));
    if (got > maxBytes) {
        bytes->clear();
        return refuse("larger than " + std::to_string(maxBytes) + " bytes");
    }
    return true;
}

}  // namespace kit
