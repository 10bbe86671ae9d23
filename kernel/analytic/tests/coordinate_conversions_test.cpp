#include "kernel/kvanalytic.h"
#include "kernel/tests/near_points.h"
#include "kernel/tests/engine_messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr double kHalfPi = 1.5707963268, kPi = 3.1415926536, kThreeHalfPi = 4.7123889804,
                 kTwoPi = 6.2831853072;

pnt_3d rectangular(const sphercoord& s) {
  return {s.r * std::cos(s.theta) * std::sin(s.phi), s.r * std::sin(s.theta) * std::sin(s.phi),
          s.r * std::cos(s.phi)};
}

TEST(CoordinateConversions, RectangularToSphericalGivesTheAxesTheirExactAngles) {
  struct Case {
    pnt_3d p;
    sphercoord expected;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{0, 5, 0}, {5, kHalfPi, kHalfPi}},
      {{0, -5, 0}, {5, kThreeHalfPi, kHalfPi}},
      {{-3, 5e-8, 0}, {3, kPi, kHalfPi}},
      {{0, 0, -2}, {2, 0, kPi}},
      {{5e-8, -5e-8, 4}, {4, 0, 0}},
      {{1, -1, 0}, {std::sqrt(2.0), std::atan2(-1.0, 1.0) + kTwoPi, kHalfPi}},
      {{0, -3, 4}, {5, kThreeHalfPi, std::acos(0.8)}},
      {{-3, 0, 4}, {5, kPi, std::acos(0.8)}},
      {{1, -1, std::sqrt(2.0)}, {2, 2 * M_PI - M_PI / 4, M_PI / 4}},
  };
  for (const auto& c : cases) {
    sphercoord s;
    kv_recttospher(&c.p, &s);
    EXPECT_NEAR(s.r, c.expected.r, 1e-12) << c.p.x << " " << c.p.y << " " << c.p.z;
    EXPECT_NEAR(s.theta, c.expected.theta, 1e-9) << c.p.x << " " << c.p.y << " " << c.p.z;
    EXPECT_NEAR(s.phi, c.expected.phi, 1e-9) << c.p.x << " " << c.p.y << " " << c.p.z;
  }
  sphercoord s;
  const pnt_3d onY{0, 5, 0};
  kv_recttospher(&onY, &s);
  EXPECT_EQ(s.theta, kHalfPi);  // the stored ten-decimal constant itself
  EXPECT_EQ(s.phi, kHalfPi);
}

// Every conversion and its way back, through every other system, on points
// all round the origin, including ones close to the axes where the cosines
// computed from coordinates stray past 1.
TEST(CoordinateConversions, EveryRoundTripRestoresThePoint) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-10, 10);
  std::uniform_int_distribution<int> axisPick(0, 3);
  for (int i = 0; i < 2000; ++i) {
    pnt_3d p{coordinate(random), coordinate(random), coordinate(random)};
    const int axis = axisPick(random);  // squeeze one axis or none towards zero
    if (axis == 0) p.x *= 1e-6;
    if (axis == 1) p.y *= 1e-6;
    if (axis == 2) p.z *= 1e-6;

    sphercoord s;
    cylcoord c;
    polarcoord d;
    kv_recttospher(&p, &s);
    ASSERT_GE(s.theta, 0.0);
    ASSERT_LE(s.theta, kTwoPi);
    ASSERT_GE(s.phi, 0.0);
    ASSERT_LE(s.phi, kPi);
    kv_recttocyl(&p, &c);
    kv_recttopolar(&p, &d);

    // A coordinate within 1e-7 of 0 puts the point on the axis, so that much
    // of it may be lost on the way.
    pnt_3d back;
    const auto restores = [&](const char* route) {
      SCOPED_TRACE(route);
      expectNear(back, p, 2e-7);
    };
    ASSERT_EQ(kv_sphertorect(&s, &back), 0);
    restores("spherical");
    kv_cyltorect(&c, &back);
    restores("cylindrical");
    kv_polartorect(&d, &back);
    restores("direction angles");

    cylcoord viaSpherical;
    polarcoord anglesViaSpherical;
    ASSERT_EQ(kv_sphertocyl(&s, &viaSpherical), 0);
    kv_cyltorect(&viaSpherical, &back);
    restores("spherical, cylindrical");
    ASSERT_EQ(kv_sphertopolar(&s, &anglesViaSpherical), 0);
    kv_polartorect(&anglesViaSpherical, &back);
    restores("spherical, direction angles");

    // The azimuth of the cylindrical and direction-angle routes into spherical
    // coordinates may be negative, which kv_sphertorect rejects.
    sphercoord sphericalVia;
    kv_cyltospher(&c, &sphericalVia);
    back = rectangular(sphericalVia);
    restores("cylindrical, spherical");
    polarcoord anglesVia;
    kv_cyltopolar(&c, &anglesVia);
    kv_polartorect(&anglesVia, &back);
    restores("cylindrical, direction angles");

    kv_polartospher(&d, &sphericalVia);
    back = rectangular(sphericalVia);
    restores("direction angles, spherical");
    cylcoord cylindricalVia;
    kv_polartocyl(&d, &cylindricalVia);
    kv_cyltorect(&cylindricalVia, &back);
    restores("direction angles, cylindrical");
  }
}

TEST(CoordinateConversions, CylindricalAndDirectionAngleValues) {
  const pnt_3d p{0, 5, 1};
  cylcoord c;
  kv_recttocyl(&p, &c);
  EXPECT_EQ(c.rho, 5.0);
  EXPECT_NEAR(c.theta, 1.5707963, 1e-7);
  EXPECT_EQ(c.z, 1.0);

  // The azimuth of the direction-angle route comes in degrees scaled by the
  // ten-decimal factor.
  polarcoord d;
  kv_recttopolar(&p, &d);
  kv_polartocyl(&d, &c);
  EXPECT_NEAR(c.rho, 5.0, 1e-9);
  EXPECT_EQ(c.theta, 90 * 0.01745329252);

  // Unlike the rectangular route, direction angles give the azimuth from -pi to pi.
  const polarcoord minusY{2, kHalfPi, kPi, kHalfPi};
  sphercoord s;
  kv_polartospher(&minusY, &s);
  EXPECT_NEAR(s.theta, -M_PI / 2, 1e-9);
  EXPECT_EQ(s.r, 2.0);

  const polarcoord alongX{2, 0, kHalfPi, kHalfPi};
  pnt_3d back;
  kv_polartorect(&alongX, &back);
  expectNear(back, {2, 0, 0}, 1e-9);

  // A negative zero x must not turn the azimuth of a point on the z axis round.
  const pnt_3d onZ{-0.0, 0, 3};
  kv_recttocyl(&onZ, &c);
  EXPECT_EQ(c.theta, 0.0);
  EXPECT_EQ(c.z, 3.0);
}

TEST(CoordinateConversions, NearZeroInputsGiveExactZeros) {
  const pnt_3d tiny{5e-8, -5e-8, 5e-8};
  cylcoord c{9, 9, 9};
  polarcoord d{9, 9, 9, 9};
  sphercoord s{9, 9, 9};
  kv_recttocyl(&tiny, &c);
  kv_recttopolar(&tiny, &d);
  kv_recttospher(&tiny, &s);
  EXPECT_EQ(c.rho + c.theta + c.z, 0.0);
  EXPECT_EQ(d.r + d.alpha + d.beta + d.gamma, 0.0);
  EXPECT_EQ(s.r + s.theta + s.phi, 0.0);

  const cylcoord onAxis{5e-8, 2, -5e-8};
  pnt_3d p{9, 9, 9};
  kv_cyltorect(&onAxis, &p);
  EXPECT_EQ(p.x + p.y + p.z, 0.0);
  const polarcoord noLength{-5e-8, 1, 1, 1};
  kv_polartorect(&noLength, &p);
  EXPECT_EQ(p.x + p.y + p.z, 0.0);
}

class SphericalRanges : public EngineMessages {};

TEST_F(SphericalRanges, AnglesOutOfRangeAreReportedAndLeaveTheOutputAlone) {
  struct Case {
    sphercoord s;
    int32_t result;
    const char* key;
  };
  const Case cases[] = {
      {{1, -0.5, 1}, 59, "SPHRTHETA"},
      {{1, 0.5, -0.5}, 59, "SPHRTHETA"},  // a negative phi is reported as theta
      {{1, 0, 4}, 60, "SPHRPHI"},
      {{1, 0, 3.1415931}, 60, "SPHRPHI"},
  };
  for (const auto& c : cases) {
    pnt_3d out{9, 9, 9};
    EXPECT_EQ(kv_sphertorect(&c.s, &out), c.result);
    EXPECT_EQ(out.x + out.y + out.z, 27.0);
    EXPECT_EQ(reports(), Reports{report(c.key, "kv_sphertorect", c.result)});
  }

  // Within the tolerance of pi, and with no radius at all, nothing is checked.
  pnt_3d out;
  const sphercoord justPi{1, 0, 3.1415927}, noRadius{-1, -5, 9};
  EXPECT_EQ(kv_sphertorect(&justPi, &out), 0);
  EXPECT_EQ(kv_sphertorect(&noRadius, &out), 0);
  EXPECT_EQ(out.x + out.y + out.z, 0.0);
  EXPECT_TRUE(reports().empty());
}

TEST_F(SphericalRanges, OnlyTheRectangularConversionTakesWholeTurnsOff) {
  const sphercoord turned{2, 7.0, 0.5}, plain{2, 7.0 - 6.2831853072, 0.5};
  pnt_3d a, b;
  ASSERT_EQ(kv_sphertorect(&turned, &a), 0);
  ASSERT_EQ(kv_sphertorect(&plain, &b), 0);
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  const sphercoord manyTurns{2, 1.0 + 1e6 * 6.2831853072, 0.5}, once{2, 1.0, 0.5};
  ASSERT_EQ(kv_sphertorect(&manyTurns, &a), 0);
  ASSERT_EQ(kv_sphertorect(&once, &b), 0);
  expectNear(a, b, 1e-8);
  EXPECT_TRUE(reports().empty());

  // The cylindrical and direction-angle conversions reject that azimuth, both
  // under the cylindrical conversion's name, and hand back zeros.
  cylcoord c{9, 9, 9};
  polarcoord d{9, 9, 9, 9};
  EXPECT_EQ(kv_sphertocyl(&turned, &c), 59);
  EXPECT_EQ(kv_sphertopolar(&turned, &d), 59);
  const sphercoord belowPole{2, 1, 3.2};
  EXPECT_EQ(kv_sphertopolar(&belowPole, &d), 60);
  EXPECT_EQ(c.rho + c.theta + c.z, 0.0);
  EXPECT_EQ(d.r + d.alpha + d.beta + d.gamma, 0.0);
  EXPECT_EQ(reports(), (Reports{report("SPHRTHETA", "kv_sphertocyl", 59),
                                report("SPHRTHETA", "kv_sphertocyl", 59),
                                report("SPHRPHI", "kv_sphertocyl", 60)}));
}

TEST(PointExtrusion, MovesBySignedDistanceWhateverTheDirectionsLength) {
  struct Case {
    pnt_3d direction;
    double distance;
    pnt_3d base, expected;
  };
  const Case cases[] = {
      {{0, 0, 2}, -3, {1, 1, 1}, {1, 1, -2}},
      {{3, 4, 0}, 10, {0, 0, 0}, {6, 8, 0}},
      {{0.03, 0.04, 0}, 10, {1, 2, 3}, {7, 10, 3}},
      {{-1, 2, -2}, 6, {0, 0, 0}, {-2, 4, -4}},
      {{-1, 2, -2}, -6, {0, 0, 0}, {2, -4, 4}},
      {{1, 1, 1}, 5e-8, {4, 5, 6}, {4, 5, 6}},
      // No direction: the base stays rather than moving along +z.
      {{0, 0, 0}, 5, {4, 5, 6}, {4, 5, 6}},
  };
  for (const auto& c : cases) {
    pnt_3d out;
    kv_extrude_pnt_3d(&c.direction, c.distance, &c.base, &out);
    SCOPED_TRACE(c.distance);
    expectNear(out, c.expected, 1e-9);
  }
}

TEST(PlaneToXy, MapsThePlaneOntoXyWithTheFirstPointAtTheOrigin) {
  const pnt_3d level[] = {{0, 0, 5}, {1, 0, 5}, {0, 1, 5}};
  const pnt_3d levelExpected[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  double toXy[16], back[16];
  ASSERT_EQ(kv_plane_to_xy(level, 3, toXy, back), 0);
  for (int i = 0; i < 3; ++i) {
    pnt_3d mapped, restored;
    kv_transformpnt3d(toXy, &level[i], &mapped);
    kv_transformpnt3d(back, &mapped, &restored);
    expectNear(mapped, levelExpected[i], 1e-9);
    expectNear(restored, level[i], 1e-9);
  }

  // A tilted pentagon, given clockwise and counter-clockwise: its mean normal
  // decides the plane, and lengths in the plane are kept.
  pnt_3d pentagon[5];
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * M_PI / 5, x = 3 * std::cos(a), y = 3 * std::sin(a);
    pentagon[i] = {1 + x, 2 + y * 0.6, -4 + y * 0.8};
  }
  pnt_3d reversed[5];
  for (int i = 0; i < 5; ++i) reversed[i] = pentagon[4 - i];
  for (const pnt_3d* points : {pentagon, reversed}) {
    ASSERT_EQ(kv_plane_to_xy(points, 5, toXy, back), 0);
    for (int i = 0; i < 5; ++i) {
      pnt_3d mapped, restored;
      kv_transformpnt3d(toXy, &points[i], &mapped);
      kv_transformpnt3d(back, &mapped, &restored);
      EXPECT_NEAR(mapped.z, 0.0, 1e-9);
      EXPECT_NEAR(std::hypot(mapped.x, mapped.y), kv_distance_3d(&points[0], &points[i]), 1e-9);
      expectNear(restored, points[i], 1e-9);
    }
  }
}

TEST(PlaneToXy, FewerThanThreePointsLeaveTheMatricesAlone) {
  const pnt_3d two[] = {{0, 0, 0}, {1, 1, 1}};
  double toXy[16] = {7}, back[16] = {7};
  EXPECT_EQ(kv_plane_to_xy(two, 2, toXy, back), 1);
  EXPECT_EQ(toXy[0], 7.0);
  EXPECT_EQ(back[0], 7.0);
}

}  // namespace
