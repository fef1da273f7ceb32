#pragma once
// Animations: frames with durations in game frames, read from .anim files.

#include <cstdint>
#include <string>
#include <vector>

#include "assets/image_ref.h"

namespace assets {

struct AnimationFrame : ImageRef {
    std::int32_t duration = 0;
};

class Animation {
  public:
    Animation() = default;
    // Reads an .anim file (backslash path); a missing file gives no frames.
    explicit Animation(const char* path);
    ~Animation();
    // Builds the frames from lines as if read from the .anim file at `path`
    // (pictures are still loaded relative to its folder).
    void loadLines(const char* path, const std::vector<std::string>& lines);
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    void addFrame(int handle, int duration);
    // The frame shown at `time` when frames first..last-1 loop; null when empty.
    const AnimationFrame* frameAt(std::uint32_t time, int first = -1, int last = -1) const;
    // Deletes every frame's picture and empties the list.
    void release();

    const std::vector<AnimationFrame>& frames() const { return frames_; }
    int totalDuration() const { return totalDuration_; }

  private:
    void readLine(const std::string& folder, const std::string& line, std::vector<int>& times);
    void applyTimes(const std::vector<int>& times);

    std::vector<AnimationFrame> frames_;
    int totalDuration_ = 0;
};

}  // namespace assets
