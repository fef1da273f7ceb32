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
// waiting) into `bytes`, stopping after maxBytes + 1 bytes, so a result longer
// than maxBytes means the file is larger than the caller allows. False when it
// cannot be opened or read.
bool ReadRegularFile(const std::string& hostPath, std::size_t maxBytes, std::string* bytes);

// Maps a game path (backslashes, relative to the working folder) to a host path.
std::string HostPath(const char* gamePath);

}  // namespace kit
