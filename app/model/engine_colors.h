#pragma once
// Between Windows colours, the engine's colour numbers and the colour list of the
// dialogs (the sixteen standard colours, black first, white last).

#include <cstdint>

#include "platform/win/types.h"

namespace vorn {

std::int32_t ColorToCode(COLORREF rgb);
COLORREF ColorCodeToRGB(std::int32_t code);
// Only codes 0 to 7, for hatch fills.
std::int32_t ColorToBasicCode(COLORREF rgb);
std::int32_t ColorCodeToListIndex(std::int32_t code);
std::int32_t ListIndexToColorCode(std::int32_t index);
// The names the colour list shows, in its order.
extern const char* const ColorListNames[16];

}  // namespace vorn
