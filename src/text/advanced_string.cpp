/*
 * Parses markup with "$<NAME:arg>" tags into a list of elements: text runs, images, sounds,
 * spaces, waits, line and page breaks, or objects built by named factories. Font, colour and
 * frames-per-character carry from one tag to the text after it through a ParseState. Text runs
 * type out over time: step advances a counter, visibleBytes turns it into shown typing bytes, and
 * draw prints that prefix. Copying an AdvancedString clones every element.
 */
#include "text/advanced_string.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "app/frame.h"
#include "kit/font.h"
#include "kit/sound.h"
#include "text/element_factory.h"
#include "text/text_metrics.h"

namespace adstr {

// ---- elements ------------------------------------------------------------

String::String(std::string text, std::uint16_t fpc, const int* font, kit::Colour colour)
    : fpc_(fpc),
      text_(std::move(text)),
      font_(font),
      colour_(colour),
      typingBytes_(TypingBytes(text_)) {}

std::unique_ptr<AdvancedStringObject> String::clone() const {
    return std::make_unique<String>(*this);
}

int String::fontHandle() const {
    return font_ ? *font_ : kit::DefaultFont();
}

// Frames needed to show every typing byte, capped to fit uint16. For example, fpc 3 and 10 bytes
// give 30.
std::uint16_t String::doneCount() const {
    const long long total = static_cast<long long>(fpc_) * typingBytes_;
    return static_cast<std::uint16_t>(std::min<long long>(total, UINT16_MAX));
}

// fpc 0 shows everything at once; otherwise counter 7 with fpc 3 shows 2 bytes.
int String::visibleBytes() const {
    if (fpc_ == 0)
        return typingBytes_;
    return std::min(counter_ / fpc_, typingBytes_);
}

void String::draw(int x, int y) const {
    // VisiblePrefixLength maps shown typing bytes to a length in text_, so the substring is cut
    // where that function decides; nothing is drawn at 0.
    const int shown = VisiblePrefixLength(text_, visibleBytes());
    if (shown == 0)
        return;
    const std::string part = text_.substr(0, shown);
    kit::DrawText(x, y, part.c_str(), colour_, fontHandle(), kit::MakeColour(0, 0, 0));
}

// Saturates at UINT16_MAX so the counter never wraps back to showing nothing.
void String::step() {
    if (counter_ < UINT16_MAX)
        ++counter_;
}

// Jumping to doneCount makes isFinished true and visibleBytes full.
void String::finish() {
    counter_ = doneCount();
}

bool String::isFinished() const {
    return fpc_ == 0 || counter_ >= doneCount();
}

int String::width() const {
    return MeasureText(text_, fontHandle());
}

std::unique_ptr<AdvancedStringObject> Image::clone() const {
    return std::make_unique<Image>(*this);
}

void Image::draw(int x, int y) const {
    if (image_)
        assets::DrawImage(*image_, x, y);
}

std::unique_ptr<AdvancedStringObject> Sound::clone() const {
    return std::make_unique<Sound>(*this);
}

// Plays only on the first step. played_ is set even when sound_ is null, so a missing key is not
// looked up again.
void Sound::step() {
    if (played_)
        return;
    if (sound_)
        kit::PlaySound(sound_->handle, kit::kPlayOnce);
    played_ = 1;
}

std::unique_ptr<AdvancedStringObject> Space::clone() const {
    return std::make_unique<Space>(*this);
}
std::unique_ptr<AdvancedStringObject> Wait::clone() const {
    return std::make_unique<Wait>(*this);
}
std::unique_ptr<AdvancedStringObject> NewLine::clone() const {
    return std::make_unique<NewLine>(*this);
}
std::unique_ptr<AdvancedStringObject> NewPage::clone() const {
    return std::make_unique<NewPage>(*this);
}

// ---- parsing ---------------------------------------------------------------

int ParseDecimal(std::string_view text) {
    // Skips leading whitespace, takes one optional sign, then digits up to the first non-digit; no
    // digits gives 0. The magnitude is capped at 2^32 so it cannot overflow, then clamped to int.
    // For example, "-99999999999" becomes INT_MIN.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                               text[i] == '\r' || text[i] == '\v' || text[i] == '\f')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = std::min<long long>(value * 10 + (text[i] - '0'), 1LL << 32);
        ++i;
    }
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

namespace {

struct ParseState {
    const int* font = nullptr;
    kit::Colour colour = kit::MakeColour(255, 255, 255);
    // Starting state: default font (nullptr makes fontHandle use kit::DefaultFont), white, 3
    // frames per byte.
    int fpc = 3;
};

// Position of the first "$<" that opens a tag, or npos.
std::size_t FindTagStart(std::string_view text) {
    // The "$<" must sit at least three characters before the end, so a trailing "$<>" stays text.
    // Once a "$<" has no ">" after it, the rest of the text is plain.
    for (std::size_t i = 0; i + 3 < text.size(); ++i) {
        if (text[i] != '$' || text[i + 1] != '<')
            continue;
        if (text.find('>', i + 2) != std::string_view::npos)
            return i;
        return std::string_view::npos;  // no ">" further on, so no later tag either
    }
    return std::string_view::npos;
}

// Cuts at every comma and space; runs of them count as one, empty parts vanish.
std::vector<std::string_view> SplitNumbers(std::string_view text) {
    // For example, "10, 20,30" gives "10", "20" and "30".
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t cut = text.find_first_of(", ", start);
        const std::size_t end = cut == std::string_view::npos ? text.size() : cut;
        if (end > start)
            parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

int ColourChannel(std::string_view part) {
    return std::clamp(ParseDecimal(part), 0, 255);
}

void ReportMissingKey(const char* what, std::string_view key) {
    const std::string message =
        std::string("AdvancedString: invalid ") + what + " = " + std::string(key);
    app::ShowError(message.c_str());
}

// Text between tags, as runs that each move whole to the next line when they
// do not fit: a word with the spaces after it, so that Latin text wraps
// between words (Japanese, written without spaces, stays one run).
void AppendText(std::vector<std::unique_ptr<AdvancedStringObject>>& out, std::string_view text,
                const ParseState& state) {
    // A negative fpc from an FPC tag becomes 0, which shows the run at once.
    const auto fpc = static_cast<std::uint16_t>(std::max(state.fpc, 0));
    while (!text.empty()) {
        // A run ends after the spaces that follow a word. For example, "ab  cd" gives "ab  " and
        // "cd", and a leading space forms a run of its own.
        std::size_t end = text.find(' ');
        end = end == std::string_view::npos ? text.size() : text.find_first_not_of(' ', end);
        if (end == std::string_view::npos)
            end = text.size();
        out.push_back(std::make_unique<String>(std::string(text.substr(0, end)), fpc, state.font,
                                               state.colour));
        text.remove_prefix(end);
    }
}

void ApplyTag(std::vector<std::unique_ptr<AdvancedStringObject>>& out, std::string_view name,
              std::string_view arg, ParseState& state) {
    // An empty name and "P" add nothing. An unknown font key resets to the default font. COLOR
    // needs exactly three numbers or the colour is kept. Unknown image and sound keys still add an
    // element, holding null.
    const std::string key(arg);
    if (name.empty() || name == "P")
        return;
    if (name == "N") {
        out.push_back(std::make_unique<NewLine>());
    } else if (name == "NEWPAGE") {
        out.push_back(std::make_unique<NewPage>());
    } else if (name == "FONT") {
        if (assets::fontKeys.contains(key)) {
            state.font = assets::fontKeys.get(key);
        } else {
            state.font = nullptr;
            ReportMissingKey("font-key", key);
        }
    } else if (name == "COLOR") {
        const auto parts = SplitNumbers(arg);
        if (parts.size() == 3) {
            state.colour = kit::MakeColour(ColourChannel(parts[0]), ColourChannel(parts[1]),
                                           ColourChannel(parts[2]));
        }
    } else if (name == "FPC") {
        state.fpc = ParseDecimal(arg);
    } else if (name == "IMG") {
        const assets::ImageRef* image = nullptr;
        if (assets::imageKeys.contains(key)) {
            image = assets::imageKeys.get(key);
        } else {
            ReportMissingKey("image-key", key);
        }
        out.push_back(std::make_unique<Image>(image));
    } else if (name == "SOUND") {
        const assets::SoundEntry* sound = nullptr;
        if (assets::soundKeys.contains(key)) {
            sound = assets::soundKeys.get(key);
        } else {
            ReportMissingKey("sound-key", key);
        }
        out.push_back(std::make_unique<Sound>(sound));
    } else if (name == "SPACE") {
        out.push_back(std::make_unique<Space>(static_cast<std::uint16_t>(ParseDecimal(arg))));
    } else if (name == "WAIT") {
        out.push_back(std::make_unique<Wait>(static_cast<std::uint16_t>(ParseDecimal(arg))));
    } else {
        // Any other name is looked up among optional object factories. An unknown name is
        // reported; a null factory or a null result adds nothing.
        const std::string factoryName(name);
        if (!assets::optionalObjectKeys.contains(factoryName)) {
            ReportMissingKey("OptionalObject-key", factoryName);
            return;
        }
        auto& factory = assets::optionalObjectKeys.get(factoryName);
        if (!factory)
            return;
        if (auto element = factory->build(key))
            out.push_back(std::move(element));
    }
}

}  // namespace

// FindTagStart only returns a start with a ">" after it, so close is always found. The name runs
// up to the first colon and the argument after it: "$<FPC:2>" gives FPC and "2", while "$<N>"
// gives N with an empty argument.
AdvancedString::AdvancedString(std::string_view markup) {
    ParseState state;
    std::string_view rest = markup;
    while (!rest.empty()) {
        const std::size_t start = FindTagStart(rest);
        if (start == std::string_view::npos) {
            AppendText(elements, rest, state);
            break;
        }
        if (start > 0)
            AppendText(elements, rest.substr(0, start), state);
        const std::size_t close = rest.find('>', start + 2);
        const std::string_view body = rest.substr(start + 2, close - start - 2);
        const std::size_t colon = body.find(':');
        const std::string_view name = body.substr(0, colon);
        const std::string_view arg =
            colon == std::string_view::npos ? std::string_view() : body.substr(colon + 1);
        // rest moves past the tag before ApplyTag, so the state it changes applies to the text
        // that follows.
        rest = rest.substr(close + 1);
        ApplyTag(elements, name, arg, state);
    }
}

// A deep copy: each element is cloned, so the two strings type out independently; lineHeight is
// copied as is.
AdvancedString::AdvancedString(const AdvancedString& other) : lineHeight(other.lineHeight) {
    for (const auto& element : other.elements)
        elements.push_back(element->clone());
}

AdvancedString& AdvancedString::operator=(const AdvancedString& other) {
    if (this != &other)
        *this = AdvancedString(other);
    return *this;
}

}  // namespace adstr
