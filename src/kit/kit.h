#pragma once
// The platform layer: everything the game needs from the machine.
#include "kit/font.h"
#include "kit/graphics.h"
#include "kit/input.h"
#include "kit/mask.h"
#include "kit/sound.h"
#include "kit/system.h"
#include "kit/testing.h"
#include "kit/text_file.h"
#include "kit/window.h"
#include "kit/work_image.h"
