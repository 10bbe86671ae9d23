// Direction angles, the arcs of bulged sides and their circular segments.

#include "breakdown/bulge_arc.h"
#include "kernel/kvanalytic.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

using areasplit::arcOfBulge;
using areasplit::circularSegmentArea;
using areasplit::directionAngle;
using areasplit::polarPoint;
using vorn::Tolerance;

constexpr vorn::Tolerance kArcTol{1e-5};

// Angles are in degrees from 0 up to 360, counter-clockwise from the positive x axis: (0,-3) to
// (4,3) rises 6 over 4, and atan(1.5) is 56.30993. Two equal points have no direction and must
// give 0. The last case lies 1e-7 off the vertical, about 1e-6 degrees from 90, and so within the
// allowed error even if it is not snapped.
TEST(BreakdownDirectionAngle, QuadrantsAndAxes) {
  struct Case {
    pnt_2d from, to;
    double degrees;
  };
  const Case cases[] = {
      {{-5, 0}, {5, 10}, 45}, {{0, -3}, {4, 3}, 56.30993}, {{1, 1}, {1, 5}, 90},
      {{3, 2}, {1, 2}, 180},  {{1, 5}, {1, 1}, 270},       {{0, 0}, {3, 0}, 0},
      {{0, 0}, {-1, 1}, 135}, {{0, 0}, {-1, -1}, 225},     {{0, 0}, {1, -1}, 315},
      {{2, 2}, {2, 2}, 0},    {{0, 0}, {1e-7, 5}, 90},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(directionAngle(c.from, c.to, kArcTol), c.degrees, 1e-4)
        << "(" << c.from.x << "," << c.from.y << ") to (" << c.to.x << "," << c.to.y << ")";
  }
}

// The angles run counter-clockwise from start to end whatever the sign of the bulge, so for a
// negative bulge the start angle belongs to b, not a: HalfCircleClockwise starts at 0 degrees,
// which is (2,0).
struct ArcCase {
  const char* name;
  pnt_2d a, b;
  double bulge;
  double cx, cy, radius, start, end;
};

TEST(BreakdownArcOfBulge, CentreRadiusAndAngles) {
  // A bulge is the tangent of a quarter of the arc's sweep: 90 degrees gives tan(22.5) = 0.4142,
  // 270 degrees gives tan(67.5) = 2.4142.
  const double quarter = std::tan(std::numbers::pi / 8);
  const double threeQuarters = std::tan(3 * std::numbers::pi / 8);
  const ArcCase cases[] = {
      // Counter-clockwise from (0,0) to (2,0): below the chord.
      {"HalfCircle", {0, 0}, {2, 0}, 1, 1, 0, 1, 180, 0},
      {"HalfCircleClockwise", {0, 0}, {2, 0}, -1, 1, 0, 1, 0, 180},
      {"QuarterCircle", {1, 0}, {0, 1}, quarter, 0, 0, 1, 0, 90},
      {"QuarterCircleClockwise", {0, 1}, {1, 0}, -quarter, 0, 0, 1, 0, 90},
      // Three quarters of a circle: the centre lies right of the chord.
      {"ThreeQuarterCircle", {1, 0}, {0, 1}, threeQuarters, 1, 1, 1, 270, 180},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.name);
    const arc_2d arc = arcOfBulge(c.a, c.b, c.bulge, kArcTol);
    EXPECT_NEAR(arc.cx, c.cx, 1e-5);
    EXPECT_NEAR(arc.cy, c.cy, 1e-5);
    EXPECT_NEAR(arc.radius, c.radius, 1e-5);
    EXPECT_EQ(arc.angle_unit, 1);
    // Compared without wrapping round, so an end of 360 where the table has 0 fails.
    EXPECT_NEAR(arc.start_angle, c.start, 1e-3);
    EXPECT_NEAR(arc.end_angle, c.end, 1e-3);
  }
}

TEST(BreakdownArcOfBulge, ZeroBulgeGivesAnEmptyArc) {
  // The bulge is below the tolerance of 1e-5 and so counts as none. Taken literally, it would give
  // a radius of about 2 / (4 * 1e-9) = 5e8.
  const arc_2d arc = arcOfBulge({0, 0}, {2, 0}, 1e-9, kArcTol);
  EXPECT_EQ(arc.radius, 0.0);
  EXPECT_EQ(arc.cx, 0.0);
  EXPECT_EQ(arc.start_angle, 0.0);
  EXPECT_EQ(arc.end_angle, 0.0);
}

// The directions along the axes, a quarter turn either way, take their steps
// from a table; every direction has to land where the kernel puts it.
TEST(BreakdownPolarPoint, TheKernelsPointBitForBit) {
  // Quarter turns inside and outside 0 to 360 stand beside near misses such as 89.99999 and 1e-12,
  // which must not be rounded onto an axis.
  const double directions[] = {-90,    0,        90,       180,         270,          360,
                               -180,   450,      720,      45,          137.25,       1e-12,
                               -1e-12, 89.99999, 90.00001, 359.9999999, 269.999999999};
  const double distances[] = {1, -2.5, 1e7, 3e-9};
  // From the origin even a tiny part of a step shows in the result; added to 1234.5, a part near
  // 1e-17 would be lost to rounding.
  const pnt_2d bases[] = {{0, 0}, {1234.5, -0.25}};
  for (const double degrees : directions)
    for (const double distance : distances)
      for (const pnt_2d& base : bases) {
        pnt_2d kernel;
        kv_pntangledist(0, &base, distance, degrees, &kernel);
        const pnt_2d ours = polarPoint(base, distance, degrees);
        // Comparing the bits also tells 0.0 from -0.0, which compare equal as doubles.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ours.x), std::bit_cast<std::uint64_t>(kernel.x))
            << degrees << " degrees, distance " << distance;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(ours.y), std::bit_cast<std::uint64_t>(kernel.y))
            << degrees << " degrees, distance " << distance;
      }
}

// Signed by whether the arc bulges out of or into an outline of the
// orientation (-1 counter-clockwise, +1 clockwise).
TEST(BreakdownSegmentArea, HalfMinorAndMajorArcs) {
  const double pi = std::numbers::pi;
  const double minor = std::tan(pi / 8), major = std::tan(3 * pi / 8);
  struct Case {
    pnt_2d a, b;
    double bulge;
    int32_t orientation;
    double area;
  };
  // The area is positive where bulge and orientation have opposite signs. Its size is r * r / 2 *
  // (sweep - sin(sweep)): with radius 1, a quarter circle gives (pi / 2 - 1) / 2 = 0.285, and
  // three quarters give (3 * pi / 2 + 1) / 2 = 2.856, the sine being -1 there.
  const Case cases[] = {
      {{0, 0}, {2, 0}, 1, -1, pi / 2},
      {{0, 0}, {2, 0}, 1, 1, -pi / 2},
      {{0, 0}, {2, 0}, -1, -1, -pi / 2},
      {{0, 0}, {2, 0}, -1, 1, pi / 2},
      {{1, 0}, {0, 1}, minor, -1, (pi / 2 - 1) / 2},
      {{1, 0}, {0, 1}, major, -1, (3 * pi / 2 + 1) / 2},
      {{1, 0}, {0, 1}, major, 1, -(3 * pi / 2 + 1) / 2},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(circularSegmentArea(c.a, c.b, c.bulge, c.orientation, kArcTol), c.area, 1e-5)
        << "bulge " << c.bulge << " orientation " << c.orientation;
  }
}

}  // namespace
