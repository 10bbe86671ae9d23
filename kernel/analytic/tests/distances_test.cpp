/*
 * Checks the kernel's distance functions for lines, segments and planes, then vector projections
 * and coordinates read off a line, against values that can be worked out by hand. Most inputs
 * reduce to 3-4-5 triangles or axis-parallel lines, so many results are compared exactly.
 * Degenerate input is tested next to the regular cases, since some functions answer it with a
 * plain 0. Where a message is expected as well, the test runs on the message fixture and compares
 * its reports.
 */
#include "kernel/kvanalytic.h"
#include "kernel/tests/engine_messages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using DistanceMessages = EngineMessages;

TEST(Distances, SegmentDistanceIsNegativeOnTheOriginsSide) {
  struct Case {
    line_2d segment;
    pnt_2d p;
    double distance;
  };
  // For the line y = 2 the origin's side is below, so (0,0) gives -2 and (0,5) gives 3. A line
  // through the origin has no such side; these cases then expect plus above the line and minus
  // below it.
  const Case cases[] = {
      {{{-1, 2}, {1, 2}}, {0, 0}, -2},  {{{-1, 2}, {1, 2}}, {0, 5}, 3},
      {{{1, 2}, {-1, 2}}, {0, 5}, 3},  // the direction does not matter
      {{{-1, 0}, {1, 0}}, {0, 5}, 5},  // through the origin
      {{{-1, 0}, {1, 0}}, {0, -5}, -5}, {{{0, 0}, {3, 4}}, {4, -3}, -5},
      {{{1, 1}, {1, 1}}, {4, 5}, 5},  // no length: the distance to the point
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(kv_distpntln_ls(&c.p, &c.segment), c.distance) << c.p.x << "," << c.p.y;
}

TEST(Distances, PointToLineByMode) {
  const pnt_2d p{3, 5}, q1{-1, 2}, q2{1, 2};
  const ile_2d ile{0, 1, -2};
  const ple_2d ple{0, 2, 2, 0};
  // The null arguments pin down that each mode reads its own line form only; all three forms
  // describe y = 2, hence 3 from (3,5).
  EXPECT_EQ(kv_distpntline(0, &p, nullptr, nullptr, &ile, nullptr), 3.0);
  EXPECT_EQ(kv_distpntline(1, &p, nullptr, nullptr, nullptr, &ple), 3.0);
  EXPECT_EQ(kv_distpntline(2, &p, &q1, &q2, nullptr, nullptr), 3.0);
  // Every form is supplied here, so the 0 can only come from the unknown mode.
  EXPECT_EQ(kv_distpntline(3, &p, &q1, &q2, &ile, &ple), 0.0);

  // Coinciding points: no line for the mode, the point's distance for the segment.
  EXPECT_EQ(kv_distpntline(2, &p, &q1, &q1, nullptr, nullptr), 0.0);
  const line_2d point{q1, q1};
  EXPECT_EQ(kv_distpntln_ls(&p, &point), 5.0);

  // The parametric distance is unsigned and independent of the direction's length.
  const ple_2d slanted{1, 1, 3, 4}, zero{1, 1, 0, 0};
  // Both points lie 5 from the base (1,1), square to the direction (3,4) and on opposite sides, so
  // a signed result would show up as -5 for one of them.
  const pnt_2d left{-3, 4}, right{5, -2};
  EXPECT_DOUBLE_EQ(kv_distpntln_ple(&left, &slanted), 5.0);
  EXPECT_DOUBLE_EQ(kv_distpntln_ple(&right, &slanted), 5.0);
  EXPECT_EQ(kv_distpntln_ple(&left, &zero), 0.0);
}

TEST_F(DistanceMessages, PointToLineInSpace) {
  const pnt_3d p{5, 3, 4};
  // The point's x of 5 lies beyond the segment's end at 2. The expected 5 is the distance to the
  // unbounded line, from offsets 3 and 4; the distance to the nearer end would be about 5.83.
  const line_3d segment{{0, 0, 0}, {2, 0, 0}};
  const ple_3d line{1, 0, 0, -7, 0, 0};
  EXPECT_DOUBLE_EQ(kv_distpntlnsp_ls(&p, &segment), 5.0);
  EXPECT_DOUBLE_EQ(kv_distpntlnsp_ple(&p, &line), 5.0);
  EXPECT_DOUBLE_EQ(kv_distpntlinespace(0, &p, &segment, nullptr), 5.0);
  EXPECT_DOUBLE_EQ(kv_distpntlinespace(1, &p, nullptr, &line), 5.0);
  const line_3d point{{2, 3, 4}, {2, 3, 4}};
  EXPECT_DOUBLE_EQ(kv_distpntlnsp_ls(&p, &point), 3.0);
  EXPECT_TRUE(reports().empty());

  // A parametric line without direction returns 0 and reports code 4, whereas the segment without
  // length above falls back to the point distance silently.
  const ple_3d still{1, 2, 3, 0, 0, 0};
  EXPECT_EQ(kv_distpntlnsp_ple(&p, &still), 0.0);
  EXPECT_EQ(reports(), Reports{report("BADPECOEFF", "kv_normlineeqspace", 4)});
}

TEST_F(DistanceMessages, PointToPlaneIsPositiveAwayFromTheOrigin) {
  const pnt_3d p{0, 0, 5}, below{0, 0, -1};
  // All three records are the plane z = 2. Reversing or scaling the normal must not change the
  // result: the last one gives (4·5 - 8) / 4 = 3.
  const planeeq up{0, 0, 1, -2}, down{0, 0, -1, 2}, scaled{0, 0, 4, -8};
  EXPECT_EQ(kv_distpntplane(&up, &p), 3.0);
  EXPECT_EQ(kv_distpntplane(&down, &p), 3.0);
  EXPECT_EQ(kv_distpntplane(&scaled, &p), 3.0);
  EXPECT_EQ(kv_distpntplane(&up, &below), -3.0);
  EXPECT_TRUE(reports().empty());

  // A normal of length 1e-4 already counts as no plane, so the 0 returned here is told from a
  // point on the plane only by the report.
  const planeeq none{0, 0, 1e-4, 1};
  EXPECT_EQ(kv_distpntplane(&none, &p), 0.0);
  EXPECT_EQ(reports(), Reports{report("BADPLANE", "kv_distpntplane", 25)});
}

TEST(Distances, DistanceBetweenLinesInSpace) {
  const ple_3d xAxis{0, 0, 0, 1, 0, 0}, yAtThree{0, 0, 3, 0, 1, 0};
  const ple_3d zAxis{0, 0, 0, 0, 0, 1}, skew{1, 1, 0, 1, -1, 0};
  // The directions of this line and the x axis have a zero cross product, so no common normal
  // exists and the distance has to come from the base points: 2 in y.
  const ple_3d parallel{5, 2, 0, -3, 0, 0};
  EXPECT_DOUBLE_EQ(kv_distlinespace(&xAxis, &yAtThree), 3.0);
  EXPECT_DOUBLE_EQ(kv_distlinespace(&zAxis, &skew), std::sqrt(2.0));
  EXPECT_NEAR(kv_distlinespace(&zAxis, &skew), 1.4142136, 1e-7);
  EXPECT_DOUBLE_EQ(kv_distlinespace(&xAxis, &parallel), 2.0);
}

TEST(Distances, ProjectionsOfVectors) {
  // v·u is 6 and u·u is 4, so the projection is 1.5·u = (0,0,3) and the part across is (1,2,0).
  const pnt_3d v{1, 2, 3}, u{0, 0, 2};
  pnt_3d out{9, 9, 9};
  ASSERT_EQ(kv_projectvector_3d(&v, &u, &out), 0);
  EXPECT_EQ(out.x, 0.0);
  EXPECT_EQ(out.y, 0.0);
  EXPECT_EQ(out.z, 3.0);
  ASSERT_EQ(kv_projectednormal_3d(&v, &u, &out), 0);
  EXPECT_EQ(out.x, 1.0);
  EXPECT_EQ(out.y, 2.0);
  EXPECT_EQ(out.z, 0.0);

  // Components of 1e-8 are within the tolerance and count as zero; the call fails with 43 and out
  // must keep its 9.
  const pnt_3d zero{1e-8, 0, -1e-8};
  out = {9, 9, 9};
  EXPECT_EQ(kv_projectvector_3d(&v, &zero, &out), 43);
  EXPECT_EQ(kv_projectednormal_3d(&v, &zero, &out), 43);
  EXPECT_EQ(out.x, 9.0);

  // The record forms leave the angle and length fields alone.
  const vector_3d rv{0.5, 7, 1, 2, 3}, ru{0, 0, 2, 0, 0};  // u along x
  vector_3d rout{0.25, 4, 9, 9, 9};
  // The stored lengths 7 and 0 do not match the direction components, so a dx of 1 shows that the
  // components alone are used.
  ASSERT_EQ(kv_projectvector(&rv, &ru, &rout), 0);
  EXPECT_EQ(rout.dx, 1.0);
  EXPECT_EQ(rout.dy, 0.0);
  EXPECT_EQ(rout.dz, 0.0);
  EXPECT_EQ(rout.angle, 0.25);
  EXPECT_EQ(rout.length, 4.0);
  ASSERT_EQ(kv_projectednormal(&rv, &ru, &rout), 0);
  EXPECT_EQ(rout.dx, 0.0);
  EXPECT_EQ(rout.dy, 2.0);
  EXPECT_EQ(rout.dz, 3.0);
  const vector_3d rzero{1, 1, 0, 0, 0};
  EXPECT_EQ(kv_projectvector(&rv, &rzero, &rout), 43);
}

TEST(Distances, CoordinatesOnALine) {
  // The abscissa takes a y and the ordinate an x: on x + 2y - 4 = 0, y = 1 gives x = 2. A
  // horizontal line has no single x and a vertical one no single y, and both answer 0.
  const ile_2d sloped{1, 2, -4}, horizontal{0, 1, -2}, vertical{1, 0, -3};
  EXPECT_EQ(kv_abscissa_ile(&sloped, 1), 2.0);
  EXPECT_EQ(kv_ordinate_ile(&sloped, 2), 1.0);
  EXPECT_EQ(kv_abscissa_ile(&horizontal, 5), 0.0);
  EXPECT_EQ(kv_ordinate_ile(&vertical, 5), 0.0);
  EXPECT_EQ(kv_abscissa_ile(&vertical, 5), 3.0);

  // For this form the argument is the parameter, not a coordinate: at 2 the point is (1 + 2·3, 2 -
  // 2·4) = (7,-6).
  const ple_2d ple{1, 2, 3, -4};
  EXPECT_EQ(kv_abscissa_ple(&ple, 2), 7.0);
  EXPECT_EQ(kv_ordinate_ple(&ple, 2), -6.0);
  EXPECT_EQ(kv_abscissa(0, &sloped, &ple, 1), 2.0);
  EXPECT_EQ(kv_abscissa(1, &sloped, &ple, 2), 7.0);
  EXPECT_EQ(kv_abscissa(2, &sloped, &ple, 2), 0.0);
  EXPECT_EQ(kv_ordinate(0, &sloped, &ple, 2), 1.0);
  EXPECT_EQ(kv_ordinate(1, &sloped, &ple, 2), -6.0);
  EXPECT_EQ(kv_ordinate(-1, &sloped, &ple, 2), 0.0);
}

}  // namespace
