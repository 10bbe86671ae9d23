#pragma once
// Colours reduced to a palette of at most 256 entries.

#include "kernel/kvrecord.h"

#include <cstdint>

namespace kvview {

// The entry within 0.01 of the colour in every channel, else a new entry
// while there are fewer than 256, else the nearest.
int32_t paletteIndex(float red, float green, float blue, rgb_color* palette, int32_t& count);

}  // namespace kvview
