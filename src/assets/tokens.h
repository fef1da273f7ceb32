#pragma once
// Small helpers for the game's line-based data files.

#include <string>
#include <string_view>
#include <vector>

namespace assets {

// Cuts `line` at any of `separators`; runs of separators count as one and no
// empty tokens arise.
std::vector<std::string> SplitTokens(std::string_view line, std::string_view separators);

// Reads a leading decimal integer (optional sign, then digits; stops at the
// first other character). False when the token does not start with a number.
// Values beyond the int range stop at its limits.
bool ParseLeadingInt(std::string_view token, int* value);

}  // namespace assets
