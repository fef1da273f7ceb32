#pragma once
// An advisory lock on a file, which another program asking for the same lock
// learns of: the platform's file locking behind one call.

#include <string>

namespace kit {

// What asking for the lock found.
enum class FileLock {
    // Held until UnlockFile or the end of the program (whichever way it ends).
    // Also on a file system without locks, which cannot guard anything.
    kHeld,
    // The file cannot be made there (no such folder, a read-only one, no
    // permission): nothing is held.
    kCannotMake,
    kLink,          // the name is a link, which is never followed
    kNotPlainFile,  // a folder, a pipe or another kind of file
    kHeldElsewhere,
    kFailed,  // the file could not be opened for another reason, told in `error`
};

// Takes an exclusive lock on the file at `hostPath`, made (readable and
// writable by its owner only) when missing, without waiting for it. A folder
// nothing can be written to still locks an existing file. One lock at a time:
// asking again gives up the one held first.
FileLock LockFile(const char* hostPath, std::string* error);
void UnlockFile();

}  // namespace kit
