// The built-in fill patterns as callers read them.

#include "display/kvhatch.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Reads one stored pattern line and checks that the call returns the index it was asked for. The
// check does not stop the test, so a refused read is reported and the zeroed record goes back.
fill_pattern line(int32_t style, int32_t index) {
  fill_pattern record{};
  EXPECT_EQ(kv_get_fillpat_line(style, index, &record), index) << style << " / " << index;
  return record;
}

// The two pointers pick the vector's range constructor, so the result holds the ndash entries in
// use and not the unused rest of the array.
std::vector<double> dashes(const fill_pattern& record) {
  return {record.dash, record.dash + record.ndash};
}

TEST(BuiltinPatterns, LineCounts) {
  const struct {
    int32_t style;
    int32_t count;
  } cases[] = {{9000, 2}, {9001, 1}, {9014, 13}, {9016, 14}, {9031, 21},  {9066, 2},
               {8999, 0}, {9067, 0}, {0, 0},     {-1, 0},    {INT_MIN, 0}};
  for (const auto& c : cases) EXPECT_EQ(kv_get_fillpat_line_count(c.style), c.count) << c.style;
}

// Every line of every style can be read, and no line beyond the count: the
// table's lines agree with its counts.
TEST(BuiltinPatterns, EveryStyleHoldsItsCountOfLines) {
  int32_t lines = 0;
  for (int32_t style = 9000; style <= 9066; ++style) {
    const int32_t count = kv_get_fillpat_line_count(style);
    // A style inside the range must hold a line; a count of 0 is the answer for numbers outside
    // 9000 to 9066.
    ASSERT_GT(count, 0) << style;
    for (int32_t i = 0; i < count; ++i) {
      const fill_pattern record = line(style, i);
      // appendHatchLines draws nothing for a spacing of zero, so such a line would vanish from the
      // hatch without an error.
      EXPECT_NE(record.offset_y, 0.0) << style << " / " << i;
      EXPECT_GE(record.ndash, 0);
      EXPECT_LE(record.ndash, 6);
    }
    fill_pattern record{};
    // The count itself is the first index past the end.
    EXPECT_EQ(kv_get_fillpat_line(style, count, &record), -1) << style;
    lines += count;
  }
  EXPECT_EQ(lines, 215);
}

TEST(BuiltinPatterns, RefusesWhatItDoesNotHold) {
  fill_pattern record{};
  EXPECT_EQ(kv_get_fillpat_line(9001, 1, &record), -1);
  EXPECT_EQ(kv_get_fillpat_line(9001, -1, &record), -1);
  EXPECT_EQ(kv_get_fillpat_line(9067, 0, &record), -1);
  EXPECT_EQ(kv_get_fillpat_line(8999, 0, &record), -1);
  EXPECT_EQ(kv_get_fillpat_line(9001, 0, nullptr), -1);
}

// Lengths come back already multiplied by the scale, angles do not. Products are compared with
// DOUBLE_EQ because rounding may move their last bits.
TEST(BuiltinPatterns, StoredValuesAreScaled) {
  const fill_pattern hatch = line(9001, 0);
  EXPECT_EQ(hatch.angle, 45.0);
  EXPECT_EQ(hatch.offset_y, 0.125);
  EXPECT_EQ(hatch.ndash, 0);
  EXPECT_EQ(hatch.scale, 1.0);

  const fill_pattern first = line(9066, 0), second = line(9066, 1);
  EXPECT_EQ(first.scale, 0.05);
  EXPECT_DOUBLE_EQ(first.offset_y, 0.25);
  const std::vector<double> expected_first{0.6, -0.15, 0.6, -0.15, 0.025, -0.5};
  // This sequence starts with a gap. Both sequences add up to 2.025, so the two lines of the style
  // stay in step along the hatch.
  const std::vector<double> expected_second{-1.675, 0.025, -0.15, 0.025, -0.15};
  ASSERT_EQ(dashes(first).size(), expected_first.size());
  ASSERT_EQ(dashes(second).size(), expected_second.size());
  for (std::size_t i = 0; i < expected_first.size(); ++i)
    EXPECT_DOUBLE_EQ(first.dash[i], expected_first[i]) << i;
  for (std::size_t i = 0; i < expected_second.size(); ++i)
    EXPECT_DOUBLE_EQ(second.dash[i], expected_second[i]) << i;

  const fill_pattern road = line(9053, 0);
  EXPECT_EQ(road.offset_x, 0.0);
  EXPECT_DOUBLE_EQ(road.offset_y, 0.25);
  ASSERT_EQ(road.ndash, 2);
  EXPECT_DOUBLE_EQ(road.dash[0], 0.6);
  EXPECT_DOUBLE_EQ(road.dash[1], -0.15);

  // A base point, an offset and dots: the last lines of 9014.
  const fill_pattern stones = line(9014, 12);
  EXPECT_EQ(stones.angle, -42.5);
  EXPECT_DOUBLE_EQ(stones.base_x, -3.23 * 0.05);
  EXPECT_DOUBLE_EQ(stones.offset_x, 3.6234 * 0.05);
  EXPECT_DOUBLE_EQ(stones.offset_y, 4.678 * 0.05);
  // A dash of length zero is a dot.
  EXPECT_EQ(stones.dash[0], 0.0);
  EXPECT_DOUBLE_EQ(stones.dash[5], -7.35 * 0.05);
}

// Styles of the first kind draw in palette entry 0, the others BYBLOCK.
TEST(BuiltinPatterns, DashColours) {
  // The styles sit on both sides of each change of colour, for example 9019 and 9020.
  const struct {
    int32_t style;
    int32_t color;
  } cases[] = {{9000, 9008}, {9001, 0},    {9019, 0}, {9020, 9008},
               {9041, 9008}, {9052, 9008}, {9053, 0}, {9066, 0}};
  for (const auto& c : cases) {
    const fill_pattern record = line(c.style, 0);
    // ScanlineCutter takes its colour from aux[0] alone; the test holds the other entries to the
    // same value.
    for (const int32_t color : record.aux) EXPECT_EQ(color, c.color) << c.style;
  }
}

}  // namespace
