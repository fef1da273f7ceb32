// Data text files, read line by line the way the game's data expects.
#include "kit/text_file.h"

#include <algorithm>
#include <string_view>

#include "kit/kit_state.h"

namespace kit {
using namespace detail;

namespace {

constexpr std::size_t kMaxLineBytes = 255;
// Data files are a few kilobytes; anything past this is refused as unreadable
// rather than read into memory.
constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string HostPath(const char* gamePath) {
    std::string path = gamePath ? gamePath : "";
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    return path;
}

int OpenTextFile(const char* path) {
    TextFile file;
    if (!ReadRegularFile(HostPath(path), kMaxFileBytes, &file.bytes))
        return -1;
    return S().textFiles.Add(std::move(file));
}

bool TextFileAtEnd(int handle) {
    TextFile* f = S().textFiles.Get(handle);
    return !f || f->pos >= f->bytes.size();
}

bool ReadTextLine(int handle, std::string* line) {
    TextFile* f = S().textFiles.Get(handle);
    if (!f || !line || f->pos >= f->bytes.size())
        return false;
    const std::string& b = f->bytes;
    const std::size_t start = f->pos;
    // Only the bytes a line can span are searched for its CR LF, so a file
    // without line ends is read in linear time.
    const std::size_t reach = std::min(b.size() - start, kMaxLineBytes + 2);
    const std::size_t end = std::string_view(b).substr(start, reach).find("\r\n");
    // A line of up to 255 bytes ends at its CR LF, which is consumed with it.
    if (end != std::string_view::npos) {
        line->assign(b, start, end);
        f->pos = start + end + 2;
        return true;
    }
    const std::size_t rest = b.size() - start;
    if (rest <= kMaxLineBytes) {  // the last line, without CR LF
        line->assign(b, start, rest);
        f->pos = start + rest;
        return true;
    }
    // Too long: cut at 255 bytes, moved back so no UTF-8 character is split;
    // the rest is read as the next line.
    std::size_t cut = kMaxLineBytes;
    while (cut > 0 && IsContinuationByte(b[start + cut]))
        --cut;
    if (cut == 0)
        cut = kMaxLineBytes;  // not text at all: cut where the limit is
    line->assign(b, start, cut);
    f->pos = start + cut;
    return true;
}

void CloseTextFile(int handle) {
    S().textFiles.Take(handle);
}

}  // namespace kit
