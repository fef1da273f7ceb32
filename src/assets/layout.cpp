// The in-game screen's layout values and the settings file that overrides them.
#include "assets/layout.h"

#include <algorithm>

#include "assets/tokens.h"
#include "kit/text_file.h"

namespace assets {

int VIEW_PX, VIEW_PY, VIEW_SX, VIEW_SY;
int TEXT_PX, TEXT_PY, TEXT_SX, TEXT_SY;
int PIC_PX, PIC_PY;

namespace {

struct LayoutKey {
    const char* name;
    int* value;
    int fallback;
};

const LayoutKey kKeys[] = {
    {"VIEW-PX", &VIEW_PX, 50},  {"VIEW-PY", &VIEW_PY, 50},  {"VIEW-SX", &VIEW_SX, 400},
    {"VIEW-SY", &VIEW_SY, 250}, {"TEXT-PX", &TEXT_PX, 50},  {"TEXT-PY", &TEXT_PY, 320},
    {"TEXT-SX", &TEXT_SX, 500}, {"TEXT-SY", &TEXT_SY, 120}, {"PIC-PX", &PIC_PX, 460},
    {"PIC-PY", &PIC_PY, 50},
};

// The values hold their defaults even before start-up reads the file.
[[maybe_unused]] const bool kDefaultsSet = (ResetLayoutSettings(), true);

}  // namespace

void ResetLayoutSettings() {
    for (const LayoutKey& key : kKeys)
        *key.value = key.fallback;
}

int ClampLayoutValue(int value) {
    return std::clamp(value, -kLayoutLimit, kLayoutLimit);
}

void ApplyLayoutLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        // Only the space separates; a tab stays inside its token.
        const std::vector<std::string> tokens = SplitTokens(line, " ");
        if (tokens.size() < 3 || tokens[1] != ":")
            continue;
        for (const LayoutKey& key : kKeys) {
            if (tokens[0] != key.name)
                continue;
            // A word instead of a number keeps the value it had.
            int value = 0;
            if (ParseLeadingInt(tokens[2], &value))
                *key.value = ClampLayoutValue(value);
        }
    }
}

void LoadLayoutSettings() {
    const int file = kit::OpenTextFile("data\\info\\setup.txt");
    if (file < 0)
        return;
    std::string line;
    while (!kit::TextFileAtEnd(file) && kit::ReadTextLine(file, &line)) {
        ApplyLayoutLines({line});
    }
    kit::CloseTextFile(file);
}

}  // namespace assets
