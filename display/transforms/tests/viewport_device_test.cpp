// Viewport points and segments to device pixels.

#include "display/kvtransform.h"
#include "display/tests/display_fixture.h"
#include "display/transforms/device_rules.h"

#include <cmath>
#include <limits>

namespace {

TEST_F(DisplayTest, RoundingGoesUpOnlyBeyondAHalf) {
  useViewport(10, 20, 400, 300);
  const std::pair<double, int32_t> cases[] = {{2.5, 12}, {2.50000016, 13}, {-0.7, 10},
                                              {2.6, 13}, {-2.6, 8},        {1e300, 2147483647}};
  for (const auto& [x, device] : cases) EXPECT_EQ(kv_get_vport_x(context_, x), device) << x;
  EXPECT_EQ(kv_get_vport_y(context_, 2.5), 320 - 2);
  EXPECT_EQ(kv_get_screen_x(context_, 2.9), 12);
  EXPECT_EQ(kv_get_screen_y(context_, 2.9), 337);
}

// The rounding of ends inside the viewport skips the range checks: wherever it answers,
// it answers as the general rounding does and lands inside, and it answers for every
// coordinate inside.
TEST(RoundingWithin, AgreesWithTheGeneralRounding) {
  constexpr int32_t kExtent = 400;
  const double half_up = 0.5 + vorn::kEngineTolerance.allowance(0.5);
  const double cases[] = {0.0,
                          -0.0,
                          0.5,
                          half_up,
                          std::nextafter(half_up, 1.0),
                          0.99999999,
                          2.50000016,
                          199.5000001,
                          std::nextafter(kExtent - 0.5, 0.0),
                          kExtent - 0.5,
                          kExtent - 0.4,
                          kExtent,
                          std::nextafter(double{kExtent}, 1e9),
                          kExtent + 0.4,
                          -1e-300,
                          -0.4,
                          1e300,
                          std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
  for (const double value : cases) {
    const int32_t general = kvview::roundViewport(value);
    const bool inside = value >= 0.0 && value <= kExtent;
    int32_t rounded = -1;
    EXPECT_EQ(kvview::roundWithin(value, kExtent, rounded), inside) << value;
    if (!inside) continue;
    EXPECT_EQ(rounded, general) << value;
    EXPECT_GE(rounded, 0) << value;
    EXPECT_LE(rounded, kExtent) << value;
  }
  int32_t rounded = -1;
  EXPECT_TRUE(kvview::roundWithin(std::numeric_limits<int32_t>::max(),
                                  std::numeric_limits<int32_t>::max(), rounded));
  EXPECT_EQ(rounded, std::numeric_limits<int32_t>::max());
}

// Segments with both ends at or inside the edges come out as they are; an end a hair
// beyond an edge rounds back onto it.
TEST_F(DisplayTest, SegmentsInsideKeepTheirEnds) {
  useViewport(10, 20, 400, 300);
  struct Case {
    double x1, y1, x2, y2;
    int32_t device[4];
  };
  const Case cases[] = {
      {0, 0, 400, 300, {10, 320, 410, 20}},
      {2.5, 2.50000016, 399.6, 0.49, {12, 317, 410, 320}},
      {400.4, -0.4, 5, 5, {410, 320, 15, 315}},
      {-0.6, 5, 5, 5, {10, 315, 15, 315}},
  };
  for (const Case& c : cases) {
    int32_t device[4] = {-1, -1, -1, -1};
    ASSERT_EQ(kv_get_vport_line(context_, c.x1, c.y1, c.x2, c.y2, &device[0], &device[1],
                                &device[2], &device[3]),
              1)
        << c.x1;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(device[i], c.device[i]) << c.x1 << " end " << i;
  }
}

TEST_F(DisplayTest, PointsInsideAndOutside) {
  useViewport(10, 20, 400, 300);
  int32_t x = -1, y = -1;
  EXPECT_EQ(kv_get_vport_pnt(context_, 5, 5, &x, &y), 1);
  EXPECT_EQ(x, 15);
  EXPECT_EQ(y, 315);
  x = y = -1;
  EXPECT_EQ(kv_get_vport_pnt(context_, 500, 5, &x, &y), 0);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(kv_get_vport_pnt_nc(context_, 500, 5, &x, &y), 0);
  EXPECT_EQ(x, 510);
}

TEST_F(DisplayTest, SegmentsAreClippedToTheViewport) {
  useViewport(0, 0, 400, 300);
  int32_t x1, y1, x2, y2;
  EXPECT_EQ(kv_get_vport_line(context_, -50, -50, -10, -80, &x1, &y1, &x2, &y2), 0);
  ASSERT_EQ(kv_get_vport_line(context_, -100, 100, 500, 100, &x1, &y1, &x2, &y2), 1);
  EXPECT_EQ(x1, 0);
  EXPECT_EQ(x2, 400);
  EXPECT_EQ(y1, 200);
  EXPECT_EQ(y2, 200);
}

// A construction line seen close up reaches far beyond the integer range;
// its visible piece must still be the right one.
TEST_F(DisplayTest, SegmentsBeyondTheIntegerRangeAreClippedFirst) {
  useViewport(0, 0, 400, 300);
  int32_t x1, y1, x2, y2;
  ASSERT_EQ(kv_get_vport_line(context_, -5e11, -5e11 + 150, 5e11, 5e11 + 150, &x1, &y1, &x2, &y2),
            1);
  // The diagonal y = x + 150 (y up) crosses the rectangle from (0, 150) to
  // (150, 300).
  EXPECT_NEAR(x1, 0, 1);
  EXPECT_NEAR(y1, 300 - 150, 1);
  EXPECT_NEAR(x2, 150, 1);
  EXPECT_NEAR(y2, 0, 1);
  EXPECT_EQ(kv_get_vport_line(context_, -5e11, 1e6, 5e11, 1e6, &x1, &y1, &x2, &y2), 0);
}

TEST(TransformNullArguments, GiveZero) {
  int32_t x, y;
  EXPECT_EQ(kv_get_vport_pnt(nullptr, 1, 1, &x, &y), 0);
  EXPECT_EQ(kv_get_vport_line(nullptr, 0, 0, 1, 1, &x, &y, &x, &y), 0);
  EXPECT_EQ(kv_get_vport_x(nullptr, 1), 0);
}

}  // namespace
