#pragma once
// Marked-up text: a message parsed into elements (runs of text, pictures,
// sounds, spaces, pauses, line and page breaks) that type themselves out.
//
// Markup: $<N> new line, $<NEWPAGE>, $<P> (ignored), $<FONT:key>,
// $<COLOR:r,g,b>, $<FPC:n> frames per typed byte, $<IMG:key>, $<SOUND:key>,
// $<SPACE:n>, $<WAIT:n>, and $<NAME:arg> for factories registered by name.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/image_ref.h"
#include "assets/registries.h"
#include "kit/graphics.h"

namespace adstr {

enum Kind : int {
    kString = 1,
    kImage = 2,
    kSound = 3,
    kSpace = 4,
    kWait = 5,
    kNewLine = 6,
    kNewPage = 7,
};

// One element of a marked-up text.
class AdvancedStringObject {
  public:
    virtual ~AdvancedStringObject() = default;
    virtual std::unique_ptr<AdvancedStringObject> clone() const = 0;
    // Draws with the top-left corner at (x, y).
    virtual void draw(int x, int y) const = 0;
    // One frame of this element's own typing.
    virtual void step() = 0;
    // Completes the typing at once.
    virtual void finish() = 0;
    virtual bool isFinished() const = 0;
    // Horizontal room taken, in pixels.
    virtual int width() const = 0;
    virtual int kind() const = 0;
};

// A run of text typed byte by byte (double-byte counts, see text_metrics.h).
class String : public AdvancedStringObject {
  public:
    // `font` points at a font handle in the font table; null means the kit's default font.
    String(std::string text, std::uint16_t fpc, const int* font, kit::Colour colour);
    std::unique_ptr<AdvancedStringObject> clone() const override;
    void draw(int x, int y) const override;
    void step() override;
    void finish() override;
    bool isFinished() const override;
    int width() const override;
    int kind() const override { return kString; }

    // Typed bytes shown now, at most the text's typing length.
    int visibleBytes() const;
    std::uint16_t counter() const { return counter_; }
    std::uint16_t fpc() const { return fpc_; }
    const std::string& text() const { return text_; }
    const int* font() const { return font_; }
    kit::Colour colour() const { return colour_; }

  private:
    int fontHandle() const;
    // Counter value at which the run is complete: fpc x length, held within the
    // 16-bit counter so an overlong run still completes instead of typing forever.
    std::uint16_t doneCount() const;

    std::uint16_t counter_ = 0;
    std::uint16_t fpc_;
    std::string text_;
    const int* font_;
    kit::Colour colour_;
    int typingBytes_;
};

class Image : public AdvancedStringObject {
  public:
    explicit Image(const assets::ImageRef* image) : image_(image) {}
    std::unique_ptr<AdvancedStringObject> clone() const override;
    void draw(int x, int y) const override;
    void step() override {}
    void finish() override {}
    bool isFinished() const override { return true; }
    int width() const override { return image_ ? image_->width : 0; }
    int kind() const override { return kImage; }

  private:
    const assets::ImageRef* image_;
};

// Plays its sound once when the typing reaches it.
class Sound : public AdvancedStringObject {
  public:
    explicit Sound(const assets::SoundEntry* sound) : sound_(sound) {}
    std::unique_ptr<AdvancedStringObject> clone() const override;
    void draw(int, int) const override {}
    void step() override;
    void finish() override {}
    bool isFinished() const override { return played_ != 0; }
    int width() const override { return 0; }
    int kind() const override { return kSound; }

  private:
    const assets::SoundEntry* sound_;
    std::uint8_t played_ = 0;
};

class Space : public AdvancedStringObject {
  public:
    explicit Space(std::uint16_t room) : room_(room) {}
    std::unique_ptr<AdvancedStringObject> clone() const override;
    void draw(int, int) const override {}
    void step() override {}
    void finish() override {}
    bool isFinished() const override { return true; }
    int width() const override { return room_; }
    int kind() const override { return kSpace; }

  private:
    std::uint16_t room_;
};

// Holds the typing for a number of frames.
class Wait : public AdvancedStringObject {
  public:
    explicit Wait(std::uint16_t frames) : frames_(frames) {}
    std::unique_ptr<AdvancedStringObject> clone() const override;
    void draw(int, int) const override {}
    void step() override { ++counter_; }
    void finish() override { counter_ = frames_; }
    bool isFinished() const override { return counter_ >= frames_; }
    int width() const override { return 0; }
    int kind() const override { return kWait; }

  private:
    std::uint16_t frames_;
    std::uint16_t counter_ = 0;
};

// An element that only marks a place in the text: it takes no room, shows nothing and is
// done at once.
class Marker : public AdvancedStringObject {
  public:
    void draw(int, int) const override {}
    void step() override {}
    void finish() override {}
    bool isFinished() const override { return true; }
    int width() const override { return 0; }
};

class NewLine : public Marker {
  public:
    std::unique_ptr<AdvancedStringObject> clone() const override;
    int kind() const override { return kNewLine; }
};

// Accepted for old texts; it neither breaks a line nor waits.
class NewPage : public Marker {
  public:
    std::unique_ptr<AdvancedStringObject> clone() const override;
    int kind() const override { return kNewPage; }
};

// A parsed marked-up text. Keys missing from the registries are reported
// through app::ShowError (which ends the program after the frame); parsing
// goes on without them.
class AdvancedString {
  public:
    AdvancedString() = default;
    explicit AdvancedString(std::string_view markup);
    AdvancedString(const AdvancedString& other);
    AdvancedString& operator=(const AdvancedString& other);
    AdvancedString(AdvancedString&&) = default;
    AdvancedString& operator=(AdvancedString&&) = default;

    std::vector<std::unique_ptr<AdvancedStringObject>> elements;
    // Distance between lines in pixels.
    int lineHeight = 20;
};

// Reads a decimal integer the way "%d" does: leading blanks, an optional
// sign, digits up to the first other character; 0 when there are none.
int ParseDecimal(std::string_view text);

}  // namespace adstr
