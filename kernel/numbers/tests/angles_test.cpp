/*
 * Checks the angle functions: directions between two points as pseudo-angles, degrees and radians,
 * the conversions between these units, sweeps, changes of origin and slopes. Most tests run a
 * table of cases through one function and print the failing input. Exact comparison is used where
 * a result must snap to an axis or a constant, and a small margin where trigonometry rounds. A
 * pseudo-angle runs from 0 to 4, one unit for each quarter turn.
 */
#include "kernel/kvangle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const pnt_2d origin{0.0, 0.0};

double degreesTo(double x, double y) {
  const pnt_2d to{x, y};
  return kv_arcangle(1, &origin, &to);
}

TEST(DirectionAngle, AxesAreExactInEveryUnit) {
  struct Case {
    double x, y, pseudo, degrees, radians;
  };
  // The last two rows have no direction: a zero vector, and one whose components are both within
  // the tolerance, give angle 0 instead of some arbitrary direction.
  const Case cases[] = {{1, 0, 0, 0, 0},
                        {0, 1, 1, 90, 1.5707963268},
                        {-1, 0, 2, 180, 3.1415926536},
                        {0, -1, 3, 270, 4.7123889804},
                        {0, 0, 0, 0, 0},
                        {5e-8, -5e-8, 0, 0, 0}};
  for (const auto& c : cases) {
    // Both points are shifted by (3, -2), so the angle has to come from their difference and not
    // from the end point alone.
    const pnt_2d to{c.x + 3.0, c.y - 2.0};
    const pnt_2d from{3.0, -2.0};
    EXPECT_EQ(kv_arcangle(0, &from, &to), c.pseudo) << c.x << ", " << c.y;
    EXPECT_EQ(kv_arcangle(1, &from, &to), c.degrees) << c.x << ", " << c.y;
    EXPECT_EQ(kv_arcangle(2, &from, &to), c.radians) << c.x << ", " << c.y;
    // Modes 0, 1 and 2 select pseudo-angle, degrees and radians; mode 3 is unknown and answers 0.
    EXPECT_EQ(kv_arcangle(3, &from, &to), 0.0);
  }
  const pnt_2d diagonal{1.0, 1.0}, upLeft{-1.0, 1.0};
  // Inside a quadrant the pseudo-angle grows as the tangent of half the angle: 45 degrees gives
  // tan(22.5 degrees) = sqrt(2) - 1 = 0.41421.
  EXPECT_NEAR(kv_arcangle(0, &origin, &diagonal), std::sqrt(2.0) - 1.0, 1e-15);
  EXPECT_NEAR(kv_arcangle(0, &origin, &upLeft), 1.0 + (std::sqrt(2.0) - 1.0), 1e-15);
}

TEST(DirectionAngle, FollowsTheDirectionRoundTheCircle) {
  // Starts below every pseudo-angle, so the first step passes as well; after that each direction
  // must give a larger value than the one before.
  double previousPseudo = -1.0;
  for (int degrees = 1; degrees < 360; degrees += 7) {
    const double radians = degrees * M_PI / 180.0;
    const pnt_2d to{10.0 * std::cos(radians), 10.0 * std::sin(radians)};
    EXPECT_NEAR(kv_arcangle(1, &origin, &to), degrees, 1e-7) << degrees;
    EXPECT_NEAR(kv_arcangle(2, &origin, &to), radians, 1e-9) << degrees;
    const double pseudo = kv_arcangle(0, &origin, &to);
    EXPECT_GT(pseudo, previousPseudo) << degrees;
    EXPECT_LT(pseudo, 4.0);
    previousPseudo = pseudo;
  }
  EXPECT_NEAR(degreesTo(1.0, -1.0), 315.0, 1e-8);
  EXPECT_NEAR(degreesTo(-3.0, -3.0), 225.0, 1e-8);
}

TEST(PseudoAngle, TangentOfTheHalfAngle) {
  double one = 1.0, tiny = 5e-8, huge = 1e200, negative = -1.0;
  EXPECT_NEAR(kv_tanhalfangle(&one), std::sqrt(2.0) - 1.0, 1e-15);
  EXPECT_NEAR(kv_tanhalfangle(&negative), 1.0 - std::sqrt(2.0), 1e-15);
  EXPECT_EQ(kv_tanhalfangle(&tiny), 0.0);
  EXPECT_EQ(kv_tanhalfangle(&huge), 1.0);  // no overflow in t * t
  EXPECT_EQ(kv_tanhalfangle(nullptr), 0.0);
}

TEST(PseudoAngle, FromAndToDegreesAndRadians) {
  struct Case {
    double degrees, pseudo;
  };
  // Angles outside one turn are brought into it first: -90 becomes 270 and gives 3, and 765 is two
  // turns and 45 degrees.
  const Case cases[] = {{90, 1}, {180, 2}, {270, 3},           {45, 0.414213562}, {360, 0},
                        {0, 0},  {-90, 3}, {765, 0.414213562}, {135, 1.414213562}};
  for (const auto& c : cases) {
    EXPECT_NEAR(kv_parmtanhangle(0, c.degrees), c.pseudo, 1e-9) << c.degrees;
    EXPECT_NEAR(kv_parmtanhangle(1, c.degrees * 0.01745329252), c.pseudo, 1e-9) << c.degrees;
  }
  EXPECT_EQ(kv_parmtanhangle(2, 90.0), 0.0);

  EXPECT_EQ(kv_angleparmtan(0, 2.0), 180.0);
  // A pseudo-angle within the tolerance of an axis gives the exact axis angle.
  EXPECT_EQ(kv_angleparmtan(0, 1.00000005), 90.0);
  EXPECT_EQ(kv_angleparmtan(1, 3.0), 4.7123889804);
  // The whole part counts quarter turns and the rest is a half-angle tangent: 2.5 is 180 + 2 *
  // atan(0.5), about 233.13 degrees.
  EXPECT_EQ(kv_angleparmtan(0, 2.5), 180.0 + 2.0 * std::atan(0.5) * 57.2957795131);
  EXPECT_EQ(kv_angleparmtan(1, 0.5), 2.0 * std::atan(0.5));
  EXPECT_EQ(kv_angleparmtan(0, 5.5), kv_angleparmtan(0, 1.5));  // whole turns come off
  EXPECT_EQ(kv_angleparmtan(0, 5e-8), 0.0);
  // Negative pseudo-angles answer 0; they are not wrapped, so -1 does not become 270.
  EXPECT_EQ(kv_angleparmtan(0, -1.0), 0.0);
  EXPECT_EQ(kv_angleparmtan(2, 1.5), 0.0);

  for (double degrees = 3.0; degrees < 360.0; degrees += 11.0)
    EXPECT_NEAR(kv_angleparmtan(0, kv_parmtanhangle(0, degrees)), degrees, 1e-7) << degrees;
}

TEST(AngleMeasures, SweepFromStartToEnd) {
  EXPECT_EQ(kv_angle_diff(350.0, 10.0), 20.0);
  EXPECT_EQ(kv_angle_diff(10.0, 350.0), 340.0);
  EXPECT_EQ(kv_angle_diff(42.0, 42.0), 0.0);
  EXPECT_LT(kv_angle_diff(10.0000001, 10.0), 1e-6);  // equal within the tolerance: never 360
}

TEST(AngleMeasures, ChangeOfOrigin) {
  struct Case {
    int32_t from, to;
    double angle, expected;
  };
  // Origins 0 to 3 lie at 0, 90, 180 and 270 degrees. From 2 to 0, 350 + 180 = 530 comes back as
  // 170. A result a hair below 0 snaps to 0 instead of 359.99999, and the unknown target 7 writes
  // 0.
  const Case cases[] = {{0, 1, 100, 10},      {0, 1, 45, 315},  {1, 0, 300, 30},
                        {2, 2, 123, 123},     {0, 3, 270, 0},   {3, 0, 0, 270},
                        {0, 3, 269.99999, 0}, {2, 0, 350, 170}, {0, 7, 100, 0}};
  for (const auto& c : cases) {
    double out = -1.0;
    kv_chgangleorigin(c.from, c.to, c.angle, &out);
    EXPECT_NEAR(out, c.expected, 1e-12) << c.from << " to " << c.to << ": " << c.angle;
  }
  // With an unknown source origin the output is not written, unlike the unknown target above.
  double untouched = -1.0;
  kv_chgangleorigin(4, 0, 100.0, &untouched);
  kv_chgangleorigin(-1, 0, 100.0, &untouched);
  EXPECT_EQ(untouched, -1.0);
}

TEST(AngleMeasures, DiamondPseudoAngleAndSquaredDistance) {
  struct Case {
    double x, y, angle, distance;
  };
  // This angle is linear in y / (|x| + |y|) within a quadrant and exact only at multiples of 45
  // degrees: (1, 3) gives 90 * 3 / 4 = 67.5, where the true angle is about 71.57. The distance is
  // squared, 1 + 9 = 10.
  const Case cases[] = {{-1, 0, 180, 1},  {0, -2, 270, 4}, {1, 1, 45, 2}, {2, 0, 0, 4},
                        {-1, -1, 225, 2}, {1, -1, 315, 2}, {0, 0, 0, 0},  {1, 3, 67.5, 10}};
  const pnt_2d from{1.0, 1.0};
  for (const auto& c : cases) {
    const pnt_2d to{c.x + 1.0, c.y + 1.0};
    double angle = -1.0, distance = -1.0;
    kv_pseudo_angdist(&from, &to, &angle, &distance);
    EXPECT_EQ(angle, c.angle) << c.x << ", " << c.y;
    EXPECT_EQ(distance, c.distance) << c.x << ", " << c.y;
  }
}

TEST(AngleMeasures, SlopeOfASegment) {
  struct Case {
    line_2d segment;
    int32_t result;
    double slope;
  };
  // A vertical segment answers 8 and a segment without length 7; both set the slope to 1.7e+200,
  // positive even when the segment runs downwards.
  const Case cases[] = {{{{0, 0}, {0, 5}}, 8, 1.7e+200}, {{{0, 0}, {0, -5}}, 8, 1.7e+200},
                        {{{1, 1}, {1, 1}}, 7, 1.7e+200}, {{{0, 0}, {5, 0}}, 0, 0},
                        {{{0, 0}, {5, 5e-8}}, 0, 0},     {{{0, 0}, {-2, 1}}, 0, -0.5}};
  for (const auto& c : cases) {
    double slope = -99.0;
    EXPECT_EQ(kv_slope(&c.segment, &slope), c.result);
    EXPECT_EQ(slope, c.slope);
  }
}

}  // namespace
