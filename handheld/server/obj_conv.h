/*
 * The class adds no fields of its own, so its calls don't depend on one another and need no order.
 * Each method writes through its first argument and takes its input from the others.
 */
#pragma once
// PVNObjConv: the attribute conversions behind the class's interface.

#include "handheld/pvfiles.h"
#include "handheld/server/com_object.h"

namespace pvfiles {

class PVNObjConv final : public ComObject<IPVNObjConv, IID_IPVNObjConv> {
 public:
  // Vrn4Win is input as well as output: its old fields seed the result, and its code buffer
  // receives the new code.
  HRESULT ConverttoVRN4WinDefinition(_COM_VRN4WIN_AREADEFINITION* Vrn4Win,
                                     const _COM_AREADEFINITION* Pvn) override;
  HRESULT ConverttoPVNDefinition(_COM_AREADEFINITION* Pvn,
                                 const _COM_VRN4WIN_AREADEFINITION* Vrn4Win) override;
  HRESULT ConverttoPVNColor(_COM_OUTPUT_COLOR* Color, int32_t ColorCode) override;
  HRESULT ConverttoVRN4WinColor(int32_t* ColorCode, _COM_OUTPUT_COLOR Color) override;
  HRESULT ConverttoPVNLineStyle(int32_t* Style, const char16_t* StyleName) override;
  // BufferLength counts characters, not bytes, and no terminator is added.
  HRESULT ConverttoVRN4WinLineStyle(char16_t* StyleName, int32_t BufferLength,
                                    int32_t Style) override;
  HRESULT ConverttoPVNFillStyle(int32_t* Style, uint16_t FillPattern) override;
  HRESULT ConverttoVRN4WinFillStyle(uint16_t* FillPattern, int32_t Style) override;
  HRESULT ConverttoPVNDimensionType(int32_t* Type, uint8_t DimensionType) override;
  HRESULT ConverttoVRN4WinDimensionType(uint8_t* DimensionType, int32_t Type) override;
};

}  // namespace pvfiles
