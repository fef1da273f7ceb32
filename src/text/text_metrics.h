#pragma once
// Measuring and counting text. Text is UTF-8 in memory, but typing speed and
// line fitting were tuned for two-byte Japanese characters, so typing counts
// use the old double-byte counts: 2 per Japanese character, 1 per ASCII one.

#include <string_view>

namespace adstr {

// Pixel width of the first `byteLength` bytes of `text` drawn with `font`.
using WidthFunction = int (*)(const char* text, int byteLength, int font);

// Replaces the measuring function (tests use fixed widths); null restores the kit's.
void SetWidthFunction(WidthFunction function);
int MeasureText(const char* text, int byteLength, int font);
int MeasureText(std::string_view text, int font);

// Length in UTF-8 bytes of the character starting at text[0] (1 for a stray byte).
int Utf8CharLength(std::string_view text);
// Double-byte count of one character: 1 for ASCII and half-width katakana, 2 otherwise.
int TypingBytesOfChar(std::string_view utf8Char);
// Double-byte count of a whole text.
int TypingBytes(std::string_view text);
// The longest prefix (in UTF-8 bytes) whose characters fit entirely in
// `typingBytes`; a character only half revealed is left out.
int VisiblePrefixLength(std::string_view text, int typingBytes);

}  // namespace adstr
