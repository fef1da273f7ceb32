#pragma once
// Stage numbers 0 to 17: each morning, night and fatality of the five days.

#include <memory>

#include "stage/stage.h"

namespace stage {

inline constexpr int kStageCount = 18;

// The stage of that number, or null for a number outside the table. The
// table is written beside the stage classes it lists (stories/stage_factory.cpp):
// the stage engine, and what starts a stage by number, names no story.
std::unique_ptr<Stage> CreateStage(int number);

}  // namespace stage
