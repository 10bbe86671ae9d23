// The common points of circles, arcs and lines.

#include "kernel/circles/tests/circle_fixtures.h"
#include "kernel/kvcircle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using std::numbers::pi;

// Checks intersection calls against geometry worked out by hand, first for circles, then for arcs,
// then for the line through two common points. kv_intcircles returns the number of points. The
// line and arc calls return 1 or 0 for a hit or a miss and leave the number in count. The tests
// reuse p1, p2 and count from call to call, so a check reads what the latest call left there, and
// some checks plant a value first to show that it was not overwritten.
void expectPoint(const pnt_2d& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-12);
  EXPECT_NEAR(p.y, y, 1e-12);
}

double distanceFrom(const circle_2d& c, const pnt_2d& p) {
  return std::hypot(p.x - c.cx, p.y - c.cy);
}

TEST(CircleIntersections, TwoCircles) {
  const circle_2d unit{0, 0, 1}, beside{1, 0, 1}, touching{2, 0, 1}, same{0, 0, 3};
  pnt_2d p1{}, p2{};
  int32_t count = -1;
  EXPECT_EQ(kv_intcircles(&unit, &beside, &p1, &p2, &count), 2);
  EXPECT_EQ(count, 2);
  expectPoint(p1, 0.5, kSin60);
  expectPoint(p2, 0.5, -kSin60);
  EXPECT_EQ(kv_intcircles(&unit, &touching, &p1, &p2, &count), 1);
  expectPoint(p1, 1, 0);
  EXPECT_EQ(kv_intcircles(&unit, &same, &p1, &p2, &count), 0);
  EXPECT_EQ(count, 0);

  // Skew pairs without simple coordinates, checked by distance instead. The first centres are
  // about 4.10 apart, between the radii's difference 0.5 and sum 5.5, so the circles cross twice.
  const circle_2d pairs[][2] = {{{1.5, -2, 3}, {4, 1.25, 2.5}}, {{-10, 4, 7}, {-4, -3, 6}}};
  for (const auto& pair : pairs) {
    ASSERT_EQ(kv_intcircles(&pair[0], &pair[1], &p1, &p2, &count), 2);
    for (const pnt_2d& p : {p1, p2}) {
      EXPECT_NEAR(distanceFrom(pair[0], p), pair[0].radius, 1e-9);
      EXPECT_NEAR(distanceFrom(pair[1], p), pair[1].radius, 1e-9);
    }
  }
}

TEST(CircleIntersections, CircleAndLines) {
  const circle_2d unit{0, 0, 1};
  pnt_2d p1{}, p2{};
  int32_t count = 0;
  // The start and direction describe an unbounded line: backward points away from the circle and
  // still meets it twice. The points come in the order of the direction, so reversing it swaps p1
  // and p2. A zero direction gives no line.
  const ple_2d forward{-2, 0, 3, 0}, backward{-2, 0, -1, 0}, still{0, 0, 0, 0};
  EXPECT_EQ(kv_intcircleln_ple(&unit, &forward, &p1, &p2, &count), 1);
  EXPECT_EQ(count, 2);
  expectPoint(p1, -1, 0);
  expectPoint(p2, 1, 0);
  EXPECT_EQ(kv_intcircleln_ple(&unit, &backward, &p1, &p2, &count), 1);
  expectPoint(p1, 1, 0);
  expectPoint(p2, -1, 0);
  EXPECT_EQ(kv_intcircleln_ple(&unit, &still, &p1, &p2, &count), 0);
  EXPECT_EQ(count, 0);

  const line_2d half{{0, 0}, {2, 0}}, apart{{0, 2}, {1, 2}};
  // With a single hit p2 must stay as it was, so 9 is planted to show a write.
  p2 = {9, 9};
  EXPECT_EQ(kv_intcircleln_ls(&unit, &half, &p1, &p2, &count), 1);
  EXPECT_EQ(count, 1);
  expectPoint(p1, 1, 0);
  EXPECT_EQ(p2.x, 9.0);
  EXPECT_EQ(kv_intcircleln_ls(&unit, &apart, &p1, &p2, &count), 0);
}

TEST(CircleIntersections, CircleAndLineByMode) {
  // Centre and radius say one circle, the coefficients another: (2, 0) radius 1.
  const circleeq c{0, 0, 1, -4, 0, 3};
  const line_2d segment{{-3, 0}, {1.5, 0}};
  const ple_2d line{-3, 0, 1, 0};
  pnt_2d p1{}, p2{};
  int32_t count = 0;
  // Modes 0 and 2 take the centre and radius, 1 and 3 the coefficients; 0 and 1 use the segment, 2
  // and 3 the unbounded line. The segment ends at 1.5, so it holds both -1 and 1 of the first
  // circle but only 1 of the second's 1 and 3.
  EXPECT_EQ(kv_intcircleline(0, &c, &segment, nullptr, &p1, &p2, &count), 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(kv_intcircleline(1, &c, &segment, nullptr, &p1, &p2, &count), 1);
  EXPECT_EQ(count, 1);
  expectPoint(p1, 1, 0);
  EXPECT_EQ(kv_intcircleline(3, &c, nullptr, &line, &p1, &p2, &count), 1);
  EXPECT_EQ(count, 2);
  expectPoint(p2, 3, 0);
  EXPECT_EQ(kv_intcircleline(2, &c, nullptr, &line, &p1, &p2, &count), 1);
  expectPoint(p2, 1, 0);
  EXPECT_EQ(kv_intcircleline(-2, &c, &segment, &line, &p1, &p2, &count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(c.cx, 0.0);
  EXPECT_EQ(c.radius, 1.0);
}

TEST(ArcIntersections, ArcAndSegment) {
  // The fourth field chooses the unit of the angles, 1 for degrees and 0 for radians. Arcs run
  // counterclockwise, so 180 to 0 passes through 270 and is the lower half.
  const arc_2d upper{0, 0, 1, 1, 0, 180}, lower{0, 0, 1, 1, 180, 0};
  const line_2d across{{-2, 0.5}, {2, 0.5}};
  pnt_2d p1{}, p2{};
  int32_t count = 0;
  EXPECT_EQ(kv_intarcline_ls(&upper, &across, &p1, &p2, &count), 1);
  EXPECT_EQ(count, 2);
  expectPoint(p1, -kSin60, 0.5);
  expectPoint(p2, kSin60, 0.5);
  EXPECT_EQ(kv_intarcline_ls(&lower, &across, &p1, &p2, &count), 0);
  EXPECT_EQ(count, 0);

  // A segment that ends inside the circle meets the quarter arc once.
  const arc_2d quarter{0, 0, 1, 0, 0, pi / 2};
  const line_2d inward{{2, 2}, {0, 0}};
  EXPECT_EQ(kv_intarcline_ls(&quarter, &inward, &p1, &p2, &count), 1);
  EXPECT_EQ(count, 1);
  expectPoint(p1, std::sqrt(0.5), std::sqrt(0.5));
  const line_2d far{{5, 5}, {6, 7}};
  EXPECT_EQ(kv_intarcline_ls(&quarter, &far, &p1, &p2, &count), 0);
}

TEST(ArcIntersections, ArcAndLines) {
  // Equal start and end angles mean the whole circle: the hits at -1 and 1 both count, though
  // neither lies at 1 radian.
  const arc_2d closed{0, 0, 1, 0, 1, 1};
  const ple_2d line{-2, 0, 1, 0};
  pnt_2d p1{}, p2{};
  int32_t count = 0;
  EXPECT_EQ(kv_intarcline_ple(&closed, &line, &p1, &p2, &count), 1);
  EXPECT_EQ(count, 2);

  const arc_2d right{0, 0, 1, 1, 270, 90};
  const ile_2d vertical{1, 0, -0.5}, none{0, 0, 1};
  EXPECT_EQ(kv_intarcline_ile(&right, &vertical, &p1, &p2, &count), 1);
  EXPECT_EQ(count, 2);
  // With a and b both zero there is no line, and this call leaves count alone instead of clearing
  // it.
  count = 7;
  EXPECT_EQ(kv_intarcline_ile(&right, &none, &p1, &p2, &count), 0);
  EXPECT_EQ(count, 7);

  const line_2d segment{{0.5, -2}, {0.5, 0}};
  EXPECT_EQ(kv_intarcline(0, &right, &segment, nullptr, nullptr, &p1, &p2, &count), 1);
  EXPECT_EQ(count, 1);
  expectPoint(p1, 0.5, -kSin60);
  // Mode numbers do not follow the argument order: 1 reads the last line argument and 2 the middle
  // one.
  EXPECT_EQ(kv_intarcline(2, &right, nullptr, &vertical, nullptr, &p1, &p2, &count), 1);
  EXPECT_EQ(kv_intarcline(1, &right, nullptr, nullptr, &line, &p1, &p2, &count), 1);
  EXPECT_EQ(count, 1);
  expectPoint(p1, 1, 0);
  EXPECT_EQ(kv_intarcline(3, &right, &segment, &vertical, &line, &p1, &p2, &count), 0);
  EXPECT_EQ(count, 0);
}

TEST(ArcIntersections, TwoArcsKeepThePointsOnBoth) {
  // The circles meet at (0.5, +kSin60) and (0.5, -kSin60). The second arc leaves out
  // the directions from 110 to 130 degrees, where the first point lies, though
  // its box is the whole circle's.
  const arc_2d right{0, 0, 1, 1, 270, 90}, gap{1, 0, 1, 1, 130, 110};
  pnt_2d p1{}, p2{9, 9};
  int32_t count = 0;
  // Seen from (1, 0) the first point lies at 120 degrees, in the gap, and the second at 240. The
  // survivor moves up into p1, and p2 is not written.
  EXPECT_EQ(kv_intarcs(&right, &gap, &p1, &p2, &count), 1);
  EXPECT_EQ(count, 1);
  expectPoint(p1, 0.5, -kSin60);
  EXPECT_EQ(p2.x, 9.0);

  const arc_2d whole{1, 0, 1, 0, 0, 2 * pi - 1e-3};
  EXPECT_EQ(kv_intarcs(&right, &whole, &p1, &p2, &count), 1);
  EXPECT_EQ(count, 2);
  expectPoint(p1, 0.5, kSin60);

  const arc_2d farAway{10, 0, 1, 1, 0, 90}, left{0, 0, 1, 1, 90, 270};
  EXPECT_EQ(kv_intarcs(&right, &farAway, &p1, &p2, &count), 0);
  // The circles cross at x = 0.5, but left stays at x <= 0 and this arc at x <= 1 - cos 30, about
  // 0.134.
  const arc_2d leftOfOther{1, 0, 1, 1, 150, 210};
  EXPECT_EQ(kv_intarcs(&left, &leftOfOther, &p1, &p2, &count), 0);
  EXPECT_EQ(count, 0);
}

TEST(CircleIntersections, LineThroughTheCommonPoints) {
  const circle_2d unit{0, 0, 1}, beside{1, 0, 1}, touching{2, 0, 1}, apart{5, 0, 1};
  ple_2d ple{};
  ile_2d ile{};
  EXPECT_EQ(kv_linetwocircles(0, &unit, &beside, &ple, &ile), 0);
  EXPECT_NEAR(ple.x0, 0.5, 1e-12);
  EXPECT_NEAR(ple.dx, 0, 1e-12);
  // The direction is the step from the first common point to the second, from +kSin60 down to
  // -kSin60.
  EXPECT_NEAR(ple.dy, -2 * kSin60, 1e-12);
  EXPECT_EQ(kv_linetwocircles(1, &unit, &beside, &ple, &ile), 0);
  EXPECT_NEAR(ile.a * 0.5 + ile.c, 0, 1e-12);
  EXPECT_NEAR(ile.b, 0, 1e-12);

  // Touching circles: the common tangent x = 1.
  EXPECT_EQ(kv_linetwocircles(0, &unit, &touching, &ple, &ile), 0);
  EXPECT_NEAR(std::fabs(ile.a), 1, 1e-12);
  EXPECT_NEAR(ile.a * 1 + ile.c, 0, 1e-12);
  EXPECT_NEAR(ple.x0, 1, 1e-12);
  EXPECT_NEAR(ple.dx, 0, 1e-12);

  // Circles that do not meet also return 0, so the untouched output is what shows that no line was
  // found.
  const ple_2d before{7, 7, 7, 7};
  ple = before;
  EXPECT_EQ(kv_linetwocircles(0, &unit, &apart, &ple, &ile), 0);
  EXPECT_EQ(ple.x0, 7.0);
}

}  // namespace
