#pragma once
// Pictures ("graphics"): loading, drawing and the draw state.
//
// Handles are small non-negative integers; -1 means none. Drawing or deleting
// handle -1 does nothing. Coordinates are window pixels (800 x 480).

#include <cstdint>

namespace kit {

// A 0x00RRGGBB colour value.
using Colour = std::uint32_t;
Colour MakeColour(int r, int g, int b);

// Loads a PNG file (other formats read as missing). Paths use backslashes.
int LoadGraphic(const char* path);
// Loads a picture and cuts it into `count` cells of cellW x cellH, `columns`
// cells per row, read row by row. Writes `count` handles into `out` (all -1 on
// failure). Returns 0 on success, -1 on failure.
int LoadDivGraphic(const char* path, int count, int columns, int rows, int cellW, int cellH,
                   int* out);
// Returns 0 and the size, or -1 for an invalid handle (size untouched).
int GetGraphicSize(int handle, int* width, int* height);
// The alpha (0..255) of the picture's pixel as it was loaded; 0 beside the
// picture; -1 for an invalid handle or a picture drawn into since.
int GraphicAlphaAt(int handle, int x, int y);
void DeleteGraphic(int handle);
// An off-screen picture of the given size usable as a draw target.
int MakeScreen(int width, int height, bool withAlpha);

// Draws with the top-left corner at (x, y). `transparent` honours the alpha channel.
void DrawGraphic(int x, int y, int handle, bool transparent);
void DrawGraphicMirrored(int x, int y, int handle, bool transparent);
// Stretches into the rectangle (x1, y1)-(x2, y2), right and bottom exclusive.
void DrawGraphicStretched(int x1, int y1, int x2, int y2, int handle, bool transparent);
// Draws scaled by `scale` and rotated by `angle` radians about the picture's
// centre, which lands on (cx, cy).
void DrawGraphicRotated(int cx, int cy, double scale, double angle, int handle, bool transparent,
                        bool mirrored);

// Lines and boxes; boxes span (x1, y1)-(x2, y2), right and bottom exclusive.
void DrawLine(int x1, int y1, int x2, int y2, Colour colour);
void DrawBox(int x1, int y1, int x2, int y2, Colour colour, bool filled);

// Draw state, applied to every later drawing call.
// Brightness multiplies each colour channel by value / 255.
void SetDrawBright(int r, int g, int b);
inline constexpr int kBlendNone = 0;
inline constexpr int kBlendAlpha = 1;
inline constexpr int kBlendAdd = 2;
// Mode and parameter (0..255 opacity for alpha and add).
void SetDrawBlendMode(int mode, int param);

// Filters that rewrite a picture in place.
// Monochrome: grey scale tinted by the two colour-difference values (0, 0 = plain grey).
void FilterMonochrome(int handle, int cb, int cr);
// Gaussian blur; `width` in pixels (8, 16, 32), `strength` on a 0..1400 scale (100 = 1.0).
void FilterGaussianBlur(int handle, int width, int strength);
// Shrinks the content of `src` by `factor` into the top-left of `dst`
// (which may be the same picture).
void FilterReduce(int src, int dst, int factor);

// Reads the current draw target's pixel (0x00RRGGBB); -1 outside.
std::int64_t ReadPixel(int x, int y);

}  // namespace kit
