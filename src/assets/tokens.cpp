/*
 * Splits the lines of the game's data files into tokens and reads a leading decimal integer from a
 * token, clamping it to the int range; the layout settings reader parses its lines through both.
 */
#include "assets/tokens.h"

#include <climits>
#include <cstdint>

namespace assets {

std::vector<std::string> SplitTokens(std::string_view line, std::string_view separators) {
    std::vector<std::string> tokens;
    std::size_t pos = 0;
    while (pos < line.size()) {
        // A run of separators is skipped here, so a line holding only separators gives no tokens.
        // Example: "  VIEW-PX : 40" split on " " gives "VIEW-PX", ":", "40".
        const std::size_t start = line.find_first_not_of(separators, pos);
        if (start == std::string_view::npos)
            break;
        std::size_t end = line.find_first_of(separators, start);
        if (end == std::string_view::npos)
            end = line.size();
        tokens.emplace_back(line.substr(start, end - start));
        pos = end;
    }
    return tokens;
}

bool ParseLeadingInt(std::string_view token, int* value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    // A lone sign, an empty token or a token starting with a letter fails. "12abc" reads as 12.
    if (i >= token.size() || token[i] < '0' || token[i] > '9')
        return false;
    std::int64_t magnitude = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
        // Digits stop adding once the magnitude passes INT_MAX + 1, so the int64 never overflows
        // but still lies beyond the int range. Example: "99999999999" clamps to INT_MAX, and
        // "-2147483648" gives exactly INT_MIN.
        if (magnitude <= std::int64_t{INT_MAX} + 1)
            magnitude = magnitude * 10 + (token[i] - '0');
    }
    std::int64_t result = negative ? -magnitude : magnitude;
    if (result > INT_MAX)
        result = INT_MAX;
    if (result < INT_MIN)
        result = INT_MIN;
    *value = static_cast<int>(result);
    return true;
}

}  // namespace assets
