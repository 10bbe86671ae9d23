// Viewport points and segments to device pixels.

#include "display/kvtransform.h"
#include "display/tests/display_fixture.h"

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
