#pragma once
// Masks and the mask screen.
//
// The mask screen is a one-byte-per-pixel map over the window. While mask
// drawing is on, drawing lands only where the mask screen holds 0.

#include <cstdint>

namespace kit {

// Creates a mask of width x height from one byte per pixel, row by row.
int MakeMask(int width, int height, const std::uint8_t* bytes);
int GetMaskSize(int handle, int* width, int* height);
void DeleteMask(int handle);
// Creates the mask screen (all 0) if it does not exist yet.
void CreateMaskScreen();
// Switches mask drawing on or off.
void SetUseMaskScreen(bool on);
// Writes the mask's bytes onto the mask screen with its top-left at (x, y).
// With `transparent`, 0 bytes of the mask leave the mask screen unchanged.
void DrawMask(int x, int y, int handle, bool transparent);
// Fills the whole mask screen with `value` (0 = everything drawable).
void FillMaskScreen(int value);

}  // namespace kit
