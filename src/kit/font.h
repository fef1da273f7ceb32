#pragma once
// Fonts and text. Strings are UTF-8.

#include "kit/graphics.h"

namespace kit {

inline constexpr int kFontAntialiased = 0;
inline constexpr int kFontEdged = 1;
inline constexpr int kFontAntialiasedEdged = 2;

// Creates a font. An empty or null face means the kit's default face, a
// Japanese-capable sans (the story's text may reach it). Thickness 7 or more
// draws bold; edged types draw a one-pixel outline in the edge colour.
// A face that is not installed is replaced by a Japanese-capable substitute
// (face_lookup.h). Returns a handle or -1.
int CreateFont(const char* face, int size, int thickness, int type);
void DeleteFont(int handle);
// The built-in default font (size 16) used by the *Default variants.
int DefaultFont();

// Draws `text` with its top-left at (x, y). `edgeColour` is used by edged fonts.
void DrawText(int x, int y, const char* text, Colour colour, int font, Colour edgeColour);
// Width in pixels of the first `byteLength` bytes of `text`.
int TextWidth(const char* text, int byteLength, int font);
// Line height of a font in pixels.
int FontHeight(int font);

}  // namespace kit
