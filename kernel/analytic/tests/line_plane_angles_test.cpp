/*
 * Checks the angles between two lines in the plane, two lines in space, two planes, and a line and
 * a plane, in degrees, in radians and as a cosine. The ranges differ: plane lines and pairs of
 * planes give an acute angle, space lines run up to 180 degrees, and a line against a plane is
 * signed. Operands without a direction or normal give 0, and for the space functions the tests
 * also compare the messages this raises.
 */
#include "kernel/kvanalytic.h"
#include "kernel/tests/engine_messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Values of the mode argument. The tests below also pass 7 and 9 to the two-plane and space-line
// functions, which then answer in radians.
constexpr int32_t kDegrees = 0, kRadians = 1, kCosine = 2;

TEST(LineAngles, AcuteAngleBetweenLinesInThePlane) {
  struct Case {
    ile_2d l1, l2;
    double degrees;
  };
  const Case cases[] = {
      {{1, 0, -3}, {0, 1, 2}, 90},  // perpendicular
      {{0, 1, 0}, {-1, 1, 0}, 45},
      {{0, 1, 0}, {1, 1, 0}, 45},   // directions 0 and 135 degrees
      {{3, 4, 1}, {-6, -8, 7}, 0},  // parallel
      {{0, 1, 0}, {-std::sqrt(3.0), 1, 5}, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    const double radians = c.degrees * M_PI / 180;
    EXPECT_NEAR(kv_angle_lines_deg(&c.l1, &c.l2), c.degrees, 1e-8);
    EXPECT_NEAR(kv_angle_lines_rad(&c.l1, &c.l2), radians, 1e-9);
    EXPECT_NEAR(kv_angle_lines_cos(&c.l1, &c.l2), std::cos(radians), 1e-9);
    // The dispatcher must return exactly what the dedicated function returns, so no tolerance is
    // allowed here.
    EXPECT_EQ(kv_angletwolines(kDegrees, &c.l1, &c.l2), kv_angle_lines_deg(&c.l1, &c.l2));
    EXPECT_EQ(kv_angletwolines(kRadians, &c.l1, &c.l2), kv_angle_lines_rad(&c.l1, &c.l2));
    EXPECT_EQ(kv_angletwolines(kCosine, &c.l1, &c.l2), kv_angle_lines_cos(&c.l1, &c.l2));
  }
  const ile_2d first{1, 0, -3}, second{0, 1, 2}, none{0, 0, 1};
  // The right angle is the ten-decimal constant itself; the exact comparison would fail for the
  // double nearest to pi/2.
  EXPECT_EQ(kv_angle_lines_rad(&first, &second), 1.5707963268);
  EXPECT_EQ(kv_angle_lines_cos(&first, &second), 0.0);
  EXPECT_EQ(kv_angle_lines_deg(&first, &none), 0.0);
}

// Parallel lines and planes given with different coefficients: the cosine of
// their unit normals may come out a rounding step above 1.
TEST(LineAngles, ParallelOperandsGiveZeroNeverNaN) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> value(-50, 50);
  for (int i = 0; i < 1000; ++i) {
    // The factor k may be negative, which reverses the second operand. The acute angle between
    // plane lines stays 0, but space directions then stand at 180 degrees and the line meets the
    // plane at -90, hence the sign test and the fabs below.
    const double a = value(random), b = value(random), c = value(random), k = value(random);
    const ile_2d l1{a, b, 1}, l2{k * a, k * b, 3};
    // The tolerance is wide because acos is steep near 1: a cosine off by 1e-16 already moves the
    // angle by about 1e-8 radians, or nearly 1e-6 degrees. A NaN fails EXPECT_NEAR whatever the
    // tolerance.
    EXPECT_NEAR(kv_angle_lines_deg(&l1, &l2), 0.0, 1e-5);
    const ple_3d s1{0, 0, 0, a, b, c}, s2{1, 2, 3, k * a, k * b, k * c};
    EXPECT_NEAR(kv_anglelinesspace(kDegrees, &s1, &s2), k > 0 ? 0.0 : 180.0, 1e-5);
    const planeeq plane{a, b, c, 1};
    EXPECT_NEAR(std::fabs(kv_anglelineplane(kDegrees, &plane, &s2)), 90.0, 1e-5);
  }
}

class SpaceAngles : public EngineMessages {};

TEST_F(SpaceAngles, LineAgainstAPlaneIsSigned) {
  const planeeq ground{0, 0, 2, -4};
  struct Case {
    ple_3d line;
    double degrees;
  };
  const Case cases[] = {
      {{0, 0, 0, 1, 1, 0}, 0},   // lying in a parallel plane
      {{0, 0, 0, 0, 0, 3}, 90},  // along the normal
      {{0, 0, 0, 0, 0, -3}, -90},
      {{5, 5, 5, std::sqrt(3.0), 0, 1}, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    // The angle is measured from the plane, so the cosine between direction and normal is its
    // sine. For direction (sqrt 3, 0, 1), of length 2, that is 1/2, hence 30 degrees.
    const double s = std::sin(c.degrees * M_PI / 180);
    EXPECT_NEAR(kv_anglelineplane(kDegrees, &ground, &c.line), c.degrees, 1e-8);
    EXPECT_NEAR(kv_anglelineplane(kCosine, &ground, &c.line), s, 1e-9);
    // Radians are taken from 1.5707962, about 1.27e-7 short of pi/2, and the 1e-12 tolerance pins
    // that constant. For the lying line the formula would give about -1.27e-7 instead of 0, so
    // that case is left out here and checked in degrees below.
    if (c.degrees != 0) {
      EXPECT_NEAR(kv_anglelineplane(kRadians, &ground, &c.line), 1.5707962 - std::acos(s), 1e-12);
    }
  }
  const ple_3d normal{0, 0, 0, 0, 0, 1};
  EXPECT_EQ(kv_anglelineplane(kRadians, &ground, &normal), 1.5707962);
  EXPECT_EQ(kv_anglelineplane(kDegrees, &ground, &cases[0].line), 0.0);
  EXPECT_TRUE(reports().empty());

  // A line without direction gives 0 after its normalisation's box; a plane
  // without normal gives 0 as a parallel line does.
  const ple_3d still{0, 0, 0, 0, 0, 0};
  EXPECT_EQ(kv_anglelineplane(kDegrees, &ground, &still), 0.0);
  EXPECT_EQ(reports(), Reports{report("BADPECOEFF", "kv_normlineeqspace", 4)});
  const planeeq flat{0, 0, 0, 1};
  EXPECT_EQ(kv_anglelineplane(kDegrees, &flat, &normal), 0.0);
  // Only the plane's message is expected although the line's came earlier in this test, so reading
  // the reports must also clear them.
  EXPECT_EQ(reports(), Reports{report("BADPLANE", "kv_normalizeplane", 25)});
}

TEST_F(SpaceAngles, TwoPlanes) {
  const planeeq ground{0, 0, 1, 0}, raised{0, 0, -3, 6}, wall{2, 0, 0, 1}, slope{1, 0, 1, 0};
  // The normals of ground and raised point in opposite directions, yet the planes count as
  // parallel: angle 0 and cosine 1, not 180 and -1.
  EXPECT_EQ(kv_angletwoplanes(kDegrees, &ground, &raised), 0.0);
  EXPECT_EQ(kv_angletwoplanes(kRadians, &ground, &raised), 0.0);
  EXPECT_EQ(kv_angletwoplanes(kCosine, &ground, &raised), 1.0);
  EXPECT_EQ(kv_angletwoplanes(kDegrees, &ground, &wall), 90.0);
  EXPECT_EQ(kv_angletwoplanes(7, &ground, &wall), 1.5707963268);
  EXPECT_NEAR(kv_angletwoplanes(kDegrees, &ground, &slope), 45.0, 1e-8);
  EXPECT_NEAR(kv_angletwoplanes(kCosine, &wall, &slope), std::sqrt(0.5), 1e-12);
  EXPECT_TRUE(reports().empty());

  const planeeq none{0, 0, 0, 2};
  EXPECT_EQ(kv_angletwoplanes(kDegrees, &ground, &none), 0.0);
  EXPECT_EQ(reports(), Reports{report("BADPLANE", "kv_normalizeplane", 25)});
}

TEST_F(SpaceAngles, TwoLinesInSpaceRunFrom0To180Degrees) {
  // The lines have different base points and need not meet; only their directions enter the angle.
  const ple_3d x{0, 0, 0, 1, 0, 0}, y{5, 5, 5, 0, 2, 0}, back{1, 1, 1, -3, 0, 0},
      sixty{0, 0, 0, 1, std::sqrt(3.0), 0}, wide{0, 0, 0, -1, std::sqrt(3.0), 0};
  EXPECT_EQ(kv_anglelinesspace(kDegrees, &x, &y), 90.0);
  EXPECT_EQ(kv_anglelinesspace(kCosine, &x, &y), 0.0);
  EXPECT_EQ(kv_anglelinesspace(kRadians, &x, &y), 1.5707963268);
  EXPECT_NEAR(kv_anglelinesspace(kDegrees, &x, &back), 180.0, 1e-8);
  EXPECT_NEAR(kv_anglelinesspace(kDegrees, &x, &sixty), 60.0, 1e-8);
  EXPECT_NEAR(kv_anglelinesspace(kDegrees, &x, &wide), 120.0, 1e-8);
  EXPECT_NEAR(kv_anglelinesspace(kCosine, &x, &wide), -0.5, 1e-12);
  EXPECT_NEAR(kv_anglelinesspace(9, &x, &wide), 2 * M_PI / 3, 1e-9);
  EXPECT_TRUE(reports().empty());

  // Directions whose squared lengths multiply to no more than 1e-7 are refused,
  // even when neither is zero on its own.
  const ple_3d none{0, 0, 0, 0, 0, 0}, shortOne{0, 0, 0, 1e-4, 0, 0};
  EXPECT_EQ(kv_anglelinesspace(kDegrees, &x, &none), 0.0);
  // Each squared length is 1e-8, so the product is 1e-16 and the pair is refused although the two
  // directions are identical.
  EXPECT_EQ(kv_anglelinesspace(kDegrees, &shortOne, &shortOne), 0.0);
  EXPECT_EQ(reports(), (Reports{report("BADPECOEFF", "kv_anglelinesspace", 4),
                                report("BADPECOEFF", "kv_anglelinesspace", 4)}));
}

}  // namespace
