#pragma once
// Text at the Windows boundary: the game keeps UTF-8, Windows' own calls take
// UTF-16, so every path and message crosses here (a user folder such as
// C:\Users\田中 would not survive the narrow calls and their code page).
// Private to src/kit/, and only on Windows.

#include <string>
#include <string_view>

namespace kit::detail {

// Bytes that are not UTF-8 become U+FFFD, so a damaged name still names
// something rather than nothing.
std::wstring ToUtf16(std::string_view utf8);
std::string ToUtf8(std::wstring_view utf16);
// The system's words for an error code from GetLastError, in UTF-8.
std::string SystemErrorText(unsigned long code);

}  // namespace kit::detail
