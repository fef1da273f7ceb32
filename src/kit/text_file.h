#pragma once
// Reading data text files line by line.
//
// Lines end in CR LF; a lone LF is part of the line. A line is read as at most
// 255 bytes; a longer line continues as the next one, never splitting a
// double-byte character (UTF-8 sequences are kept whole).

#include <cstddef>
#include <string>

namespace kit {

// Returns a handle or -1 when the file cannot be opened. Paths use backslashes.
int OpenTextFile(const char* path);
bool TextFileAtEnd(int handle);
// Reads the next line without its CR LF. Returns false at the end.
bool ReadTextLine(int handle, std::string* line);
void CloseTextFile(int handle);

// Reads a regular file (devices, pipes and folders are refused without
// waiting) into `bytes`. A file larger than maxBytes is refused from its size
// alone, before a byte is read; one that grows past it while being read is
// refused too. False when it is refused or cannot be opened or read; `why`,
// when given, then says why in words.
bool ReadRegularFile(const std::string& hostPath, std::size_t maxBytes, std::string* bytes,
                     std::string* why = nullptr);

// Maps a game path (backslashes, relative to the working folder) to a host path.
std::string HostPath(const char* gamePath);

}  // namespace kit
