#pragma once
// std::filesystem paths from and to the game's UTF-8 text. A path made from a
// plain std::string reads its bytes in the system's narrow code page, which on
// Windows is not UTF-8 (a folder named 田中 would come out garbled); these keep
// every name whole on every platform.

#include <filesystem>
#include <string>
#include <string_view>

namespace kit {

inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace kit
