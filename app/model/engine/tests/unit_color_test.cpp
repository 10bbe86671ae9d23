// Unit factors between lengths, and the mapping between colours, codes and the colour list.

#include <gtest/gtest.h>

#include "app/model/engine_colors.h"
#include "app/model/unit_tables.h"

namespace vorn {
namespace {

// The row is the unit converted from and the column the unit converted to: [5][2] turns feet into
// metres, so 10 feet give about 3.048. The entry [5][4] runs the other way: 24 inches times 1/12
// are 2 feet.
TEST(UnitFactors, ConvertLengthsTheWayTheyAreNamed) {
  EXPECT_EQ(UnitFactors[5][2], 0.3048000738591539);
  EXPECT_EQ(UnitFactors[2][5], 3.2808391);
  EXPECT_EQ(UnitFactors[5][4], 0.08333333333333333);
  // A yard or a mile is 3 or 5280 feet.
  EXPECT_EQ(UnitFactors[6][5], 3);
  EXPECT_EQ(UnitFactors[7][5], 5280);
  EXPECT_EQ(UnitFactors[0][0], 1);
  EXPECT_EQ(UnitNames[5], "Feet");
  // There are fourteen names but factors just for units 0 to 7, so index 13 must not be used in
  // UnitFactors.
  EXPECT_EQ(UnitNames[13], "Meters");
}

TEST(EngineColors, MapBetweenWindowsColoursCodesAndTheList) {
  struct Case {
    COLORREF rgb;
    std::int32_t code, basic, index;
  };
  // A COLORREF keeps red in its lowest byte, so 0x00FFFF is yellow and 0x000080 dark red.
  for (const Case& c :
       {Case{0x00FF00, 3, 2, 10}, Case{0x00FFFF, 2, 7, 11}, Case{0x000080, 9001, 6, 1},
        Case{0x808000, 9006, 7, 6}, Case{0xFFFFFF, 7, 7, 15}, Case{0x000000, 0, 0, 0}}) {
    EXPECT_EQ(ColorToCode(c.rgb), c.code) << std::hex << c.rgb;
    EXPECT_EQ(ColorToBasicCode(c.rgb), c.basic) << std::hex << c.rgb;
    EXPECT_EQ(ColorCodeToRGB(c.code), c.rgb) << c.code;
    EXPECT_EQ(ColorCodeToListIndex(c.code), c.index) << c.code;
    EXPECT_EQ(ListIndexToColorCode(c.index), c.code) << c.index;
  }
  // A colour without a code gives 0, the same as black.
  EXPECT_EQ(ColorToCode(0x123456), 0);
  // A number that is already a code passes through unchanged.
  EXPECT_EQ(ColorToCode(9003), 9003);
  EXPECT_EQ(ColorToCode(5), 5);
  EXPECT_EQ(ColorCodeToRGB(0x0000FF), 0x0000FFu);
  EXPECT_EQ(ColorCodeToRGB(12345), 0u);
  // The list ends at index 15; the one after it falls back to code 0.
  EXPECT_EQ(ListIndexToColorCode(16), 0);
}

}  // namespace
}  // namespace vorn
