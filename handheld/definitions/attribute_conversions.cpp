/*
 * Translates single attribute values in both directions, by table lookup for colours and line
 * types and by an offset of 1000 for fill patterns and dimension kinds. The functions share only
 * the constant tables and keep no state, so they can be called in any order. Some values have a
 * handheld style of their own and are tested before the table or the offset applies.
 */
#include "handheld/definitions/attribute_conversions.h"

#include <array>
#include <utility>

namespace pvfiles {
namespace {

// Colour codes with their COLORREF (red in the low byte).
constexpr std::array<std::pair<int32_t, uint32_t>, 15> kColors = {{
    {1, 0x0000FF},
    {2, 0x00FFFF},
    {3, 0x00FF00},
    {4, 0xFFFF00},
    {5, 0xFF0000},
    {6, 0xFF00FF},
    {7, 0xFFFFFF},
    {9000, 0x808080},
    {9001, 0x000080},
    {9002, 0x008000},
    {9003, 0x008080},
    {9004, 0x800000},
    {9005, 0x800080},
    {9006, 0x808000},
    {9007, 0xC0C0C0},
}};

// The program's line types that travel as codes 1001 to 1010, in code order.
constexpr std::array<std::u16string_view, 10> kLineTypes = {
    u"BORDER2", u"DASHDOT",  u"DASHDOT2", u"DASHDOTX2", u"DASHED",
    u"DASHED2", u"DASHEDX2", u"DOT",      u"DOT2",      u"DOTX2"};

constexpr std::u16string_view kContinuous = u"CONTINUOUS";
constexpr int32_t kFirstLineTypeCode = 1001;
constexpr int32_t kCodeOffset = 1000;
constexpr uint16_t kNoFill = 0xFFFF;
constexpr uint16_t kSolidFill = 6;

}  // namespace

// Code 9001 finds 0x000080, which splits into red 0x80, green 0 and blue 0. An unknown code leaves
// rgb at 0.
_COM_OUTPUT_COLOR ColorCodeToHandheld(int32_t colorCode) {
  uint32_t rgb = 0;
  for (const auto& [code, value] : kColors)
    if (code == colorCode) rgb = value;
  return {static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8),
          static_cast<uint8_t>(rgb >> 16)};
}

// Packs the bytes as the table does, red lowest: red 255, green 255, blue 0 gives 0x00FFFF and so
// code 2. Only exact colours match; a near shade gives 0.
int32_t HandheldToColorCode(const _COM_OUTPUT_COLOR& color) {
  const uint32_t rgb = color.byRed | uint32_t(color.byGreen) << 8 | uint32_t(color.byBlue) << 16;
  for (const auto& [code, value] : kColors)
    if (value == rgb) return code;
  return 0;
}

int32_t LineStyleToHandheld(std::u16string_view name) {
  // The plain dash travels as the handheld's own dash style.
  if (name == u"DASHED") return COM_LINE_DASH_STYLE;
  // The position in the table is the code, so DOT at index 7 becomes 1008. Reordering the table
  // would change the meaning of codes already stored.
  for (std::size_t i = 0; i < kLineTypes.size(); ++i)
    if (kLineTypes[i] == name) return kFirstLineTypeCode + static_cast<int32_t>(i);
  return COM_LINE_SOLID_STYLE;
}

std::u16string_view HandheldToLineStyle(int32_t style) {
  if (style == COM_LINE_DASH_STYLE) return u"DASHED2";
  // Both bounds keep the index inside the table; 1010 is the last code accepted.
  if (style >= kFirstLineTypeCode &&
      style < kFirstLineTypeCode + static_cast<int32_t>(kLineTypes.size()))
    return kLineTypes[static_cast<std::size_t>(style - kFirstLineTypeCode)];
  return kContinuous;
}

int32_t FillPatternToHandheld(uint16_t pattern) {
  if (pattern == kNoFill) return COM_FILL_HOLLOW;
  if (pattern == kSolidFill) return COM_FILL_SOLID;
  // Pattern 9001 becomes 10001, clear of the two handheld styles above.
  return int32_t(pattern) + kCodeOffset;
}

uint16_t HandheldToFillPattern(int32_t style) {
  if (style == COM_FILL_HOLLOW) return kNoFill;
  if (style == COM_FILL_SOLID) return kSolidFill;
  // Takes the offset off again, so 10001 gives 9001; the result is cut to 16 bits.
  return static_cast<uint16_t>(static_cast<uint32_t>(style) - kCodeOffset);
}

// Kind 0 stays 0 without the offset, while kind 5 becomes 1005.
int32_t DimensionTypeToHandheld(uint8_t kind) { return kind == 0 ? 0 : kind + kCodeOffset; }

uint8_t HandheldToDimensionType(int32_t type) {
  if (type < kCodeOffset) return 0;  // 0, 2 (invisible) and every code below the offset
  return static_cast<uint8_t>(type - kCodeOffset);
}

}  // namespace pvfiles
