#include "text/typed_text.h"

namespace adstr {

TypedText::TypedText(int left, int top, std::string_view markup)
    : text(markup), left(left), top(top) {}

void TypedText::draw() const {
    const_cast<TypedText*>(this)->walk(Pass::kDraw);
}

void TypedText::update() {
    walk(Pass::kUpdate);
}

void TypedText::skip() {
    walk(Pass::kSkip);
}

void TypedText::typeShownLines() {
    // A text has a few hundred steps at most; the bound only guards against
    // an element that never finishes.
    constexpr int kMaxSteps = 100000;
    const std::size_t page = pageStart;
    for (int n = 0; n < kMaxSteps && !finished && pageStart == page; ++n)
        walk(Pass::kUpdate);
}

// The one layout walk shared by drawing, typing and skipping, so all three
// agree on where every element sits.
void TypedText::walk(Pass pass) {
    const auto& elements = text.elements;
    int x = left;
    int y = top;
    int line = 0;
    // First element of the second shown line: where a one-line scroll starts.
    std::size_t nextLineStart = 0;
    bool haveNextLineStart = false;

    for (std::size_t i = pageStart; i < elements.size(); ++i) {
        AdvancedStringObject& element = *elements[i];
        const bool overflows =
            static_cast<unsigned>(x + element.width()) > static_cast<unsigned>(left + maxWidth);
        if (overflows || element.kind() == kNewLine) {
            x = left;
            y += text.lineHeight;
            ++line;
            if (!haveNextLineStart) {
                const std::size_t candidate = element.kind() == kNewLine ? i + 1 : i;
                // A too-wide element at the page start leaves the first line empty;
                // scrolling to itself would never move on, so wait for the next break.
                if (candidate != pageStart) {
                    nextLineStart = candidate;
                    haveNextLineStart = true;
                }
            }
            if (line >= maxLines) {
                if (pass != Pass::kDraw && haveNextLineStart)
                    pageStart = nextLineStart;
                return;
            }
        }
        if (pass == Pass::kDraw) {
            element.draw(x, y);
            if (!element.isFinished())
                return;
        } else if (!element.isFinished()) {
            if (pass == Pass::kUpdate) {
                element.step();
                return;
            }
            element.finish();
        }
        x += element.width();
    }
    if (pass == Pass::kUpdate)
        finished = true;
}

}  // namespace adstr
