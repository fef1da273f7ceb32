// Animations read from .anim files, and the lookup of the frame for a time.
#include "assets/animation.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "assets/tokens.h"
#include "kit/graphics.h"
#include "kit/text_file.h"

namespace assets {

namespace {

// No animation of the game comes near this; it keeps a damaged or hostile
// file from asking for millions of pictures.
constexpr std::size_t kMaxFrames = 4096;

// Cuts after the last backslash and keeps it, so folder + name joins directly:
// "data\anim\walk.anim" gives "data\anim\". A path with no backslash gives an empty folder.
std::string FolderOf(const char* path) {
    const std::string full(path);
    const std::size_t slash = full.rfind('\\');
    return slash == std::string::npos ? std::string() : full.substr(0, slash + 1);
}

}  // namespace

// A file that will not open leaves no frames and a total of 0. TIME lines are collected while
// reading and applied only after every line is read.
Animation::Animation(const char* path) {
    const std::string folder = FolderOf(path);
    const int file = kit::OpenTextFile(path);
    if (file < 0)
        return;
    std::vector<int> times;
    std::string line;
    while (!kit::TextFileAtEnd(file) && kit::ReadTextLine(file, &line)) {
        readLine(folder, line, times);
    }
    kit::CloseTextFile(file);
    applyTimes(times);
}

void Animation::loadLines(const char* path, const std::vector<std::string>& lines) {
    const std::string folder = FolderOf(path);
    std::vector<int> times;
    for (const std::string& line : lines)
        readLine(folder, line, times);
    applyTimes(times);
}

// Lines with fewer than two tokens and lines of any other kind are ignored.
void Animation::readLine(const std::string& folder, const std::string& line,
                         std::vector<int>& times) {
    const std::vector<std::string> tokens = SplitTokens(line, " \t");
    if (tokens.size() < 2)
        return;
    const std::string& kind = tokens[0];
    // Fields: sheet, cell width, cell height, columns, rows, frame count; any unparsable or
    // non-positive number drops the whole line.
    if (kind == "IMGS" && tokens.size() >= 7) {
        int cellW = 0, cellH = 0, columns = 0, rows = 0, count = 0;
        if (!ParseLeadingInt(tokens[2], &cellW) || !ParseLeadingInt(tokens[3], &cellH) ||
            !ParseLeadingInt(tokens[4], &columns) || !ParseLeadingInt(tokens[5], &rows) ||
            !ParseLeadingInt(tokens[6], &count)) {
            return;
        }
        if (cellW <= 0 || cellH <= 0 || columns <= 0 || rows <= 0 || count <= 0)
            return;
        // The line adds `count` frames (no more than the limit allows); only
        // the cells the grid holds are cut from the sheet, the rest are frames
        // without a picture that still take their time.
        const std::int64_t cells = std::int64_t{columns} * rows;
        // Frames still allowed under the limit: with 4090 frames already read and a count of 10,
        // only 6 are taken.
        const std::int64_t room = static_cast<std::int64_t>(kMaxFrames - frames_.size());
        const int taken = static_cast<int>(std::min(std::int64_t{count}, room));
        if (taken <= 0)
            return;
        // With a 3x2 grid and a count of 8, 6 cells are cut and the last 2 handles stay -1, as the
        // vector was filled with that value.
        const int cut = static_cast<int>(std::min(std::int64_t{taken}, cells));
        std::vector<int> handles(taken, -1);
        const std::string sheet = folder + tokens[1];
        kit::LoadDivGraphic(sheet.c_str(), cut, columns, rows, cellW, cellH, handles.data());
        // Every frame of a sheet starts at 10 game frames until a TIME line replaces it.
        for (int handle : handles)
            addFrame(handle, 10);
    } else if (kind == "IMG" && tokens.size() >= 3) {
        int duration = 0;
        // An IMG line whose duration does not parse is skipped, and its picture is not loaded.
        if (!ParseLeadingInt(tokens[2], &duration))
            return;
        if (frames_.size() >= kMaxFrames)
            return;
        const std::string picture = folder + tokens[1];
        addFrame(kit::LoadGraphic(picture.c_str()), duration);
    } else if (kind == "TIME") {
        // TIME lines give durations by position: the k-th TIME line sets the k-th frame, whichever
        // line added that frame.
        int duration = 0;
        if (!ParseLeadingInt(tokens[1], &duration))
            return;
        // Values beyond the last possible frame would be ignored anyway.
        if (times.size() < kMaxFrames)
            times.push_back(duration);
    }
}

// Durations beyond the frame count are dropped. The total is recomputed from scratch because
// addFrame's running total used the old durations.
void Animation::applyTimes(const std::vector<int>& times) {
    const std::size_t timed = std::min(times.size(), frames_.size());
    for (std::size_t k = 0; k < timed; ++k)
        frames_[k].duration = times[k];
    std::int64_t total = 0;
    for (const AnimationFrame& frame : frames_)
        total += frame.duration;
    totalDuration_ = static_cast<int>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
}

Animation::~Animation() {
    release();
}

// Width and height are read only for a handle the kit can size; any other handle keeps a 0×0 size,
// and a negative one is stored as -1.
void Animation::addFrame(int handle, int duration) {
    AnimationFrame frame;
    int width = 0;
    int height = 0;
    if (handle >= 0 && kit::GetGraphicSize(handle, &width, &height) == 0) {
        frame.handle = handle;
        frame.width = static_cast<std::uint16_t>(width);
        frame.height = static_cast<std::uint16_t>(height);
    } else {
        frame.handle = handle < 0 ? -1 : handle;
    }
    frame.duration = duration;
    frames_.push_back(frame);
    // Summed in 64 bits and clamped, so adding a large duration cannot overflow the int total.
    const std::int64_t total = std::int64_t{totalDuration_} + duration;
    totalDuration_ = static_cast<int>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
}

const AnimationFrame* Animation::frameAt(std::uint32_t time, int first, int last) const {
    const int n = static_cast<int>(frames_.size());
    if (n == 0)
        return nullptr;
    // A first index out of range falls back to 0. Any last index beyond n (a negative one becomes
    // huge as unsigned) or not after first falls back to n, so the -1 defaults cover every frame.
    if (first < 0 || first >= n)
        first = 0;
    if (static_cast<std::uint32_t>(last) > static_cast<std::uint32_t>(n) || last <= first)
        last = n;

    std::int64_t sum = 0;
    for (int i = first; i < last; ++i)
        sum += frames_[i].duration;
    // Durations that add up to nothing cannot be walked; show the first frame.
    if (sum <= 0)
        return &frames_[first];

    // The time wraps over the range's total: with durations 10, 20 and 30, time 75 becomes 15,
    // which passes the first frame (15 - 10 = 5) and lands on the second.
    std::int64_t remaining = time;
    if (remaining >= sum)
        remaining %= sum;
    for (int i = first; i < last; ++i) {
        if (remaining < frames_[i].duration)
            return &frames_[i];
        remaining -= frames_[i].duration;
    }
    return &frames_[first];
}

// Used by the destructor; it leaves an empty animation that can be filled again.
void Animation::release() {
    for (AnimationFrame& frame : frames_) {
        kit::DeleteGraphic(frame.handle);
        frame.handle = -1;
        frame.width = 0;
        frame.height = 0;
    }
    frames_.clear();
    totalDuration_ = 0;
}

}  // namespace assets
