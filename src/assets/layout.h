#pragma once
// The ten layout settings of the in-game screen and their settings file.

#include <string>
#include <vector>

namespace assets {

extern int VIEW_PX, VIEW_PY, VIEW_SX, VIEW_SY;
extern int TEXT_PX, TEXT_PY, TEXT_SX, TEXT_SY;
extern int PIC_PX, PIC_PY;

// Values read from the file are clamped to +-kLayoutLimit, far beyond any
// window position or size, so sums of a few settings and offsets never
// overflow an int.
inline constexpr int kLayoutLimit = 1000000;
int ClampLayoutValue(int value);

void ResetLayoutSettings();
// Applies settings lines (as read from the file) over the current values.
void ApplyLayoutLines(const std::vector<std::string>& lines);
// Reads data\info\setup.txt; a missing file keeps the defaults.
void LoadLayoutSettings();

}  // namespace assets
