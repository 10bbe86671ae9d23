#pragma once
// Single attributes between the program's conventions and the handheld's: colour
// codes, line-style names, fill patterns, dimension kinds. Values outside the tables
// map to black, "CONTINUOUS" and 0.

#include <cstdint>
#include <string_view>

#include "handheld/pvfiles.h"

namespace pvfiles {

_COM_OUTPUT_COLOR ColorCodeToHandheld(int32_t colorCode);
int32_t HandheldToColorCode(const _COM_OUTPUT_COLOR& color);

// Exact, case-sensitive names; no name is "CONTINUOUS".
int32_t LineStyleToHandheld(std::u16string_view name);
std::u16string_view HandheldToLineStyle(int32_t style);

int32_t FillPatternToHandheld(uint16_t pattern);
uint16_t HandheldToFillPattern(int32_t style);

int32_t DimensionTypeToHandheld(uint8_t kind);
uint8_t HandheldToDimensionType(int32_t type);

}  // namespace pvfiles
