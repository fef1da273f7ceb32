// Reading compiled gettext catalogues and looking lines up in them.
#include "lang/catalogue.h"

#include <cstdint>
#include <cstring>

#include "kit/text_file.h"

namespace text {

namespace {

// The largest catalogue read: the game's lines in any language are far less.
constexpr std::size_t kMaxCatalogueBytes = 4 * 1024 * 1024;
constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;

std::string language = "ja";
Catalogue lines;

std::uint32_t Swap(std::uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xff00) | ((v << 8) & 0xff0000) | (v << 24);
}

// Reads the 32-bit number at `at`, in the file's byte order; false beyond the end.
bool Word(std::string_view bytes, std::uint64_t at, bool swapped, std::uint32_t* out) {
    if (at > bytes.size() || bytes.size() - at < 4)
        return false;
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    *out = swapped ? Swap(v) : v;
    return true;
}

// The string of the descriptor table at `table`, entry `i`: its length and
// offset, which must lie inside the file with room for the closing zero.
bool String(std::string_view bytes, std::uint32_t table, std::uint32_t i, bool swapped,
            std::string_view* out) {
    std::uint32_t length = 0, offset = 0;
    const std::uint64_t at = static_cast<std::uint64_t>(table) + 8ull * i;
    if (!Word(bytes, at, swapped, &length) || !Word(bytes, at + 4, swapped, &offset))
        return false;
    if (offset > bytes.size() || bytes.size() - offset <= length)
        return false;
    *out = bytes.substr(offset, length);
    return true;
}

}  // namespace

std::vector<std::string_view> MarkupTags(std::string_view line) {
    std::vector<std::string_view> tags;
    std::size_t at = 0;
    while ((at = line.find("$<", at)) != std::string_view::npos) {
        const std::size_t end = line.find('>', at);
        if (end == std::string_view::npos)
            break;
        tags.push_back(line.substr(at, end - at + 1));
        at = end + 1;
    }
    return tags;
}

Catalogue ParseCatalogue(std::string_view bytes) {
    Catalogue entries;
    std::uint32_t magic = 0, count = 0, originals = 0, translations = 0;
    if (!Word(bytes, 0, false, &magic) || (magic != kMagic && magic != kMagicSwapped))
        return entries;
    const bool swapped = magic == kMagicSwapped;
    if (!Word(bytes, 8, swapped, &count) || !Word(bytes, 12, swapped, &originals) ||
        !Word(bytes, 16, swapped, &translations))
        return entries;
    // Each entry takes 16 bytes of tables: a count past that is a lie.
    if (count > bytes.size() / 16)
        return entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string_view original, translation;
        if (!String(bytes, originals, i, swapped, &original) ||
            !String(bytes, translations, i, swapped, &translation))
            continue;
        // The header (an empty original), plural forms and empty translations
        // are no lines; nor is a translation that would lose or change markup.
        if (original.empty() || translation.empty() ||
            original.find('\0') != std::string_view::npos ||
            MarkupTags(original) != MarkupTags(translation))
            continue;
        entries.emplace(std::string(original), std::string(translation));
    }
    return entries;
}

void SetLanguage(const std::string& wanted) {
    if (wanted == language)
        return;
    language = wanted;
    lines.clear();
    if (language == "ja")
        return;
    std::string bytes;
    const std::string path = "data/lang/" + language + ".mo";
    if (kit::ReadRegularFile(path, kMaxCatalogueBytes, &bytes) &&
        bytes.size() <= kMaxCatalogueBytes)
        lines = ParseCatalogue(bytes);
}

const std::string& Language() {
    return language;
}

std::string_view Translate(std::string_view line) {
    if (lines.empty())
        return line;
    const auto found = lines.find(line);
    return found == lines.end() ? line : std::string_view(found->second);
}

}  // namespace text
