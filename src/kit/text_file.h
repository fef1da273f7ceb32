#pragma once
// Reading data text files line by line.
//
// Lines end in CR LF; a lone LF is part of the line. A line is read as at most
// 255 bytes; a longer line continues as the next one, never splitting a
// double-byte character (UTF-8 sequences are kept whole).

#include <string>

namespace kit {

// Returns a handle or -1 when the file cannot be opened. Paths use backslashes.
int OpenTextFile(const char* path);
bool TextFileAtEnd(int handle);
// Reads the next line without its CR LF. Returns false at the end.
bool ReadTextLine(int handle, std::string* line);
void CloseTextFile(int handle);

// Maps a game path (backslashes, relative to the working folder) to a host path.
std::string HostPath(const char* gamePath);

}  // namespace kit
