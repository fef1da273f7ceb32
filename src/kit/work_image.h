#pragma once
// Work images: 32-bit RGBA pictures in memory that code can read and compose
// before turning them into drawable pictures.

#include <cstdint>

namespace kit {

// Returns a work image handle or -1.
int LoadWorkImage(const char* path);
int MakeWorkImage(int width, int height);
int GetWorkImageSize(int handle, int* width, int* height);
void FillWorkImage(int handle, int r, int g, int b, int a);
// Copies the rectangle (sx, sy, w, h) of `src` to (dx, dy) in `dst`, clipped to both.
void CopyWorkImageRect(int src, int sx, int sy, int w, int h, int dst, int dx, int dy);
// Reads one pixel into r, g, b, a (each 0..255). Returns -1 outside the image.
int ReadWorkImagePixel(int handle, int x, int y, int* r, int* g, int* b, int* a);
// Writes one pixel.
void WriteWorkImagePixel(int handle, int x, int y, int r, int g, int b, int a);
// A drawable picture holding a copy of the work image; -1 on failure.
int MakeGraphicFromWorkImage(int handle);
void DeleteWorkImage(int handle);

}  // namespace kit
