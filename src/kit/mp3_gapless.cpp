// The encoder's record of delay and padding in an MP3 file.
#include "kit/mp3_gapless.h"

namespace kit::detail {

namespace {

// Layer III synthesis delays its output by this many samples in every
// decoder; a decoder that honours the record drops them with the delay.
constexpr std::uint64_t kDecoderDelay = 529;

std::uint32_t Big32(const std::string& b, std::size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) |
           (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

// Where the first frame starts: after an ID3v2 tag, if there is one.
std::size_t FirstFrame(const std::string& b) {
    if (b.size() < 10 || b.compare(0, 3, "ID3") != 0)
        return 0;
    std::size_t size = 0;
    for (int i = 6; i < 10; ++i)
        size = (size << 7) | (std::uint8_t(b[i]) & 0x7F);
    const bool footer = (std::uint8_t(b[5]) & 0x10) != 0;
    return 10 + size + (footer ? 10 : 0);
}

}  // namespace

std::uint64_t Mp3Record::length() const {
    const std::uint64_t whole = frames * static_cast<std::uint64_t>(samplesPerFrame);
    const std::uint64_t dropped = static_cast<std::uint64_t>(delay) + padding;
    return whole > dropped ? whole - dropped : 0;
}

std::optional<Mp3Record> ReadMp3Record(const std::string& b) {
    const std::size_t at = FirstFrame(b);
    if (at >= b.size() || b.size() - at < 4)
        return std::nullopt;
    const auto b1 = std::uint8_t(b[at + 1]), b2 = std::uint8_t(b[at + 2]),
               b3 = std::uint8_t(b[at + 3]);
    if (std::uint8_t(b[at]) != 0xFF || (b1 & 0xE0) != 0xE0)
        return std::nullopt;
    const int version = (b1 >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (b1 >> 1) & 3;    // 1: layer III
    const int rateIndex = (b2 >> 2) & 3;
    if (version == 1 || layer != 1 || rateIndex == 3)
        return std::nullopt;
    static const int kRates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const bool mono = (b3 >> 6) == 3;
    const bool crc = (b1 & 1) == 0;
    // The record follows the frame's header, its checksum and its side information.
    const std::size_t sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    std::size_t tag = at + 4 + (crc ? 2 : 0) + sideInfo;
    // The tag, its flags and its frame count.
    if (b.size() < tag + 12 || (b.compare(tag, 4, "Info") != 0 && b.compare(tag, 4, "Xing") != 0))
        return std::nullopt;
    const std::uint32_t flags = Big32(b, tag + 4);
    if ((flags & 1) == 0)
        return std::nullopt;  // no frame count: nothing to measure the decoding by
    Mp3Record record;
    record.frames = Big32(b, tag + 8);
    std::size_t extension =
        tag + 12 + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) + ((flags & 8) ? 4 : 0);
    if (b.size() < extension + 24 || b.compare(extension, 4, "LAME") != 0)
        return std::nullopt;
    const auto d0 = std::uint8_t(b[extension + 21]), d1 = std::uint8_t(b[extension + 22]),
               d2 = std::uint8_t(b[extension + 23]);
    record.delay = (d0 << 4) | (d1 >> 4);
    record.padding = ((d1 & 0x0F) << 8) | d2;
    record.samplesPerFrame = mpeg1 ? 1152 : 576;
    record.rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    return record;
}

SampleRange RecordedSound(const Mp3Record& record, std::uint64_t decoded) {
    const SampleRange whole{0, decoded};
    const std::uint64_t frames = record.frames * static_cast<std::uint64_t>(record.samplesPerFrame);
    // Fewer samples than the frames hold: the decoder dropped something itself.
    if (decoded < frames || record.length() == 0 || record.delay + record.padding == 0)
        return whole;
    // More: the record's own frame came out too, as a frame of silence.
    const std::uint64_t first =
        (decoded - frames) + static_cast<std::uint64_t>(record.delay) + kDecoderDelay;
    if (decoded - frames > static_cast<std::uint64_t>(record.samplesPerFrame) ||
        first + record.length() > decoded)
        return whole;
    return SampleRange{first, record.length()};
}

}  // namespace kit::detail
