#pragma once
// Shared pieces of the text tests: fixed glyph widths instead of font files,
// and a text element that records where it was drawn.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/registries.h"
#include "text/advanced_string.h"
#include "text/element_factory.h"
#include "text/text_metrics.h"

namespace text_test {

// 8 pixels per ASCII character, 16 per Japanese one.
inline int FixedWidth(const char* text, int byteLength, int) {
    return 8 * adstr::TypingBytes(std::string_view(text, byteLength));
}

struct Placement {
    int id;
    int x;
    int y;
    bool operator==(const Placement&) const = default;
};

inline std::vector<Placement>& Drawn() {
    static std::vector<Placement> drawn;
    return drawn;
}

// $<BOX:w> is a finished element w pixels wide that logs its draws by its id
// (the order in which the boxes were built).
class Box : public adstr::AdvancedStringObject {
  public:
    Box(int id, int width) : id_(id), width_(width) {}
    std::unique_ptr<adstr::AdvancedStringObject> clone() const override {
        return std::make_unique<Box>(*this);
    }
    void draw(int x, int y) const override { Drawn().push_back({id_, x, y}); }
    void step() override {}
    void finish() override {}
    bool isFinished() const override { return true; }
    int width() const override { return width_; }
    int kind() const override { return 100; }

  private:
    int id_;
    int width_;
};

class BoxFactory : public adstr::ElementFactory {
  public:
    std::unique_ptr<adstr::AdvancedStringObject> build(const std::string& arg) override {
        return std::make_unique<Box>(built_++, adstr::ParseDecimal(arg));
    }

  private:
    int built_ = 0;
};

// Installs the fixed widths, the BOX factory and the two font keys for one test.
class TextEnvironment {
  public:
    TextEnvironment() {
        adstr::SetWidthFunction(&FixedWidth);
        assets::optionalObjectKeys.clear();
        assets::optionalObjectKeys.add("BOX", std::make_unique<BoxFactory>());
        assets::fontKeys.clear();
        assets::fontKeys.add("normal", &assets::fonts[0]);
        assets::fontKeys.add("bold", &assets::fonts[1]);
        Drawn().clear();
    }
    ~TextEnvironment() {
        adstr::SetWidthFunction(nullptr);
        assets::optionalObjectKeys.clear();
        assets::fontKeys.clear();
    }
};

}  // namespace text_test
