// Circles and lines tangent to lines, circles and points, checked against the
// distances that define tangency.

#include "kernel/circles/tests/circle_fixtures.h"
#include "kernel/kvcircle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Runs the tangent constructions on small hand-made geometry, asserting the integer result first
// and then inspecting the records that were filled in. Simple layouts are compared with literal
// centres and radii; slanted ones are checked by measuring distances from the result to the given
// elements, which needs no worked-out answer. An ASSERT leaves the test at once, so the
// measurements after it do not run on records of a failed call. Degenerate or unsolvable input is
// expected to give a particular nonzero code.
constexpr double tight = 1e-9;

double distance(const pnt_2d& p, double x, double y) { return std::hypot(p.x - x, p.y - y); }

double distance(const circle_2d& a, const circle_2d& b) {
  return std::hypot(a.cx - b.cx, a.cy - b.cy);
}

// Measures from the circle's centre. The tests compare the result with a positive radius for
// centres on either side of a line, so they rely on an unsigned distance.
double distanceToLine(const circle_2d& c, const line_2d& line) {
  return distanceToLine(c.cx, c.cy, line);
}

void expectCentre(const circle_2d& c, double x, double y, double radius) {
  EXPECT_NEAR(c.cx, x, tight);
  EXPECT_NEAR(c.cy, y, tight);
  EXPECT_NEAR(c.radius, radius, tight);
}

// The axes give one unit circle in each quadrant, and the order is part of the expectation:
// clockwise from the upper left one at (-1, 1).
TEST(TangentCircles, TwoLines) {
  const line_2d along{{0, 0}, {1, 0}}, up{{0, 0}, {0, 1}};
  circle_2d c[4];
  int32_t count = 0;
  ASSERT_EQ(kv_circlestan2lines(&along, &up, 1, &count, &c[0], &c[1], &c[2], &c[3]), 0);
  EXPECT_EQ(count, 4);
  expectCentre(c[0], -1, 1, 1);
  expectCentre(c[1], 1, 1, 1);
  expectCentre(c[2], 1, -1, 1);
  expectCentre(c[3], -1, -1, 1);

  // The slopes are -1 and 1.1, so these lines are neither parallel to an axis nor perpendicular to
  // each other. All four circles are measured against both lines.
  const line_2d l1{{1, 2}, {4, -1}}, l2{{-3, 0}, {2, 5.5}};
  ASSERT_EQ(kv_circlestan2lines(&l1, &l2, 0.8, &count, &c[0], &c[1], &c[2], &c[3]), 0);
  for (const circle_2d& circle : c) {
    EXPECT_NEAR(distanceToLine(circle, l1), 0.8, tight);
    EXPECT_NEAR(distanceToLine(circle, l2), 0.8, tight);
  }
  // Parallel lines and a line whose two points coincide have separate codes, 6 and 2.
  const line_2d parallel{{0, 3}, {2, 3}}, point{{1, 1}, {1, 1}};
  EXPECT_EQ(kv_circlestan2lines(&along, &parallel, 1, &count, &c[0], &c[1], &c[2], &c[3]), 6);
  EXPECT_EQ(kv_circlestan2lines(&point, &up, 1, &count, &c[0], &c[1], &c[2], &c[3]), 2);
  // The first call left count at 4, so zero here shows that it was reset since then.
  EXPECT_EQ(count, 0);
}

TEST(TangentCircles, PointAndLine) {
  const line_2d line{{-5, 0}, {5, 0}};
  circle_2d c1{}, c2{};
  int32_t count = 0;
  // A unit circle touching the line from above has its centre at height 1. For a point at height h
  // the centre lies sqrt(1 - (h - 1)^2) to either side: 0 for top, where both circles merge into
  // one, and 1 for mid. For far the root would be of 1 - 4, so there is no circle.
  const pnt_2d top{0, 2}, mid{0, 1}, far{0, 3}, on{2, 0};
  ASSERT_EQ(kv_circpnttanln(1, &top, &line, &c1, &c2, &count), 0);
  EXPECT_EQ(count, 1);
  expectCentre(c1, 0, 1, 1);
  ASSERT_EQ(kv_circpnttanln(1, &mid, &line, &c1, &c2, &count), 0);
  EXPECT_EQ(count, 2);
  expectCentre(c1, 1, 1, 1);
  expectCentre(c2, -1, 1, 1);
  EXPECT_EQ(kv_circpnttanln(1, &far, &line, &c1, &c2, &count), 71);
  EXPECT_EQ(kv_circpnttanln(1, &on, &line, &c1, &c2, &count), 70);

  // The point lies 4 / sqrt(10), about 1.26, from the line. That is less than the diameter 3, so
  // two circles exist.
  const line_2d slanted{{0, 0}, {3, -1}};
  const pnt_2d p{1, 1};
  ASSERT_EQ(kv_circpnttanln(1.5, &p, &slanted, &c1, &c2, &count), 0);
  ASSERT_EQ(count, 2);
  for (const circle_2d& c : {c1, c2}) {
    EXPECT_NEAR(distanceToLine(c, slanted), 1.5, tight);
    EXPECT_NEAR(distance(p, c.cx, c.cy), 1.5, tight);
  }
}

TEST(TangentCircles, TwoCircles) {
  const circle_2d a{0, 0, 1}, b{4, 1, 2};
  circle_2d c1{}, c2{};
  int32_t count = 0;
  for (int32_t mode : {0, 1}) {
    // In mode 0 the circles touch from outside and the centres are the sum of the radii apart,
    // here 5 and 6. In mode 1 the new circle encloses the given ones and the distances are the
    // differences, 3 and 2.
    const double radius = 4.0, side = mode == 0 ? 1.0 : -1.0;
    ASSERT_EQ(kv_circletan2circles(mode, &a, &b, radius, &c1, &c2, &count), 0) << mode;
    ASSERT_EQ(count, 2);
    for (const circle_2d& c : {c1, c2}) {
      EXPECT_NEAR(distance(c, a), radius + side * a.radius, tight);
      EXPECT_NEAR(distance(c, b), radius + side * b.radius, tight);
    }
    // c1 lies left of the direction from a to b.
    EXPECT_GT((b.cx - a.cx) * (c1.cy - a.cy) - (b.cy - a.cy) * (c1.cx - a.cx), 0);
  }
  // It shares its centre with a, so no direction leads from one to the other.
  const circle_2d same{0, 0, 2};
  EXPECT_EQ(kv_circletan2circles(2, &a, &b, 3, &c1, &c2, &count), 1);
  EXPECT_EQ(kv_circletan2circles(0, &a, &same, 3, &c1, &c2, &count), 16);
  // The centres of a and b are sqrt(17), about 4.12, apart. Radius 0.1 would need a centre 1.1
  // from one and 2.1 from the other, which cannot meet; in mode 1 radius 1.5 leaves only 0.5 and
  // 0.5.
  EXPECT_EQ(kv_circletan2circles(0, &a, &b, 0.1, &c1, &c2, &count), 72);
  EXPECT_EQ(kv_circletan2circles(1, &a, &b, 1.5, &c1, &c2, &count), 72);
  EXPECT_EQ(count, 0);
}

TEST(TangentCircles, LineAndCircle) {
  // The circle crosses the line: its centre lies 0.5 to the line's left.
  const line_2d line{{-1, -2}, {6, 1}};
  // The length of the line's direction (7, 3). The circle's centre is the line's midpoint (2.5,
  // -0.5) moved by half the unit left normal (-3, 7) / norm.
  const double norm = std::sqrt(58.0);
  const circle_2d c{2.5 - 1.5 / norm, -0.5 + 3.5 / norm, 3};
  const double radius = 1;
  for (int32_t mode : {1, 2, 3, 4}) {
    circle_2d c1{}, c2{};
    int32_t count = 0;
    ASSERT_EQ(kv_circletanlncircle(mode, &line, &c, radius, &count, &c1, &c2), 0) << mode;
    ASSERT_EQ(count, 2) << mode;
    // Odd modes touch the circle from outside, with centres 1 + 3 = 4 apart. Even modes touch from
    // inside; 1 - 3 is negative, hence the fabs below.
    const double apart = mode % 2 == 1 ? radius + c.radius : radius - c.radius;
    // The sign of the cross product of the line's direction with the vector to the centre: true
    // means left of the line.
    auto side = [&](const circle_2d& x) {
      const double dx = line.end.x - line.start.x, dy = line.end.y - line.start.y;
      return dx * (x.cy - line.start.y) - dy * (x.cx - line.start.x) > 0;
    };
    for (const circle_2d& x : {c1, c2}) {
      EXPECT_NEAR(distanceToLine(x, line), radius, tight) << mode;
      EXPECT_NEAR(distance(x, c), std::fabs(apart), tight) << mode;
      // Modes 1 and 2 put the new circle on the side of the line where the given centre lies,
      // modes 3 and 4 on the opposite side.
      EXPECT_EQ(side(x), mode <= 2 ? side(c) : !side(c)) << mode;
    }
  }
  const line_2d point{{1, 1}, {1, 1}};
  circle_2d c1{}, c2{};
  int32_t count = 0;
  EXPECT_EQ(kv_circletanlncircle(1, &point, &c, radius, &count, &c1, &c2), 2);
  // Its centre lies about 6.7 left of the line. Mode 3 wants a centre 1 to the right, so at least
  // 7.7 away, while touching allows only 1 + 1 = 2.
  const circle_2d away{10, 10, 1};
  EXPECT_EQ(kv_circletanlncircle(3, &line, &away, 1, &count, &c1, &c2), 72);
}

TEST(TangentCircles, PointAndCircle) {
  const circle_2d c{0, 0, 2};
  const pnt_2d p{5, 1};
  for (int32_t mode : {0, 1}) {
    circle_2d c1{}, c2{};
    int32_t count = 0;
    ASSERT_EQ(kv_circletancircle(mode, &c, &p, 4, &c1, &c2, &count), 0);
    ASSERT_EQ(count, 2);
    for (const circle_2d& x : {c1, c2}) {
      EXPECT_NEAR(distance(p, x.cx, x.cy), 4, tight);
      // Mode 0 touches from outside, 4 + 2 = 6 between the centres; mode 1 encloses the circle, 4
      // - 2 = 2.
      EXPECT_NEAR(distance(x, c), mode == 1 ? 2 : 6, tight);
    }
  }
  circle_2d c1{}, c2{};
  int32_t count = 0;
  const pnt_2d centre{0, 0};
  EXPECT_EQ(kv_circletancircle(0, &c, &centre, 1, &c1, &c2, &count), 68);
  // The new centre would have to be 0.5 from the circle's centre and 2.5 from p, but these are
  // sqrt(26), about 5.1, apart.
  EXPECT_EQ(kv_circletancircle(1, &c, &p, 2.5, &c1, &c2, &count), 72);
}

TEST(TangentLines, CommonTangentsOfTwoCircles) {
  const circle_2d a{0, 0, 1}, b{4, 0, 1};
  line_2d t[4];
  int32_t count = 0;
  // b is passed first, yet the tangents are expected to start on a, the circle at the origin, and
  // to end on b.
  ASSERT_EQ(kv_tantwocircles(&b, &a, &count, &t[0], &t[1], &t[2], &t[3]), 0);
  EXPECT_EQ(count, 4);
  EXPECT_NEAR(t[0].start.x, 0, tight);
  EXPECT_NEAR(t[0].start.y, 1, tight);
  EXPECT_NEAR(t[0].end.x, 4, tight);
  EXPECT_NEAR(t[0].end.y, 1, tight);
  EXPECT_NEAR(t[1].start.y, -1, tight);
  EXPECT_NEAR(t[1].end.y, -1, tight);

  struct Case {
    circle_2d a, b;
    int32_t count;
  };
  // The centre distance decides the count. It is about 5.39 against a radius sum of 3 in the first
  // case, about 2.24 between 0.5 and 3.5 in the second, and 0.5 below the radius difference 2 in
  // the last.
  const Case cases[] = {
      {{0, 0, 1}, {5, 2, 2}, 4},    // apart
      {{0, 0, 2}, {2, 1, 1.5}, 2},  // crossing: the external tangents
      {{0, 0, 1}, {3, 0, 2}, 3},    // touching from outside
      {{0, 0, 3}, {1, 0, 2}, 2},    // touching from inside: one line, once each way
      {{0, 0, 3}, {0.5, 0, 1}, 0},  // one inside the other
  };
  for (const Case& c : cases) {
    line_2d out[4] = {};
    ASSERT_EQ(kv_tantwocircles(&c.a, &c.b, &count, &out[0], &out[1], &out[2], &out[3]), 0);
    EXPECT_EQ(count, c.count) << c.b.cx;
    for (int32_t i = 0; i < count; ++i) {
      EXPECT_NEAR(distance(out[i].start, c.a.cx, c.a.cy), c.a.radius, tight);
      EXPECT_NEAR(distance(out[i].end, c.b.cx, c.b.cy), c.b.radius, tight);
      if (i == 3 && c.count == 3) continue;
      const line_2d& line = out[i];
      // Where circles touch, both ends of the tangent can fall on the same point, such as (1, 0)
      // in the third case. A line without length has no direction to measure from, so only its
      // ends are checked.
      if (distance(line.start, line.end.x, line.end.y) < 1e-6) continue;
      EXPECT_NEAR(distanceToLine(c.a.cx, c.a.cy, line), c.a.radius, tight);
      EXPECT_NEAR(distanceToLine(c.b.cx, c.b.cy, line), c.b.radius, tight);
    }
  }
  const circle_2d same{0, 0, 2};
  EXPECT_EQ(kv_tantwocircles(&a, &same, &count, &t[0], &t[1], &t[2], &t[3]), 16);
  EXPECT_EQ(count, 0);
}

TEST(TangentLines, FromAPoint) {
  const circle_2d unit{0, 0, 1};
  const pnt_2d p{2, 0}, inside{0.5, 0}, centre{0, 0}, on{0, 1};
  line_2d t1{}, t2{};
  int32_t count = 0;
  ASSERT_EQ(kv_tanpntcircle(&unit, &p, &t1, &t2, &count), 0);
  EXPECT_EQ(count, 2);
  // Compared exactly, since the tangent should start at the given point itself.
  EXPECT_EQ(t1.start.x, 2.0);
  // The touching points lie at 60 degrees to either side of the axis, because the cosine is radius
  // / distance = 1 / 2. The lower one comes first.
  EXPECT_NEAR(t1.end.x, 0.5, tight);
  EXPECT_NEAR(t1.end.y, -kSin60, tight);
  EXPECT_NEAR(t2.end.x, 0.5, tight);
  EXPECT_NEAR(t2.end.y, kSin60, tight);
  EXPECT_EQ(kv_tanpntcircle(&unit, &inside, &t1, &t2, &count), 69);
  EXPECT_EQ(kv_tanpntcircle(&unit, &centre, &t1, &t2, &count), 68);
  // A point on the circle is its own touching point, so the two tangents become one.
  ASSERT_EQ(kv_tanpntcircle(&unit, &on, &t1, &t2, &count), 0);
  EXPECT_EQ(count, 1);
  EXPECT_NEAR(t1.end.y, 1, tight);

  // The value -1 cannot be a length; it shows below that a failing call leaves the output alone.
  double length = -1;
  EXPECT_EQ(kv_tanlenpntcircle(&unit, &p, &length), 0);
  EXPECT_NEAR(length, std::sqrt(3.0), tight);
  length = -1;
  EXPECT_EQ(kv_tanlenpntcircle(&unit, &inside, &length), 69);
  EXPECT_EQ(length, -1.0);
}

TEST(TangentLines, PerpendicularToALine) {
  const circle_2d c{1, 2, 1.5};
  const line_2d line{{0, -1}, {4, 1}};
  line_2d s1{}, s2{};
  ASSERT_EQ(kv_tancircnormln(&c, &line, &s1, &s2), 0);
  const double dx = line.end.x - line.start.x, dy = line.end.y - line.start.y;
  // Each segment runs from the circle to the line and meets it at a right angle, which the zero
  // dot product with the direction (4, 2) checks.
  for (const line_2d& s : {s1, s2}) {
    EXPECT_NEAR(distance(s.start, c.cx, c.cy), c.radius, tight);
    EXPECT_NEAR(distanceToLine(s.end.x, s.end.y, line), 0, tight);
    EXPECT_NEAR((s.end.x - s.start.x) * dx + (s.end.y - s.start.y) * dy, 0, tight);
  }
  // The first touching point lies towards the line's first point.
  EXPECT_LT(s1.start.x, s2.start.x);
  // A line of no length and one that is merely too short give different codes, 2 and 3.
  const line_2d point{{1, 1}, {1, 1}}, tiny{{0, 0}, {2e-4, 0}};
  EXPECT_EQ(kv_tancircnormln(&c, &point, &s1, &s2), 2);
  EXPECT_EQ(kv_tancircnormln(&c, &tiny, &s1, &s2), 3);
}

// Tangent from outside (the centres the radii's sum apart) or from inside
// (their difference apart).
double tangencyError(const circle_2d& c, const circle_2d& given) {
  // Taking the smaller error accepts either kind of contact. With radii 3 and 1, centre distances
  // of 4 and 2 both give 0.
  const double d = distance(c, given);
  return std::min(std::fabs(d - (c.radius + given.radius)),
                  std::fabs(d - std::fabs(c.radius - given.radius)));
}

TEST(Apollonius, ThreePoints) {
  const pnt_2d a{0, 0}, b{4, 0}, c{0, 3}, d{8, 0};
  circle_2d out{};
  ASSERT_EQ(kv_circle_tan_3p(&a, &b, &c, &out), 0);
  // The right angle is at the origin, so the centre is the midpoint of the side from (4, 0) to (0,
  // 3).
  expectCentre(out, 2, 1.5, 2.5);
  // When two of the points coincide, the remaining pair is expected to be a diameter, whichever
  // positions the equal points take.
  ASSERT_EQ(kv_circle_tan_3p(&a, &b, &a, &out), 0);
  expectCentre(out, 2, 0, 2);
  ASSERT_EQ(kv_circle_tan_3p(&c, &b, &b, &out), 0);
  expectCentre(out, 2, 1.5, 2.5);
  EXPECT_EQ(kv_circle_tan_3p(&a, &b, &d, &out), 1);
  EXPECT_EQ(kv_circle_tan_3p(&a, &a, &a, &out), 1);
}

TEST(Apollonius, TwoCirclesAndAPoint) {
  const circle_2d c1{0, 0, 1}, c2{6, 0, 2};
  const pnt_2d p{3, 4};
  // The pick point selects among the circles that fit: the one near the gap between the given
  // circles must come out smaller than the one picked far above.
  const pnt_2d inside{3, 1}, outside{3, 10};
  circle_2d small{}, large{};
  ASSERT_EQ(kv_circle_tan_2cp(&c1, &c2, &p, &inside, &small), 0);
  ASSERT_EQ(kv_circle_tan_2cp(&c1, &c2, &p, &outside, &large), 0);
  EXPECT_LT(small.radius, large.radius);
  for (const circle_2d& c : {small, large}) {
    EXPECT_NEAR(distance(p, c.cx, c.cy), c.radius, tight);
    EXPECT_LT(tangencyError(c, c1), tight);
    EXPECT_LT(tangencyError(c, c2), tight);
  }
  // Circles of radius zero are refused rather than treated as points.
  const circle_2d p1{1, 1, 0}, p2{2, 2, 0};
  EXPECT_EQ(kv_circle_tan_2cp(&p1, &p2, &p, &inside, &small), 1);
}

TEST(Apollonius, TwoPointsAndACircle) {
  const circle_2d c{0, 0, 1};
  const pnt_2d p1{3, 1}, p2{3, -2}, pick{2, 0};
  circle_2d out{};
  ASSERT_EQ(kv_circle_tan_2pc(&p1, &p2, &c, &pick, &out), 0);
  EXPECT_NEAR(distance(p1, out.cx, out.cy), out.radius, tight);
  EXPECT_NEAR(distance(p2, out.cx, out.cy), out.radius, tight);
  // Only outside contact is accepted here, as the pick point lies between the circle and the two
  // points.
  EXPECT_NEAR(distance(out, c), out.radius + c.radius, tight);
}

TEST(Apollonius, ThreeCircles) {
  // The sets differ in which radii agree: none, the two larger, the two smaller, or all three.
  const circle_2d unequal[] = {{0, 0, 1}, {7, 0, 2}, {3, 6, 1.5}};
  const circle_2d twoEqual[] = {{0, 0, 1}, {7, 1, 1}, {3, 6, 0.5}};
  const circle_2d twoEqualLarger[] = {{0, 0, 1}, {7, 1, 2}, {3, 6, 1}};
  const circle_2d allEqual[] = {{0, 0, 1}, {7, 1, 1}, {3, 6, 1}};
  const pnt_2d picks[] = {{3.2, 2}, {20, 20}, {-5, -5}};
  // The arrays decay to pointers without a length, so every set must hold the three circles that
  // the calls and the inner loop read.
  for (const auto* set : {unequal, twoEqual, twoEqualLarger, allEqual}) {
    for (const pnt_2d& pick : picks) {
      circle_2d out{};
      ASSERT_EQ(kv_circle_tan_3c(&set[0], &set[1], &set[2], &pick, &out), 0) << pick.x;
      for (int i = 0; i < 3; ++i)
        EXPECT_LT(tangencyError(out, set[i]), tight) << set[2].radius << " " << pick.x << " " << i;
    }
  }
  // The caller's records are left as they were.
  EXPECT_EQ(twoEqual[0].radius, 1.0);
  EXPECT_EQ(twoEqualLarger[2].radius, 1.0);
}

TEST(Apollonius, ThreeLinesOfATriangle) {
  const line_2d base{{0, 0}, {4, 0}}, side{{0, 0}, {0, 3}}, slope{{4, 0}, {0, 3}};
  const pnt_2d inside{1, 1};
  circle_2d out{};
  ASSERT_EQ(kv_circle_tan_3l(&base, &side, &slope, &inside, &out), 0);
  // The triangle has sides 4, 3 and 5, so its area 6 over its half perimeter 6 gives radius 1.
  expectCentre(out, 1, 1, 1);
  // Beyond each side its escribed circle.
  const pnt_2d beyond[] = {{2, -1}, {-1, 1.5}, {3, 3}};
  // An escribed radius is the area over the half perimeter less the side: 6 / (6 - 4) = 3, 6 / (6
  // - 3) = 2 and 6 / (6 - 5) = 6, in the order of the pick points.
  const double radii[] = {3, 2, 6};
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(kv_circle_tan_3l(&base, &side, &slope, &beyond[i], &out), 0) << i;
    EXPECT_NEAR(out.radius, radii[i], tight) << i;
    for (const line_2d* line : {&base, &side, &slope})
      EXPECT_NEAR(distanceToLine(out, *line), out.radius, tight) << i;
  }
  const line_2d point{{1, 1}, {1, 1}};
  EXPECT_EQ(kv_circle_tan_3l(&base, &point, &slope, &inside, &out), 1);
}

TEST(Apollonius, ThreeLinesWithTwoParallels) {
  // The parallels fix the radius at 1 and the centre at height 1, where the slanted line passes x
  // = 1. The centres lie sqrt(5) / 2 to either side, at about -0.12 and 2.12.
  const line_2d low{{0, 0}, {5, 0}}, high{{0, 2}, {5, 2}}, across{{0, -1}, {3, 5}};
  circle_2d first{}, second{};
  const pnt_2d left{-1, 1}, right{4, 1};
  ASSERT_EQ(kv_circle_tan_3l(&low, &high, &across, &left, &first), 0);
  // The lines are passed in another order, so the parallel pair is no longer the first two.
  ASSERT_EQ(kv_circle_tan_3l(&across, &low, &high, &right, &second), 0);
  for (const circle_2d& c : {first, second}) {
    EXPECT_NEAR(c.radius, 1, tight);
    for (const line_2d* line : {&low, &high, &across})
      EXPECT_NEAR(distanceToLine(c, *line), 1, tight);
  }
  EXPECT_LT(first.cx, second.cx);
  // Three parallels, and two lines that are one, touch no circle together.
  const line_2d higher{{0, 5}, {5, 5}}, again{{1, 0}, {3, 0}};
  EXPECT_EQ(kv_circle_tan_3l(&low, &high, &higher, &left, &first), 1);
  EXPECT_EQ(kv_circle_tan_3l(&low, &again, &across, &left, &first), 1);
}

TEST(Apollonius, TwoLinesAndAPoint) {
  const line_2d l1{{0, 0}, {5, 0}}, l2{{0, 0}, {4, 3}};
  const pnt_2d p{3, 1};
  // Circles touching both lines around p have centres (3r, r), with r about 0.76 or 1.46; the
  // checks hold for either.
  const pnt_2d picks[] = {{2.5, 0.8}, {6, 2}};
  for (const pnt_2d& pick : picks) {
    circle_2d out{};
    ASSERT_EQ(kv_circle_tan_2lp(&l1, &l2, &p, &pick, &out), 0);
    EXPECT_NEAR(distanceToLine(out, l1), out.radius, tight);
    EXPECT_NEAR(distanceToLine(out, l2), out.radius, tight);
    EXPECT_NEAR(distance(p, out.cx, out.cy), out.radius, tight);
  }
  // Between parallels: circles of half their distance.
  const line_2d low{{0, 0}, {5, 0}}, high{{5, 4}, {0, 4}};
  const pnt_2d q{1, 1}, pick{3, 2}, outside{1, 5};
  circle_2d out{};
  ASSERT_EQ(kv_circle_tan_2lp(&low, &high, &q, &pick, &out), 0);
  // The centre is at height 2, and q is 1 below it, so it lies sqrt(4 - 1) to either side of x =
  // 1; the pick point chooses the right one.
  expectCentre(out, 1 + std::sqrt(3.0), 2, 2);
  EXPECT_EQ(kv_circle_tan_2lp(&low, &high, &outside, &pick, &out), 1);
}

TEST(Apollonius, TwoPointsAndALine) {
  const line_2d ground{{-5, 0}, {5, 0}};
  // On a perpendicular to the line: the two circles through both points that
  // touch it, not the circle on them as diameter.
  const pnt_2d p1{0, 1}, p2{0, 3}, pickRight{2, 2}, pickLeft{-2, 2};
  circle_2d out{};
  ASSERT_EQ(kv_circle_tan_2pl(&p1, &p2, &ground, &pickRight, &out), 0);
  // Points at heights 1 and 3 put the centre at height 2, which is also the radius, and so sqrt(4
  // - 1) to the side.
  expectCentre(out, std::sqrt(3.0), 2, 2);
  ASSERT_EQ(kv_circle_tan_2pl(&p1, &p2, &ground, &pickLeft, &out), 0);
  expectCentre(out, -std::sqrt(3.0), 2, 2);

  // On a parallel to the line: the one circle, which must hold the pick point.
  const pnt_2d a{-1, 2}, b{1, 2}, near{0, 1}, far{5, 5};
  ASSERT_EQ(kv_circle_tan_2pl(&a, &b, &ground, &near, &out), 0);
  // With the centre at (0, r), r^2 = 1 + (2 - r)^2 gives r = 1.25.
  expectCentre(out, 0, 1.25, 1.25);
  EXPECT_EQ(kv_circle_tan_2pl(&a, &b, &ground, &far, &out), 1);

  // A point on the line: the circle touching the line there.
  const pnt_2d foot{2, 0}, above{0, 2}, inside{1.5, 1.5};
  ASSERT_EQ(kv_circle_tan_2pl(&foot, &above, &ground, &inside, &out), 0);
  // The centre stands above foot at (2, r), and 4 + (r - 2)^2 = r^2 gives r = 2.
  expectCentre(out, 2, 2, 2);
  // The points now lie on opposite sides of the line, and a circle through both would cross it.
  const pnt_2d below{0, -2};
  EXPECT_EQ(kv_circle_tan_2pl(&above, &below, &ground, &near, &out), 1);

  const pnt_2d c{-2, 1}, d{3, 2};
  const line_2d slanted{{0, -1}, {4, 0}};
  ASSERT_EQ(kv_circle_tan_2pl(&c, &d, &slanted, &near, &out), 0);
  EXPECT_NEAR(distanceToLine(out, slanted), out.radius, tight);
  EXPECT_NEAR(distance(c, out.cx, out.cy), out.radius, tight);
  EXPECT_NEAR(distance(d, out.cx, out.cy), out.radius, tight);
}

}  // namespace
