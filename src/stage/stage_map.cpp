// Reading a stage's map file: the room picture and the objects standing in it.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/text_file.h"
#include "scene/picture_objects.h"
#include "stage/stage.h"

namespace stage {

namespace {

constexpr int kMapValueLimit = 1000000;

std::vector<std::string> SplitTokens(const std::string& line) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t begin = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > begin)
            tokens.push_back(line.substr(begin, i - begin));
    }
    return tokens;
}

// A signed decimal integer that fits an int, and nothing else.
bool ParseInt(const std::string& token, int& out) {
    if (token.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(token.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return false;
    const char c = token[0];
    if (c != '-' && c != '+' && (c < '0' || c > '9'))
        return false;  // no leading blanks
    out = static_cast<int>(value);
    return true;
}

// The object a map file name stands for: the bed by its exact name, a picture
// by an exact ".png" suffix, an animation for anything else.
std::unique_ptr<scene::Object> MakeMapObject(const std::string& name) {
    if (name == scene::Bed::kMapName) {
        auto bed = std::make_unique<scene::Bed>();
        bed->bedState = 1;
        return bed;
    }
    const std::string path = "data\\images\\object\\" + name;
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && name.compare(dot, std::string::npos, ".png") == 0) {
        return std::make_unique<scene::ImageObject>(path.c_str());
    }
    return std::make_unique<scene::AnimObject>(path.c_str());
}

}  // namespace

void Stage::readMap(const char* mapPath) {
    const int file = kit::OpenTextFile(mapPath);
    if (file < 0)
        return;
    std::string line;
    while (kit::ReadTextLine(file, &line)) {
        const std::vector<std::string> tokens = SplitTokens(line);
        if (tokens.size() >= 2 && tokens[0] == "BG") {
            reloadBackground(("data\\images\\map\\" + tokens[1]).c_str());
        } else if (tokens.size() >= 10 && tokens[0] == "OBJ") {
            // A line whose numbers do not read as numbers is skipped whole
            // rather than placing an object at a made-up spot.
            int values[8];
            bool numeric = true;
            for (int i = 0; i < 8 && numeric; ++i)
                numeric = ParseInt(tokens[2 + i], values[i]);
            if (!numeric)
                continue;
            // Positions, sizes and anchors are kept within a range far beyond
            // any room, so the geometry's sums and products stay defined.
            for (int& value : values)
                value = std::clamp(value, -kMapValueLimit, kMapValueLimit);
            std::unique_ptr<scene::Object> object = MakeMapObject(tokens[1]);
            object->pos = {values[0], values[1], values[2]};
            object->size = {values[3], values[4], values[5]};
            object->base = {values[6], values[7]};
            object->turn = tokens.size() >= 11 && tokens[10] == "REV";
            object->stage = this;
            const int key = static_cast<int>(objects.size());
            objects[key] = std::move(object);
        }
    }
    kit::CloseTextFile(file);
}

}  // namespace stage
