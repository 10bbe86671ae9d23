// Mapping between Windows colours, the engine's colour numbers and the dialogs' colour list.

#include "app/model/engine_colors.h"

#include <array>

namespace vorn {
namespace {

struct StandardColor {
  COLORREF rgb;
  std::int32_t code;       // engine colour number
  std::int32_t basicCode;  // among 0 to 7
};

// In the order of the dialogs' colour list.
constexpr std::array<StandardColor, 16> kStandardColors = {{
    {0x000000, 0, 0},     // black
    {0x000080, 9001, 6},  // maroon
    {0x008000, 9002, 3},  // green
    {0x008080, 9003, 3},  // olive
    {0x800000, 9004, 5},  // navy
    {0x800080, 9005, 6},  // purple
    {0x808000, 9006, 7},  // teal
    {0x808080, 9000, 7},  // grey
    {0xC0C0C0, 9007, 7},  // silver
    {0x0000FF, 1, 1},     // red
    {0x00FF00, 3, 2},     // lime
    {0x00FFFF, 2, 7},     // yellow
    {0xFF0000, 5, 5},     // blue
    {0xFF00FF, 6, 7},     // fuchsia
    {0xFFFF00, 4, 4},     // aqua
    {0xFFFFFF, 7, 7},     // white
}};

bool isEngineCode(std::uint32_t value) { return value <= 7 || (value >= 9000 && value <= 9007); }

}  // namespace

std::int32_t ColorToCode(COLORREF rgb) {
  if (isEngineCode(rgb)) return static_cast<std::int32_t>(rgb);
  for (const StandardColor& c : kStandardColors)
    if (c.rgb == rgb) return c.code;
  return 0;
}

COLORREF ColorCodeToRGB(std::int32_t code) {
  for (const StandardColor& c : kStandardColors)
    if (c.rgb == static_cast<COLORREF>(code)) return c.rgb;
  for (const StandardColor& c : kStandardColors)
    if (c.code == code) return c.rgb;
  return 0;
}

std::int32_t ColorToBasicCode(COLORREF rgb) {
  for (const StandardColor& c : kStandardColors)
    if (c.rgb == rgb) return c.basicCode;
  return 7;
}

std::int32_t ColorCodeToListIndex(std::int32_t code) {
  for (std::size_t i = 1; i < kStandardColors.size(); ++i)
    if (kStandardColors[i].code == code) return static_cast<std::int32_t>(i);
  return 0;
}

std::int32_t ListIndexToColorCode(std::int32_t index) {
  if (index < 1 || index >= static_cast<std::int32_t>(kStandardColors.size())) return 0;
  return kStandardColors[static_cast<std::size_t>(index)].code;
}

const char* const ColorListNames[16] = {"Black", "Maroon",  "Green",  "Olive", "Navy", "Purple",
                                        "Teal",  "Gray",    "Silver", "Red",   "Lime", "Yellow",
                                        "Blue",  "Fuchsia", "Aqua",   "White"};

}  // namespace vorn
