// The save folder's lock file.
#include "assets/save_lock.h"

#include <filesystem>

#include "kit/file_lock.h"

namespace assets {

namespace {

// The path is relative, so the lock lands in the current working folder, the same one FolderName
// reports in messages.
const char* const kLockPath = "save.lock";

std::string FolderName() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    // When the working folder cannot be read, messages name "the game's folder" instead.
    return error ? std::string("the game's folder") : folder.string();
}

std::string NotPlainFile() {
    return "save.lock in " + FolderName() + " is not a plain file. Remove it and start again.";
}

}  // namespace

// Gives up the lock that LockSaveFolder took, through the kit.
void UnlockSaveFolder() {
    kit::UnlockFile();
}

bool LockSaveFolder(std::string* why) {
    std::string error;
    // Each outcome of kit::LockFile maps to a result. Only kHeld and kCannotMake let the game go
    // on.
    switch (kit::LockFile(kLockPath, &error)) {
        case kit::FileLock::kHeld:
        // Nothing can be made here, so no game can save here either.
        case kit::FileLock::kCannotMake:
            return true;
        case kit::FileLock::kLink:
            *why = "save.lock in " + FolderName() +
                   " is a link, which the game does not follow. Remove it and start again.";
            return false;
        case kit::FileLock::kNotPlainFile:
            *why = NotPlainFile();
            return false;
        case kit::FileLock::kHeldElsewhere:
            *why = "Another Mirelune is already running in " + FolderName() +
                   " and keeps its progress there. Close it before starting the game again.";
            return false;
        // This case falls through to the shared message below, which ends with the kit's own error
        // text.
        case kit::FileLock::kFailed:
            break;
    }
    *why = "cannot open save.lock in " + FolderName() + ": " + error;
    return false;
}

}  // namespace assets
