#pragma once
// The game's lines in another language. Every line is written in Japanese,
// the game's own language; a catalogue (a compiled gettext file, .mo) gives
// the line to show instead, looked up by the Japanese line. Without a
// catalogue, or for a line it lacks or has damaged, the Japanese stands.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace text {

// Hashes a line held or only viewed alike, so that a lookup (once a frame for
// the captions) needs no copy of the line.
struct LineHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view line) const {
        return std::hash<std::string_view>{}(line);
    }
};

// Japanese line to translation.
using Catalogue = std::unordered_map<std::string, std::string, LineHash, std::equal_to<>>;

// The entries of a compiled catalogue's bytes, Japanese to translation. What
// cannot be read (a bad header, an entry out of the file's bounds, a
// translation whose markup differs from its line) is left out; never fails.
Catalogue ParseCatalogue(std::string_view bytes);

// Shows the game in `language`: "ja" (no catalogue) or another language whose
// catalogue is data/lang/<language>.mo. Reads the file only when the language
// changes. A missing or damaged file leaves the lines in Japanese.
void SetLanguage(const std::string& language);
const std::string& Language();

// The line to show for the Japanese `line`.
std::string_view Translate(std::string_view line);

// The markup tags ($<...>) of a line, in order.
std::vector<std::string_view> MarkupTags(std::string_view line);

}  // namespace text
