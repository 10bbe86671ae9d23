/*
 * Converts a whole definition field by field through the _COM_AREADEFINITION structure, in both
 * directions. Texts pass between Windows-1252 bytes and fixed 16-bit fields, while colours,
 * styles, fills and dimension kinds go through the attribute conversions. The directions are not
 * symmetrical: one builds a fresh definition, including its label fonts, and the other writes over
 * an existing record and leaves the rest of it alone.
 */
#include "handheld/definitions/definition_conversions.h"

#include <algorithm>
#include <array>

#include "handheld/definitions/attribute_conversions.h"
#include "handheld/lists/wide_text.h"
#include "platform/win/cp1252.h"

namespace pvfiles {
namespace {

constexpr int32_t kFontHeight = -11;
constexpr int32_t kFontWeight = 400;
constexpr std::u16string_view kFontFace = u"Tahoma";
constexpr std::size_t kNameCharacters = 20;
constexpr std::size_t kStyleCharacters = 32;
constexpr uint8_t kShortTextType = 6;

// The characters after a counted field's length byte, up to its first zero byte.
template <std::size_t N>
std::string CountedChars(const std::array<uint8_t, N>& field) {
  std::string text;
  // Starts behind the length byte, whose value is not consulted: {6, 'G', 'a'} followed by zeros
  // gives "Ga".
  for (std::size_t i = 1; i < N && field[i]; ++i) text.push_back(static_cast<char>(field[i]));
  return text;
}

// A length byte and at most N - 1 characters; the length never claims more than the
// field holds.
template <std::size_t N>
void SetCounted(std::array<uint8_t, N>& field, std::string_view text) {
  // Clears the rest of a longer former text, which CountedChars would otherwise read on into.
  field.fill(0);
  const std::size_t n = std::min(text.size(), N - 1);
  field[0] = static_cast<uint8_t>(n);
  std::copy_n(text.begin(), n, field.begin() + 1);
}

// A completely filled field has no closing zero, so the field size ends the loop as well.
template <std::size_t N>
std::u16string FieldText(const uint16_t (&field)[N]) {
  std::u16string text;
  for (std::size_t i = 0; i < N && field[i]; ++i) text.push_back(static_cast<char16_t>(field[i]));
  return text;
}

// A text of N or more characters fills the field without a closing zero, which FieldText allows
// for.
template <std::size_t N>
void SetField(uint16_t (&field)[N], std::u16string_view text) {
  std::fill(std::begin(field), std::end(field), uint16_t{0});
  std::copy_n(text.begin(), std::min(text.size(), N), field);
}

_COM_OUTPUT_FONT LabelFont() {
  _COM_OUTPUT_FONT font{};
  font.Height = kFontHeight;
  font.Boldness = kFontWeight;
  SetField(font.FaceName, kFontFace);
  return font;
}

}  // namespace

// Goes by way of UTF-8, so byte 0xE9 becomes two UTF-8 bytes and then the single character U+00E9.
std::u16string WidenText(std::string_view text) { return Utf8ToUtf16(win::cp1252ToUtf8(text)); }

std::string NarrowText(std::u16string_view text) { return win::utf8ToCp1252(Utf16ToUtf8(text)); }

// SubtractFrom and Children are not assigned, so the record keeps its own.
void ToVRN4WinDefinition(const HandheldAreaDefinition& handheld, AreaDefinitionRecord& record) {
  const _COM_AREADEFINITION h = AreaDefinitionToCom(handheld);
  record.DataType = kShortTextType;
  const std::u16string code = FieldText(h.AreaType);
  if (!code.empty()) record.AreaCode.AssignText(NarrowText(code).c_str());
  record.Multiplier = h.Multiplier;
  // When both flags are set, Positive wins and the type is 1.
  record.CalcType = h.Positive ? 1 : h.AutoSubtract ? 2 : 0;
  // Cut after narrowing, when each character is one byte, so 20 bytes are 20 characters.
  SetCounted(record.AreaName, NarrowText(FieldText(h.AreaName)).substr(0, kNameCharacters));
  SetCounted(record.AreaDescription,
             NarrowText(FieldText(h.AreaDescription)).substr(0, kNameCharacters));
  record.WallWidth = h.WallWidth;
  record.WallHeight = h.WallHeight;
  SetCounted(record.SegmentStyle, NarrowText(HandheldToLineStyle(h.LineStyle.Style)));
  record.FillPattern = HandheldToFillPattern(h.FillStyle.Style);
  record.LineColor = static_cast<uint16_t>(HandheldToColorCode(h.LineStyle.Color));
  record.FillColor = static_cast<uint16_t>(HandheldToColorCode(h.FillStyle.Color));
  record.PostDescription = h.PostName ? 1 : 0;
  record.PostArea = h.PostSize ? 1 : 0;
  record.Hidden = h.Hidden ? 1 : 0;
  record.DimensionType = HandheldToDimensionType(h.DimensionType);
}

HandheldAreaDefinition ToPVNDefinition(const AreaDefinitionRecord& record) {
  // Zeroed first, so whatever is not assigned below goes out as zero.
  _COM_AREADEFINITION h{};
  // An unset code can have a null text, from which no string_view may be made.
  SetField(h.AreaType, WidenText(record.AreaCode.Text() ? record.AreaCode.Text() : ""));
  SetField(h.AreaName, WidenText(CountedChars(record.AreaName)));
  SetField(h.AreaDescription, WidenText(CountedChars(record.AreaDescription)));
  h.DimensionType = DimensionTypeToHandheld(record.DimensionType);
  h.WallWidth = record.WallWidth;
  h.WallHeight = record.WallHeight;
  h.Multiplier = record.Multiplier;
  // Any type other than 1 and 2 leaves both flags false.
  h.Positive = record.CalcType == 1;
  h.AutoSubtract = record.CalcType == 2;
  h.PostName = record.PostDescription != 0;
  h.PostSize = record.PostArea != 0;
  h.Hidden = record.Hidden != 0;
  h.Dimensions = LabelFont();
  h.Size = LabelFont();
  // The cast restores the sign of the 16-bit field: 0xFFFF becomes -1, which is in no table row
  // and gives black.
  h.LineStyle.Color = ColorCodeToHandheld(static_cast<int16_t>(record.LineColor));
  h.FillStyle.Color = ColorCodeToHandheld(static_cast<int16_t>(record.FillColor));
  h.LineStyle.Style =
      LineStyleToHandheld(WidenText(CountedChars(record.SegmentStyle)).substr(0, kStyleCharacters));
  h.FillStyle.Style = FillPatternToHandheld(record.FillPattern);
  return AreaDefinitionFromCom(h);
}

}  // namespace pvfiles
