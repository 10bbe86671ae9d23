/*
 * Checks the kernel's area functions for plane figures, conic segments and polygons against closed
 * formulas worked out here. Tables hold areas computed while the array is built, and a loop then
 * compares them and names the figure of a row that fails. Valid measures are mostly compared
 * within a tolerance, rejected ones with exactly 0. The parabola segment test runs on a fixture
 * instead, because it also compares the messages that the engine reports.
 */
#include "kernel/kvmath.h"
#include "kernel/kvtriangle.h"
#include "kernel/tests/engine_messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The ten-decimal pi agrees with the true one to about 1e-11.
constexpr double pi = 3.14159265358979323846;
// Wide enough for the shorter pi: in the cycloid arch, 3 r r = 18.75 turns an error of 1e-11 into
// about 2e-10.
constexpr double nearArea = 1e-9;

// The leading mode picks which measures count, and those it does not need are passed as 0. Sector
// angles are in degrees, and the two ends may come in either order: 30 to 90 and 90 to 30 both
// give a sixth of the circle.
TEST(AreaFormulas, FiguresFromTheirMeasures) {
  struct Case {
    const char* figure;
    double area, expected;
  };
  // Neither 1 nor 2, so that a formula using r or 2r in place of r squared (6.25) gives a
  // different area.
  const double r = 2.5;
  const Case cases[] = {
      {"circle from the diameter", kv_areacircle(0, 2 * r, 0), pi * r * r},
      {"circle of diameter 2", kv_areacircle(0, 2, 0), 3.1415926536},
      {"circle from the circumference", kv_areacircle(1, 0, 2 * pi * r), pi * r * r},
      {"sector from arc and radius", kv_areacircularsector(0, 3, r, 0, 0, 0), 3 * r / 2},
      {"sector from arc and angle", kv_areacircularsector(1, r * pi / 3, 0, 60, 0, 0),
       pi * r * r / 6},
      {"sector from arc and ends", kv_areacircularsector(2, r * pi / 3, 0, 0, 30, 90),
       pi * r * r / 6},
      {"sector from radius and angle", kv_areacircularsector(3, 0, 2, 90, 0, 0), pi},
      {"sector from radius and ends", kv_areacircularsector(4, 0, r, 0, 90, 30), pi * r * r / 6},
      {"segment", kv_areacircularsegment(r * pi / 2, r, r - r * std::sqrt(0.5), r * std::sqrt(2.0)),
       r * r * (pi / 2 - 1) / 2},
      {"ring", kv_arearing(1, 2), 3 * pi},
      {"ring sector", kv_arearingsector(90, 1, 3), 2 * pi},
      {"ellipse", kv_areaellipse(3, 2), 6 * pi},
      {"cycloid arch", kv_areacycloid(r), 3 * pi * r * r},
      {"fillet from the radius", kv_areafillet(0, 1, 0), 1 - pi / 4},
      {"rectangle", kv_arearectangle(3, 4.5), 13.5},
      {"trapezoid", kv_areatrapezoid(3, 5, 2), 8},
      {"triangle 3 4 5", kv_areatriangle(3, 4, 5), 6},
      {"triangle 5 5 6", kv_areatriangle(5, 5, 6), 12},
      {"hexagon from side and apothem", kv_arearegpolygon(0, 1, std::sqrt(0.75), 6),
       3 * std::sqrt(3.0) / 2},
      {"hexagon from circumradius and side", kv_arearegpolygon(1, 1, 1, 6), 3 * std::sqrt(3.0) / 2},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.area, c.expected, nearArea) << c.figure;
}

// The chord formula of the fillet keeps its four-digit factor.
TEST(AreaFormulas, FilletFromTheChordKeepsItsFactor) {
  // Chord 2 gives 4 * 0.1075 = 0.43. Chord sqrt(2) belongs to radius 1 and gives 0.215, against
  // the true 0.2146, hence the wide tolerance of 5e-4.
  EXPECT_DOUBLE_EQ(kv_areafillet(1, 0, 2), 4 * 0.1075);
  EXPECT_NEAR(kv_areafillet(1, 0, std::sqrt(2.0)), 1 - pi / 4, 5e-4);
}

TEST(AreaFormulas, MeasuresOutsideTheDomainGiveZero) {
  struct Case {
    const char* what;
    double area;
  };
  // A mode must not fall back on a measure it does not use: diameter 0 gives 0 although a
  // circumference of 5 is passed. A height of 1e-8 is positive but still counts as none;
  // multiplied out it would give 3e-8.
  const Case cases[] = {
      {"circle of diameter 0", kv_areacircle(0, 0, 5)},
      {"circle of an unknown mode", kv_areacircle(2, 2, 2)},
      {"sector without radius", kv_areacircularsector(0, 3, 0, 0, 0, 0)},
      {"sector with a negative start", kv_areacircularsector(4, 0, 1, 0, -10, 30)},
      {"sector of no sweep", kv_areacircularsector(2, 3, 0, 0, 40, 40)},
      {"segment of no height", kv_areacircularsegment(1, 1, 0, 1)},
      {"ring with the radii reversed", kv_arearing(2, 1)},
      {"ring of equal radii", kv_arearing(2, 2)},
      {"ring with a negative inner radius", kv_arearing(-3, 1)},
      {"ring sector with a negative inner radius", kv_arearingsector(90, -1, 2)},
      {"ring sector of no angle", kv_arearingsector(0, 1, 2)},
      {"ellipse of no axis", kv_areaellipse(3, -2)},
      {"fillet of no radius", kv_areafillet(0, 0, 5)},
      {"fillet of no chord", kv_areafillet(1, 5, 0)},
      {"rectangle of no height", kv_arearectangle(3, 1e-8)},
      {"trapezoid of no side", kv_areatrapezoid(0, 5, 2)},
      {"sides that form no triangle", kv_areatriangle(1, 2, 5)},
      {"polygon of no sides", kv_arearegpolygon(0, 1, 1, 0)},
      {"polygon of an unknown mode", kv_arearegpolygon(2, 1, 1, 6)},
      {"side longer than the circumcircle's diameter", kv_arearegpolygon(1, 1, 3, 6)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.area, 0.0) << c.what;
}

TEST(AreaFormulas, ParabolaAndHyperbola) {
  const pnt_2d vertex{0, 0}, end{4, -2};
  // The end point spans a 4 by 2 box from the vertex, and the area is two thirds of it, positive
  // although y is negative.
  EXPECT_NEAR(kv_areaparabola(&vertex, &end), 2.0 / 3.0 * 8, nearArea);
  EXPECT_EQ(kv_areaparabola(&vertex, &vertex), 0.0);

  // x^2 - y^2 = 1 at (cosh t, sinh t): the area under the curve from the
  // vertex is sinh(2t)/4 - t/2.
  const double t = 1.3;
  const pnt_2d onCurve{std::cosh(t), std::sinh(t)};
  EXPECT_NEAR(kv_areahyperbola(1, 1, &onCurve), std::sinh(2 * t) / 4 - t / 2, nearArea);
  const pnt_2d leftBranch{-std::cosh(t), std::sinh(t) * 0.5};
  EXPECT_EQ(kv_areahyperbola(1, 1, &leftBranch), 0.0);
  EXPECT_EQ(kv_areahyperbola(0, 1, &onCurve), 0.0);
}

using AreaMessages = EngineMessages;

// Points of y^2 = 4x: (1, 2), (4, -4) and the vertex; (1, 3) lies on another.
TEST_F(AreaMessages, ParabolaSegmentNeedsBothPointsOnOneParabola) {
  const pnt_2d p{1, 2}, q{4, -4}, vertex{0, 0}, other{1, 3}, onAxis{0, 2};
  // The chord from p to q is hypot(3, 6), about 6.708, so the expected area is about 8.944.
  EXPECT_NEAR(kv_areaparabolasegment(&p, &q, 2), 2.0 / 3.0 * std::hypot(3, 6) * 2, nearArea);
  EXPECT_NEAR(kv_areaparabolasegment(&vertex, &q, 1), 2.0 / 3.0 * std::hypot(4, 4), nearArea);
  EXPECT_EQ(kv_areaparabolasegment(&p, &p, 2), 0.0);
  // Checked before the failing calls below: coinciding points give 0 without a message.
  EXPECT_EQ(reports(), Reports{});

  // y^2 / x is 4 for p but 9 for the other point, and a point with x = 0 and y = 2 fits no such
  // parabola at all.
  EXPECT_EQ(kv_areaparabolasegment(&p, &other, 2), 0.0);
  EXPECT_EQ(kv_areaparabolasegment(&onAxis, &q, 2), 0.0);
  const std::string noParabola = report("NOPARB", "kv_areaparabolasegment", 52);
  EXPECT_EQ(reports(), (Reports{noParabola, noParabola}));
}

TEST(AreaFormulas, PolygonOfPoints) {
  const std::vector<pnt_2d> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  const std::vector<pnt_2d> clockwise{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};
  // The repeated closing point adds an edge of no length, and the absolute value makes both
  // directions of travel give 100.
  EXPECT_DOUBLE_EQ(kv_areapoly(square.data(), 5), 100);
  EXPECT_DOUBLE_EQ(kv_areapoly(clockwise.data(), 5), 100);
  EXPECT_EQ(kv_areapoly(square.data(), 4), 0.0);  // not closed
  EXPECT_EQ(kv_areapoly(square.data(), 2), 0.0);

  // Far from the origin the area keeps its digits; Heron agrees for a triangle.
  const std::vector<pnt_2d> far{{1e9, 1e9}, {1e9 + 3, 1e9}, {1e9, 1e9 + 4}, {1e9, 1e9}};
  // Products of the raw coordinates would be near 1e18, where neighbouring doubles lie 128 apart
  // and an area of 6 would be lost.
  EXPECT_DOUBLE_EQ(kv_areapoly(far.data(), 4), 6);
  const std::vector<pnt_2d> scalene{{-1, 0.5}, {7, -2}, {3, 6}, {-1, 0.5}};
  EXPECT_NEAR(kv_areapoly(scalene.data(), 4),
              kv_areatriangle(std::hypot(8, 2.5), std::hypot(4, 8), std::hypot(4, 5.5)), 1e-9);
}

// The arc's sector takes its angle through the factor 0.01745 per degree.
double segmentArea(double radius, double sweep) {
  // For a half circle of radius 1 this gives 180 * 0.01745 / 2 = 1.5705, not pi / 2 = 1.5708; a
  // formula with the exact pi would miss the 1e-9 tolerance below.
  return radius * radius / 2 * (kv_degrees(sweep) * 0.01745 - std::sin(sweep));
}

TEST(AreaFormulas, PolygonWithArcs) {
  auto vertex = [](double x, double y) { return arc_2d{x, y, 0, 0, 0, 0}; };
  const std::vector<arc_2d> square{vertex(0, 0), vertex(1, 0), vertex(1, 1), vertex(0, 1)};
  // Radius 0 marks a plain corner. Unlike the point arrays, this ring does not repeat its first
  // vertex.
  EXPECT_NEAR(kv_areapolyf(square.data(), 4), 1, 1e-12);
  EXPECT_EQ(kv_areapolyf(square.data(), 2), 0.0);

  // A 2 by 1 rectangle under a half circle of radius 1 from (1, 0) to (-1, 0).
  const std::vector<arc_2d> arch{{0, 0, 1, 0, 0, KV_PI}, vertex(-1, -1), vertex(1, -1)};
  // Three records give four corners, since the arc supplies two: 2 + 1.5705 = 3.5705.
  EXPECT_NEAR(kv_areapolyf(arch.data(), 3), 2 + segmentArea(1, KV_PI), 1e-9);

  // A quarter arc of radius 2 bulging out of a rectangle's top edge adds its
  // segment; with its start and end angles exchanged it takes it away.
  const double sweep = KV_HALF_PI, r = 2;
  // With the centre at (0, -c) the arc ends at (c, 0) and (-c, 0), on the top edge of a 2c by c
  // rectangle of area 4.
  const double c = r * std::cos(KV_PI / 4);
  const std::vector<arc_2d> outward{
      {0, -c, r, 0, KV_PI / 4, KV_PI / 4 + sweep}, vertex(-c, -c), vertex(c, -c)};
  EXPECT_NEAR(kv_areapolyf(outward.data(), 3), 2 * c * c + segmentArea(r, sweep), 1e-9);
  // The arc now starts at (-c, 0), so the lower corners swap too; otherwise the outline would
  // cross itself. The segment of about 1.141 is taken away, leaving 2.859 instead of 5.141.
  const std::vector<arc_2d> inward{
      {0, -c, r, 0, KV_PI / 4 + sweep, KV_PI / 4}, vertex(c, -c), vertex(-c, -c)};
  EXPECT_NEAR(kv_areapolyf(inward.data(), 3), 2 * c * c - segmentArea(r, sweep), 1e-9);
}

}  // namespace
