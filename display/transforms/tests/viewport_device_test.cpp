// Viewport points and segments to device pixels.

#include "display/kvtransform.h"
#include "display/tests/display_fixture.h"
#include "display/transforms/device_rules.h"
#include "kernel/kvclip.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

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

// The pixels of a segment as the general path finds them: both ends rounded, kept where
// both are inside, else the visible piece the clip finds in the rounded ends, truncated.
struct Drawn {
  int32_t shown;
  int64_t device[4];
};

Drawn throughTheClip(const vport_tbl& v, const double (&ends)[4]) {
  const int64_t x1 = int64_t{v.device_left} + kvview::roundViewport(ends[0]);
  const int64_t y1 = int64_t{v.device_top} + kvview::roundViewport(ends[1]);
  const int64_t x2 = int64_t{v.device_left} + kvview::roundViewport(ends[2]);
  const int64_t y2 = int64_t{v.device_top} + kvview::roundViewport(ends[3]);
  const int64_t flip = int64_t{v.device_bottom} + v.device_top;
  auto inside = [&v](int64_t x, int64_t y) {
    return x >= v.device_left && x <= v.device_right && y >= v.device_top && y <= v.device_bottom;
  };
  if (inside(x1, y1) && inside(x2, y2)) return {1, {x1, flip - y1, x2, flip - y2}};
  const rect_2d window{double(v.device_left), double(v.device_top), double(v.device_right),
                       double(v.device_bottom)};
  const line_2d segment{{double(x1), double(y1)}, {double(x2), double(y2)}};
  line_2d visible, unused;
  if (!kv_clipwindow(&window, &segment, 0, &visible, &unused)) return {0, {}};
  auto flipped = [flip](double y) {
    return std::clamp<int64_t>(flip - kvview::truncateViewport(y),
                               std::numeric_limits<int32_t>::min(),
                               std::numeric_limits<int32_t>::max());
  };
  return {1,
          {kvview::truncateViewport(visible.start.x), flipped(visible.start.y),
           kvview::truncateViewport(visible.end.x), flipped(visible.end.y)}};
}

// Every segment, wherever its ends fall about the rectangle, comes out as the clip of its
// rounded ends gives it: shown or not, and with the same pixels. Rectangles far out in
// the integer range widen the clip's tolerance to many pixels; an upside-down one reorders
// its tests.
TEST_F(DisplayTest, SegmentsComeOutAsTheirClipGivesThem) {
  struct Rectangle {
    int32_t left, top, width, height;
  };
  const Rectangle rectangles[] = {{10, 20, 400, 300},
                                  {-300, -200, 50, 40},
                                  {0, 0, 0, 0},
                                  {2000000000, 1500000000, 800, 600},
                                  {-2000000000, -1500000000, 800, 600},
                                  {400, 300, -390, -280}};
  std::mt19937 random(20261226);
  for (const Rectangle& r : rectangles) {
    const vport_tbl* viewport = useViewport(r.left, r.top, r.width, r.height);
    const double across = std::abs(r.width) + 10.0, down = std::abs(r.height) + 10.0;
    std::uniform_real_distribution<double> x(-2.0 * across, 3.0 * across);
    std::uniform_real_distribution<double> y(-2.0 * down, 3.0 * down);
    std::uniform_int_distribution<int> snapped(0, 3);
    // Some ends sit on or just by the edges, where the rounding and the tolerance decide.
    auto near = [&](double value, double extent) {
      const double edges[] = {0.0, extent, std::round(value), value};
      return edges[snapped(random)] + (snapped(random) - 1.5) * 0.34;
    };
    for (int i = 0; i < 4000; ++i) {
      const double ends[4] = {near(x(random), r.width), near(y(random), r.height),
                              near(x(random), r.width), near(y(random), r.height)};
      const Drawn expected = throughTheClip(*viewport, ends);
      int32_t device[4] = {-7, -7, -7, -7};
      const int32_t shown = kv_get_vport_line(context_, ends[0], ends[1], ends[2], ends[3],
                                              &device[0], &device[1], &device[2], &device[3]);
      ASSERT_EQ(shown, expected.shown)
          << r.left << " " << ends[0] << "," << ends[1] << " " << ends[2] << "," << ends[3];
      if (!shown) continue;
      for (int end = 0; end < 4; ++end)
        ASSERT_EQ(device[end], expected.device[end])
            << r.left << " " << ends[0] << "," << ends[1] << " end " << end;
    }
  }
}

TEST(TransformNullArguments, GiveZero) {
  int32_t x, y;
  EXPECT_EQ(kv_get_vport_pnt(nullptr, 1, 1, &x, &y), 0);
  EXPECT_EQ(kv_get_vport_line(nullptr, 0, 0, 1, 1, &x, &y, &x, &y), 0);
  EXPECT_EQ(kv_get_vport_x(nullptr, 1), 0);
}

}  // namespace
