/*
 * Measures text with a width function that can be swapped, and counts UTF-8 text in the old
 * double-byte units. The counting functions step through the text one character at a time with
 * Utf8CharLength and price each character with TypingBytesOfChar. VisiblePrefixLength uses the
 * same pricing to cut a text at a typing count.
 */
#include "text/text_metrics.h"

#include <string>

#include "kit/font.h"

namespace adstr {
namespace {

WidthFunction widthFunction = nullptr;

}  // namespace

void SetWidthFunction(WidthFunction function) {
    widthFunction = function;
}

int MeasureText(const char* text, int byteLength, int font) {
    if (widthFunction)
        return widthFunction(text, byteLength, font);
    return kit::TextWidth(text, byteLength, font);
}

int MeasureText(std::string_view text, int font) {
    // Copies into a std::string so the callee gets a null-terminated buffer, which a string_view
    // need not point to.
    return MeasureText(std::string(text).c_str(), static_cast<int>(text.size()), font);
}

int Utf8CharLength(std::string_view text) {
    if (text.empty())
        return 0;
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    int length = 1;
    // Lead bytes 0xF8 and above, and the continuation bytes 0x80..0xBF, fall through as a length
    // of one byte.
    if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = lead < 0xF0 ? 3 : 1;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    if (length > static_cast<int>(text.size()))
        return 1;
    // A broken sequence counts byte by byte so the walk always moves on.
    for (int i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 1;
    }
    return length;
}

int TypingBytesOfChar(std::string_view utf8Char) {
    if (utf8Char.size() <= 1)
        return 1;
    if (utf8Char.size() == 3) {
        // Half-width katakana U+FF61..U+FF9F took one byte in the old encoding.
        const unsigned char b0 = utf8Char[0], b1 = utf8Char[1], b2 = utf8Char[2];
        // Decodes the three-byte form. For example, EF BD A1 gives 0xF000 | 0xF40 | 0x21 = 0xFF61,
        // which counts as 1.
        const int code = ((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
        if (code >= 0xFF61 && code <= 0xFF9F)
            return 1;
    }
    return 2;
}

int TypingBytes(std::string_view text) {
    int count = 0;
    while (!text.empty()) {
        const int length = Utf8CharLength(text);
        count += TypingBytesOfChar(text.substr(0, length));
        text.remove_prefix(length);
    }
    return count;
}

int VisiblePrefixLength(std::string_view text, int typingBytes) {
    int prefix = 0;
    int used = 0;
    while (prefix < static_cast<int>(text.size())) {
        const int length = Utf8CharLength(text.substr(prefix));
        used += TypingBytesOfChar(text.substr(prefix, length));
        // Stops before a character that would overshoot. With 3 typing bytes and two Japanese
        // characters, the second one brings used to 4, so only the first 3 UTF-8 bytes are
        // visible.
        if (used > typingBytes)
            break;
        prefix += length;
    }
    return prefix;
}

}  // namespace adstr
