#pragma once
// The record an MP3 encoder leaves in the file's first frame (the "Info" or
// "Xing" frame with the encoder's extension): how many frames of sound follow,
// and how many samples of delay at the start and of padding at the end a
// decoder drops so that exactly the encoded sound comes back. The game's
// looped sounds rely on it (their seam is encoded inside the dropped parts).
// Some decoders honour it, others decode every frame whole; the kit trims
// what the latter give. Private to src/kit/.

#include <cstdint>
#include <optional>
#include <string>

namespace kit::detail {

struct Mp3Record {
    std::uint64_t frames = 0;  // frames of sound after the record's own frame
    int samplesPerFrame = 0;
    int rate = 0;  // samples per second
    int delay = 0;
    int padding = 0;
    // The samples of sound a decoder that honours the record gives back.
    std::uint64_t length() const;
};

// The record of an MP3 file's bytes; none when there is no such record or it
// does not fit in the file.
std::optional<Mp3Record> ReadMp3Record(const std::string& bytes);

struct SampleRange {
    std::uint64_t first = 0;
    std::uint64_t count = 0;
    bool operator==(const SampleRange&) const = default;
};

// Of `decoded` samples (at the file's rate) that a decoder gave for a file
// with `record`, the ones that are the sound: all of them when the decoder
// honoured the record (or the count matches no decoder's way), else the
// samples after the record's frame (when it was decoded as silence), the
// delay and the decoder's own filter delay, as many as the record says.
SampleRange RecordedSound(const Mp3Record& record, std::uint64_t decoded);

}  // namespace kit::detail
