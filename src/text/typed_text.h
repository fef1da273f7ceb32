#pragma once
// A marked-up text placed in a box and typed out over the frames: elements
// flow left to right, move whole to the next line when they do not fit, and
// the box scrolls up a line at a time once its last line is passed.

#include <cstddef>
#include <string_view>

#include "text/advanced_string.h"

namespace adstr {

class TypedText {
  public:
    TypedText(int left, int top, std::string_view markup);

    // Draws the shown lines up to the typing position.
    void draw() const;
    // One frame of typing: scroll one line, or advance one unfinished element.
    void update();
    // Completes every element on the shown lines (scrolling once if the text goes on).
    void skip();
    // As many frames of typing as the shown lines need at once: they appear
    // whole, their sounds still play; stops where the text would scroll.
    void typeShownLines();

    AdvancedString text;
    int left;
    int top;
    int maxWidth = 300;
    int maxLines = 3;
    bool finished = false;
    // Index in text.elements of the first element of the first shown line.
    std::size_t pageStart = 0;

  private:
    enum class Pass { kDraw, kUpdate, kSkip };
    void walk(Pass pass);
};

}  // namespace adstr
