// The player's folder on Windows: %APPDATA%\Mirelune, or beside the program
// when portable.txt is there.
#include <shlobj.h>
#include <windows.h>

#include "kit/player_folder.h"
#include "kit/system.h"
#include "kit/utf16.h"

namespace kit {
using namespace detail;

namespace {

// Empty while the player's folder is the working folder.
std::wstring playerFolder;
// Whether that is the program's own folder (portable.txt lies there).
bool portable = false;

// The folder of the running program, without a separator at its end.
std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), path.size());
        if (length == 0)
            return {};
        // A name cut short fills the buffer: try again with more room.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        if (path.size() >= 32768)
            return {};
        path.resize(path.size() * 2);
    }
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

bool IsFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The player's roaming application data folder (made if the profile lacks it).
bool RoamingFolder(std::wstring* folder, std::string* why) {
    PWSTR path = nullptr;
    const HRESULT result =
        SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &path);
    if (SUCCEEDED(result) && path)
        *folder = path;
    CoTaskMemFree(path);
    if (FAILED(result) || folder->empty()) {
        *why = "Windows did not tell where your application data folder (%APPDATA%) is: " +
               SystemErrorText(static_cast<unsigned long>(result)) +
               ". To keep the progress beside the game instead, put an empty file named "
               "portable.txt beside Mirelune.exe.";
        return false;
    }
    return true;
}

}  // namespace

bool PreparePlayerFolder(bool enterProgramFolder, std::string* why) {
    const std::wstring program = ProgramFolder();
    if (program.empty()) {
        *why = "Windows did not tell which folder the game was started from: " +
               SystemErrorText(GetLastError());
        return false;
    }
    if (enterProgramFolder && !SetCurrentDirectoryW(program.c_str())) {
        *why = "cannot enter the game's folder " + ToUtf8(program) + ": " +
               SystemErrorText(GetLastError());
        return false;
    }
    portable = IsFile(program + L"\\portable.txt");
    if (portable) {
        playerFolder = program;
        return true;
    }
    std::wstring roaming;
    if (!RoamingFolder(&roaming, why))
        return false;
    const std::wstring folder = roaming + L"\\Mirelune";
    if (!CreateDirectoryW(folder.c_str(), nullptr)) {
        const DWORD error = GetLastError();
        if (!IsFolder(folder)) {
            *why = "cannot make the folder " + ToUtf8(folder) +
                   " where the game keeps your progress: " + SystemErrorText(error);
            return false;
        }
    }
    playerFolder = folder;
    return true;
}

std::string PlayerFile(const std::string& name) {
    if (playerFolder.empty())
        return name;
    return ToUtf8(playerFolder) + "\\" + name;
}

std::string PlayerFolderName() {
    if (!playerFolder.empty())
        return ToUtf8(playerFolder);
    std::wstring path(GetCurrentDirectoryW(0, nullptr), L'\0');
    const DWORD length = GetCurrentDirectoryW(path.size(), path.data());
    if (length == 0 || length >= path.size())
        return "the game's folder";
    path.resize(length);
    return ToUtf8(path);
}

// The settings go into a folder "mirelune" in this one: for an installed
// game that is %APPDATA%\Mirelune itself, beside the progress (Windows does
// not tell the case of names apart); for a portable game a folder beside the
// program.
std::string UserSettingsFolder() {
    if (portable)
        return ToUtf8(playerFolder);
    std::wstring roaming;
    std::string why;
    return RoamingFolder(&roaming, &why) ? ToUtf8(roaming) : std::string();
}

}  // namespace kit
