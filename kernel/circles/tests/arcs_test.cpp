// Arc records built from points, angles, chords, radii, bulges and lines.

#include "kernel/circles/tests/circle_fixtures.h"
#include "kernel/kvangle.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using std::numbers::pi;

// Angles are compared as plain numbers in the record's own unit, without reduction, so 0 and a
// full turn count as different. A tolerance of 0 demands exact equality.
void expectArc(const arc_2d& arc, double cx, double cy, double radius, int32_t unit, double start,
               double end, double tolerance = 1e-9) {
  EXPECT_NEAR(arc.cx, cx, tolerance);
  EXPECT_NEAR(arc.cy, cy, tolerance);
  EXPECT_NEAR(arc.radius, radius, tolerance);
  EXPECT_EQ(arc.angle_unit, unit);
  EXPECT_NEAR(arc.start_angle, start, tolerance);
  EXPECT_NEAR(arc.end_angle, end, tolerance);
}

// Recognises the record written for input that defines no arc, with each field exactly zero.
bool isZero(const arc_2d& arc) {
  return arc.cx == 0 && arc.cy == 0 && arc.radius == 0 && arc.angle_unit == 0 &&
         arc.start_angle == 0 && arc.end_angle == 0;
}

// The counter-clockwise sweep of a record in degrees.
double sweepDegrees(const arc_2d& arc) {
  // A unit other than 1 is taken as radians, so this does not suit records in unit 2.
  const double factor = arc.angle_unit == 1 ? 1.0 : 180.0 / pi;
  return kv_angle_diff(arc.start_angle * factor, arc.end_angle * factor);
}

TEST(ArcFromBulge, TableOfBulgeClasses) {
  const pnt_2d p1{0, 0}, p2{2, 0};
  struct Case {
    double bulge;
    double cy, radius, start, end;
    int32_t result;
  };
  // Records are stored counter-clockwise, so the result tells which point the record starts from:
  // 1 for p1, 2 for p2. The last row must be treated as a bulge of exactly 1; computed as it
  // stands, its centre would lie about 1e-7 off the chord, beyond the tolerance of 1e-9.
  const Case cases[] = {
      {1.0, 0, 1, 180, 0, 1},   // counter-clockwise from p1 through (1, -1)
      {-1.0, 0, 1, 0, 180, 2},  // the arc through (1, 1), stored from p2
      {0.0, 0, 1, 0, 180, 2},   // the same as -1
      {1.0 + 1e-7, 0, 1, 180, 0, 1},
  };
  for (const Case& c : cases) {
    arc_2d arc;
    EXPECT_EQ(kv_arc_seb(&p1, &p2, c.bulge, &arc), c.result) << c.bulge;
    expectArc(arc, 1, c.cy, c.radius, 1, c.start, c.end);
  }
}

TEST(ArcFromBulge, AgreesWithTheBulgeDefinition) {
  const pnt_2d p1{3, -1}, p2{-2, 4};
  // Bulges on both sides of 1 cover arcs shorter and longer than a half circle: 0.2 sweeps about
  // 45 degrees, 1.5 about 225.
  for (double bulge : {0.2, 0.7, 1.5, 4.0, -0.2, -0.7, -1.5, -4.0}) {
    arc_2d arc;
    const int32_t result = kv_arc_seb(&p1, &p2, bulge, &arc);
    EXPECT_EQ(result, bulge > 0 ? 1 : 2) << bulge;
    pnt_2d start, end;
    kv_arc_end_pnts(&arc, &start, &end);
    // A negative bulge runs clockwise from p1 to p2, which stored counter-clockwise starts at p2.
    const pnt_2d& from = bulge > 0 ? p1 : p2;
    const pnt_2d& to = bulge > 0 ? p2 : p1;
    EXPECT_NEAR(start.x, from.x, 1e-7) << bulge;
    EXPECT_NEAR(start.y, from.y, 1e-7) << bulge;
    EXPECT_NEAR(end.x, to.x, 1e-7) << bulge;
    EXPECT_NEAR(end.y, to.y, 1e-7) << bulge;
    EXPECT_NEAR(sweepDegrees(arc), 4 * std::atan(std::fabs(bulge)) * 180 / pi, 1e-6) << bulge;
  }
}

TEST(ArcFromBulge, ChordWithoutLengthGivesZeros) {
  // Points 5e-8 apart count as one. The record starts with nonzero fields, so zeros show that the
  // call wrote them.
  const pnt_2d p{5, 5}, q{5 + 5e-8, 5};
  arc_2d arc{1, 2, 3, 1, 4, 5};
  EXPECT_EQ(kv_arc_seb(&p, &q, 0.5, &arc), 0);
  EXPECT_TRUE(isZero(arc));
}

TEST(ArcFromBulge, ContinuesTheLineTangentially) {
  // A line along +x ending at the origin; the arc leaves it turning left.
  const line_2d line{{-4, 0}, {0, 0}};
  const pnt_2d p1{0, 0}, p2{1, 1};
  arc_2d arc;
  // The sweep is 4 atan(bulge), here 90 degrees, which matches the arc that leaves the origin
  // along +x and reaches (1, 1) around the centre (0, 1).
  EXPECT_EQ(kv_arc_lseb(&line, &p1, &p2, std::tan(pi / 8), &arc), 1);
  expectArc(arc, 0, 1, 1, 1, 270, 0);
  // A bulge whose angle the tangent arc cannot sweep gives the plain bulge arc.
  arc_2d plain, fallback;
  // A bulge of 0.9 asks for about 168 degrees, while the tangent arc to (1, 1) sweeps 90.
  kv_arc_seb(&p1, &p2, 0.9, &plain);
  EXPECT_EQ(kv_arc_lseb(&line, &p1, &p2, 0.9, &fallback), 1);
  expectArc(fallback, plain.cx, plain.cy, plain.radius, 1, plain.start_angle, plain.end_angle);
}

TEST(ArcThroughThreePoints, DirectionFollowsTheMiddlePoint) {
  const pnt_2d p1{1, 0}, top{0, 1}, bottom{0, -1}, p3{-1, 0};
  arc_2d arc;
  ASSERT_EQ(kv_arc_3pnts(&p1, &top, &p3, &arc), 0);
  expectArc(arc, 0, 0, 1, 0, 0, pi);
  // Going from p1 through the bottom to p3 is clockwise, so the record is stored from p3: pi to 0.
  ASSERT_EQ(kv_arc_3pnts(&p1, &bottom, &p3, &arc), 0);
  expectArc(arc, 0, 0, 1, 0, pi, 0);

  const arc_2d before{9, 9, 9, 1, 9, 9};
  arc = before;
  const pnt_2d a{0, 0}, b{1, 1}, c{2, 2};
  // Points on one line give 5 and leave the record untouched, hence the zero tolerance below.
  EXPECT_EQ(kv_arc_3pnts(&a, &b, &c, &arc), 5);
  expectArc(arc, 9, 9, 9, 1, 9, 9, 0);
}

TEST(ArcFromCentre, StartCentreAndAngle) {
  const pnt_2d start{2, 0}, centre{0, 0};
  arc_2d positive, negative;
  kv_arc_sca(&start, &centre, pi / 2, &positive);
  expectArc(positive, 0, 0, 2, 0, 0, pi / 2, 1e-8);
  // Minus 270 degrees ends in the same direction as plus 90, and the record must be the same.
  kv_arc_sca(&start, &centre, pi / 2 - 2 * pi, &negative);
  expectArc(negative, 0, 0, 2, 0, positive.start_angle, positive.end_angle, 1e-8);
}

TEST(ArcFromCentre, StartCentreAndEnd) {
  // The end point lies at distance 5 and the start at 3: the start sets the radius, and the end
  // gives only a direction.
  const pnt_2d start{0, 3}, centre{0, 0}, end{-5, 0};
  arc_2d arc;
  kv_arc_sce(&start, &centre, &end, &arc);
  expectArc(arc, 0, 0, 3, 0, pi / 2, pi, 1e-8);
  // Equal start and end give a zero record, not a full circle.
  kv_arc_sce(&start, &centre, &start, &arc);
  EXPECT_TRUE(isZero(arc));
}

TEST(ArcFromCentre, StartCentreAndChord) {
  const pnt_2d start{1, 0}, centre{0, 0};
  arc_2d arc;
  // On a unit circle a chord of sqrt 2 subtends 90 degrees. A negative chord goes the other way,
  // to 270, and is stored from there to 0.
  EXPECT_EQ(kv_arc_scl(&start, &centre, std::sqrt(2.0), &arc), 0);
  expectArc(arc, 0, 0, 1, 0, 0, pi / 2, 1e-8);
  EXPECT_EQ(kv_arc_scl(&start, &centre, -std::sqrt(2.0), &arc), 0);
  expectArc(arc, 0, 0, 1, 0, 3 * pi / 2, 0, 1e-8);
  // The diameter: a half circle either way, stored counter-clockwise.
  EXPECT_EQ(kv_arc_scl(&start, &centre, 2.0, &arc), 0);
  expectArc(arc, 0, 0, 1, 0, 0, pi, 1e-8);
  EXPECT_EQ(kv_arc_scl(&start, &centre, -2.0, &arc), 0);
  expectArc(arc, 0, 0, 1, 0, pi, 0, 1e-8);
  // A chord longer than the diameter of 2 reports 72 but still writes the half circle, replacing
  // the pi to 0 left by the call before.
  EXPECT_EQ(kv_arc_scl(&start, &centre, 3.0, &arc), 72);
  expectArc(arc, 0, 0, 1, 0, 0, pi, 1e-8);
}

TEST(ArcFromChordAndRadius, MinorArcOrHalfCircle) {
  const pnt_2d p1{0, 0}, p2{2, 0};
  arc_2d arc;
  // The centre lies sqrt(2 - 1) = 1 from the chord's midpoint, to the left of p1 to p2. Seen from
  // (1, 1) the ends are at 225 and 315 degrees, the minor arc.
  EXPECT_EQ(kv_arc_ser(&p1, &p2, std::sqrt(2.0), &arc), 0);
  expectArc(arc, 1, 1, std::sqrt(2.0), 0, 5 * pi / 4, 7 * pi / 4, 1e-8);
  EXPECT_EQ(kv_arc_ser(&p1, &p2, 1.0, &arc), 0);
  expectArc(arc, 1, 0, 1, 0, pi, 0, 1e-8);
  // No circle of radius 0.5 spans a chord of 2; the result is 72 and the record holds the half
  // circle of radius 1.
  EXPECT_EQ(kv_arc_ser(&p1, &p2, 0.5, &arc), 72);
  expectArc(arc, 1, 0, 1, 0, pi, 0, 1e-8);
  EXPECT_EQ(kv_arc_ser(&p1, &p1, 1.0, &arc), 0);
  EXPECT_TRUE(isZero(arc));
}

TEST(ArcFillet, QuarterArcOfTheCorner) {
  const line_2d along{{1, 0}, {5, 0}}, up{{0, 1}, {0, 5}};
  arc_2d arc;
  // The lines meet at the origin, so radius 1 puts the centre at (1, 1), touching them at 270 and
  // 180 degrees. Mode 1 swaps the two angles and gives the remaining 270 degrees of the same
  // circle.
  ASSERT_EQ(kv_arc_ttr(0, &along, &up, 1.0, &arc), 0);
  expectArc(arc, 1, 1, 1, 0, pi, 3 * pi / 2, 1e-8);
  ASSERT_EQ(kv_arc_ttr(1, &along, &up, 1.0, &arc), 0);
  expectArc(arc, 1, 1, 1, 0, 3 * pi / 2, pi, 1e-8);

  const line_2d parallel{{0, 1}, {5, 1}};
  arc = {};
  // Parallel lines give 1, yet the radius is still written; clearing the record first rules out a
  // leftover value.
  EXPECT_EQ(kv_arc_ttr(0, &along, &parallel, 2.0, &arc), 1);
  EXPECT_EQ(arc.radius, 2.0);
}

// Segments that share the corner as a first point, as the sides of a polyline
// do, still give the fillet.
TEST(ArcFillet, TangentToBothLinesWhereverTheyStart) {
  // The pairs differ in where the lines meet: at the end of one and the start of the other, the
  // reverse, and inside both segments.
  const line_2d lines[][2] = {
      {{{5, 0}, {0, 0}}, {{0, 0}, {0, 5}}},
      {{{0, 0}, {3, 1}}, {{-1, 4}, {0, 0}}},
      {{{2, 2}, {6, -1}}, {{1, -3}, {4, 5}}},
  };
  for (const auto& pair : lines) {
    for (int32_t mode : {0, 1}) {
      arc_2d arc;
      ASSERT_EQ(kv_arc_ttr(mode, &pair[0], &pair[1], 0.75, &arc), 0);
      const pnt_2d centre{arc.cx, arc.cy};
      EXPECT_NEAR(arc.radius, 0.75, 1e-9);
      // Tangency to a line means that its distance from the centre equals the radius, which holds
      // whichever way the segment runs.
      EXPECT_NEAR(distanceToLine(centre.x, centre.y, pair[0]), 0.75, 1e-9);
      EXPECT_NEAR(distanceToLine(centre.x, centre.y, pair[1]), 0.75, 1e-9);
      // The fillet is the short arc, the rest the long one.
      EXPECT_EQ(sweepDegrees(arc) < 180, mode == 0);
    }
  }
}

TEST(ArcEndPoints, ReadTheRecordsUnit) {
  pnt_2d start, end;
  const arc_2d degrees{1, 1, 2, 1, 90, 180};
  // From the centre (1, 1) with radius 2, 90 degrees gives (1, 3) and 180 gives (-1, 1).
  kv_arc_end_pnts(&degrees, &start, &end);
  EXPECT_NEAR(start.x, 1.0, 1e-9);
  EXPECT_NEAR(start.y, 3.0, 1e-9);
  EXPECT_NEAR(end.x, -1.0, 1e-9);
  EXPECT_NEAR(end.y, 1.0, 1e-9);
  // Pseudo-angles on the axes give the axis points exactly.
  const arc_2d pseudo{0, 0, 1, 2, 1, 3};
  // In unit 2 a quarter turn is 1, so 1 is straight up and 3 straight down.
  kv_arc_end_pnts(&pseudo, &start, &end);
  EXPECT_EQ(start.x, 0.0);
  EXPECT_EQ(start.y, 1.0);
  EXPECT_EQ(end.x, 0.0);
  EXPECT_EQ(end.y, -1.0);
}

}  // namespace
