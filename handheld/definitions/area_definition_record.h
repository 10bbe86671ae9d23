#pragma once
// One entry of the program's area code table: the working record of the server's
// area-definition conversions.

#include <array>
#include <cstdint>

#include "handheld/lists/counted_string.h"

namespace pvfiles {

struct AreaDefinitionRecord {
  uint8_t DataType = 0;
  CountedNarrowString AreaCode;
  double Multiplier = 0;
  uint8_t CalcType = 0;
  std::array<uint8_t, 21> AreaName{};
  std::array<uint8_t, 21> AreaDescription{};
  double WallWidth = 0;
  double WallHeight = 0;
  std::array<uint8_t, 33> SegmentStyle{};
  uint16_t FillPattern = 0;
  uint16_t LineColor = 0;
  uint16_t FillColor = 0;
  uint8_t PostDescription = 0;
  uint8_t PostArea = 0;
  uint8_t DimensionType = 0;
  uint8_t Hidden = 0;
};

}  // namespace pvfiles
