/*
 * Translates area definitions and drawing attributes between the desktop's records and codes and
 * the handheld's. Whole definitions pass through an AreaDefinitionRecord: RecordFrom copies the
 * caller's fields in, the definition conversions work on that copy, and PutRecord copies it back.
 * Single colors, styles and dimension kinds go straight to the attribute conversions. Null
 * pointers are skipped and the result is still S_OK, so a caller can't learn from the HRESULT
 * whether anything was written.
 */
#include "handheld/server/obj_conv.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "handheld/definitions/area_definition_record.h"
#include "handheld/definitions/attribute_conversions.h"
#include "handheld/definitions/definition_conversions.h"

namespace pvfiles {
namespace {

// A counted field of the caller's record, byte by byte up to its first zero byte.
template <std::size_t N>
void CopyUpToZero(std::array<uint8_t, N>& to, const uint8_t (&from)[N]) {
  // Clearing first means a short text leaves no tail of an older, longer one.
  to.fill(0);
  // The first byte is the count, so an empty field stops the loop at once and stays all zero.
  // "Garage" is copied as 6 and its six letters. The bound on N ends a field that is full and has
  // no zero byte.
  for (std::size_t i = 0; i < N && from[i]; ++i) to[i] = from[i];
}

template <std::size_t N>
void CopyUpToZero(uint8_t (&to)[N], const std::array<uint8_t, N>& from) {
  std::fill(std::begin(to), std::end(to), uint8_t{0});
  for (std::size_t i = 0; i < N && from[i]; ++i) to[i] = from[i];
}

AreaDefinitionRecord RecordFrom(const _COM_VRN4WIN_AREADEFINITION& v) {
  AreaDefinitionRecord record;
  record.DataType = v.DataType;
  // A null code pointer leaves the record's code as it was constructed.
  if (v.AreaCode) record.AreaCode.AssignText(NarrowText(v.AreaCode).c_str());
  record.Multiplier = v.Multiplier;
  record.CalcType = v.CalcType;
  CopyUpToZero(record.AreaName, v.AreaName);
  CopyUpToZero(record.AreaDescription, v.AreaDescription);
  CopyUpToZero(record.SegmentStyle, v.SegmentStyle);
  record.WallWidth = v.WallWidth;
  record.WallHeight = v.WallHeight;
  record.FillPattern = v.FillPattern;
  record.LineColor = v.LineColor;
  record.FillColor = v.FillColor;
  record.PostDescription = v.PostDescription;
  record.PostArea = v.PostArea;
  record.DimensionType = v.DimensionType;
  record.Hidden = v.Hidden;
  return record;
}

// The record back into the caller's fields; the code goes into the caller's own
// buffer, which holds AreaCodeLength characters and a NUL.
void PutRecord(const AreaDefinitionRecord& record, _COM_VRN4WIN_AREADEFINITION& v) {
  v.DataType = record.DataType;
  // With an empty code, or no buffer to put it in, the caller's code stays as it was.
  if (record.AreaCode.Length() > 0 && v.AreaCode) {
    std::memset(v.AreaCode, 0, v.AreaCodeLength);
    const std::u16string code = WidenText(record.AreaCode.Text());
    // The code is cut to the caller's length: "BASEMENT1" with AreaCodeLength 7 becomes "BASEMEN".
    const std::size_t n = std::min<std::size_t>(code.size(), v.AreaCodeLength);
    std::copy_n(code.begin(), n, v.AreaCode);
    // With a code that fills the length, n equals AreaCodeLength, so the buffer needs one
    // character more than that length.
    v.AreaCode[n] = 0;
  }
  v.Multiplier = record.Multiplier;
  v.CalcType = record.CalcType;
  CopyUpToZero(v.AreaName, record.AreaName);
  CopyUpToZero(v.AreaDescription, record.AreaDescription);
  CopyUpToZero(v.SegmentStyle, record.SegmentStyle);
  v.WallWidth = record.WallWidth;
  v.WallHeight = record.WallHeight;
  v.FillPattern = record.FillPattern;
  v.LineColor = record.LineColor;
  v.FillColor = record.FillColor;
  v.PostDescription = record.PostDescription;
  v.PostArea = record.PostArea;
  v.DimensionType = record.DimensionType;
  v.Hidden = record.Hidden;
}

}  // namespace

HRESULT PVNObjConv::ConverttoVRN4WinDefinition(_COM_VRN4WIN_AREADEFINITION* Vrn4Win,
                                               const _COM_AREADEFINITION* Pvn) {
  if (!Vrn4Win || !Pvn) return S_OK;
  // The record starts from the caller's desktop fields, so whatever the conversion doesn't set
  // goes back with its old value. Vrn4Win must therefore be filled in before the call, including
  // AreaCode and AreaCodeLength.
  AreaDefinitionRecord record = RecordFrom(*Vrn4Win);
  ToVRN4WinDefinition(AreaDefinitionFromCom(*Pvn), record);
  PutRecord(record, *Vrn4Win);
  return S_OK;
}

HRESULT PVNObjConv::ConverttoPVNDefinition(_COM_AREADEFINITION* Pvn,
                                           const _COM_VRN4WIN_AREADEFINITION* Vrn4Win) {
  if (!Pvn || !Vrn4Win) return S_OK;
  *Pvn = AreaDefinitionToCom(ToPVNDefinition(RecordFrom(*Vrn4Win)));
  return S_OK;
}

HRESULT PVNObjConv::ConverttoPVNColor(_COM_OUTPUT_COLOR* Color, int32_t ColorCode) {
  // The conversion is total: a code outside the color table gives black, not an error.
  if (Color) *Color = ColorCodeToHandheld(ColorCode);
  return S_OK;
}

HRESULT PVNObjConv::ConverttoVRN4WinColor(int32_t* ColorCode, _COM_OUTPUT_COLOR Color) {
  if (ColorCode) *ColorCode = HandheldToColorCode(Color);
  return S_OK;
}

HRESULT PVNObjConv::ConverttoPVNLineStyle(int32_t* Style, const char16_t* StyleName) {
  // A null name leaves Style alone, while an unknown name overwrites it with 0, the code of
  // CONTINUOUS.
  if (Style && StyleName) *Style = LineStyleToHandheld(StyleName);
  return S_OK;
}

HRESULT PVNObjConv::ConverttoVRN4WinLineStyle(char16_t* StyleName, int32_t BufferLength,
                                              int32_t Style) {
  // The sign is tested before the cast below, where a negative length would turn into a huge
  // count.
  if (!StyleName || BufferLength <= 0) return S_OK;
  const std::u16string_view name = HandheldToLineStyle(Style);
  // Only the characters of the name are written, without a terminator, so the caller passes a
  // zeroed buffer. Length 3 with code 1002 turns "DASHDOT" into "DAS".
  std::copy_n(name.begin(),
              std::min<std::size_t>(name.size(), static_cast<std::size_t>(BufferLength)),
              StyleName);
  return S_OK;
}

HRESULT PVNObjConv::ConverttoPVNFillStyle(int32_t* Style, uint16_t FillPattern) {
  // Pattern 6 becomes 1, 9001 becomes 10001, 0 becomes 1000 and 0xFFFF becomes 0; the reverse call
  // undoes these.
  if (Style) *Style = FillPatternToHandheld(FillPattern);
  return S_OK;
}

HRESULT PVNObjConv::ConverttoVRN4WinFillStyle(uint16_t* FillPattern, int32_t Style) {
  if (FillPattern) *FillPattern = HandheldToFillPattern(Style);
  return S_OK;
}

HRESULT PVNObjConv::ConverttoPVNDimensionType(int32_t* Type, uint8_t DimensionType) {
  if (Type) *Type = DimensionTypeToHandheld(DimensionType);
  return S_OK;
}

HRESULT PVNObjConv::ConverttoVRN4WinDimensionType(uint8_t* DimensionType, int32_t Type) {
  // Codes above 1000 carry the kind, so 1003 gives 3, while 1000 and lower codes such as 2 give 0.
  if (DimensionType) *DimensionType = HandheldToDimensionType(Type);
  return S_OK;
}

}  // namespace pvfiles
