#pragma once
// Writing files so that a crash, a full disk or a planted link never leaves a
// half-written or foreign file behind, and every failure is reported.

#include <string>

namespace kit {

// Replaces the file at `hostPath` with one holding `bytes`. The new file is
// made under a fresh name of its own in the same folder (created exclusively,
// so no link and no existing file is written through), flushed to the disk and
// renamed over the old one; then the folder is flushed so the new name lasts.
// A link at `hostPath` is replaced by the file, never followed. On failure the
// old file stays as it was, nothing is left behind, and `why` (when given)
// says what went wrong.
bool ReplaceFile(const std::string& hostPath, const std::string& bytes, std::string* why = nullptr);

// Writes `bytes` to `hostPath`, made or emptied first: for files a person
// asked for by name (screenshots, recordings), which may be anything the name
// leads to. Every write and the close are checked; a pipe without a reader is
// refused rather than waited for.
bool WriteWholeFile(const std::string& hostPath, const std::string& bytes,
                    std::string* why = nullptr);
// The same, adding `bytes` at the end of the file instead (made if missing).
bool AppendToFile(const std::string& hostPath, const std::string& bytes,
                  std::string* why = nullptr);

}  // namespace kit
