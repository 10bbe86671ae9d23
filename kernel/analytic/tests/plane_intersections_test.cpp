/*
 * Intersects planes with planes, lines and segments, and lines with each other in space. A planeeq
 * holds the coefficients of ax + by + cz + d = 0, a line_3d two end points, and a ple_3d a base
 * point with a direction. The functions return 1 for a hit and 0 for none; output records are
 * often preset to 9 so that a test can tell whether a miss wrote to them.
 */
#include "kernel/kvanalytic.h"
#include "kernel/tests/near_points.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Zero on the plane; elsewhere the signed distance times the length of the normal.
double valueAt(const planeeq& plane, const pnt_3d& p) {
  return plane.a * p.x + plane.b * p.y + plane.c * p.z + plane.d;
}

TEST(PlaneIntersection, TwoPlanesGiveTheirLineFromItsPointNearestTheOrigin) {
  const planeeq ground{0, 0, 1, 0}, wall{1, 0, 0, -1};
  ple_3d line;
  // The direction is the cross product of the normals in argument order, (0, 0, 1) x (1, 0, 0) =
  // (0, 1, 0), so swapping the planes would reverse the line.
  ASSERT_EQ(kv_inttwoplanes(&ground, &wall, &line), 1);
  EXPECT_EQ(line.x0, 1.0);
  EXPECT_EQ(line.y0, 0.0);
  EXPECT_EQ(line.z0, 0.0);
  EXPECT_EQ(line.dx, 0.0);
  EXPECT_EQ(line.dy, 1.0);
  EXPECT_EQ(line.dz, 0.0);

  const planeeq tilted{1, 1, 1, -3}, upright{1, -1, 0, 2};
  ASSERT_EQ(kv_inttwoplanes(&tilted, &upright, &line), 1);
  const pnt_3d base{line.x0, line.y0, line.z0}, d{line.dx, line.dy, line.dz};
  EXPECT_NEAR(valueAt(tilted, base), 0.0, 1e-12);
  EXPECT_NEAR(valueAt(upright, base), 0.0, 1e-12);
  EXPECT_NEAR(kv_dotproduct_3d(&base, &d), 0.0, 1e-12);  // nearest the origin
  expectNear(d, {1, 1, -2}, 1e-12);                      // the normals' cross product

  const planeeq raised{0, 0, 2, -10};
  line = {9, 9, 9, 9, 9, 9};
  EXPECT_EQ(kv_inttwoplanes(&ground, &raised, &line), 0);
  EXPECT_EQ(line.x0, 9.0);
}

TEST(PlaneIntersection, ThreePlanesMeetInOnePoint) {
  const planeeq x{1, 0, 0, -1}, y{0, 1, 0, -2}, z{0, 0, 1, -3};
  pnt_3d out{9, 9, 9};
  ASSERT_EQ(kv_intthreeplanes(&x, &y, &z, &out), 1);
  expectNear(out, {1, 2, 3}, 1e-12);

  const planeeq a{1, 2, -1, 4}, b{3, -1, 2, -5}, c{-2, 1, 1, 1};
  ASSERT_EQ(kv_intthreeplanes(&a, &b, &c, &out), 1);
  for (const planeeq* plane : {&a, &b, &c}) EXPECT_NEAR(valueAt(*plane, out), 0.0, 1e-12);

  // x = -3 is parallel to x = 1, so no common point exists and the output keeps its 9s.
  const planeeq xAgain{2, 0, 0, 6};
  out = {9, 9, 9};
  EXPECT_EQ(kv_intthreeplanes(&x, &y, &xAgain, &out), 0);
  EXPECT_EQ(out.x, 9.0);
}

TEST(PlaneIntersection, LinesAndSegmentsAgainstAPlane) {
  const planeeq high{0, 0, 1, -5}, middle{0, 0, 1, -0.5}, upright{1, 0, 0, 0};
  const line_3d post{{0, 0, 0}, {0, 0, 1}};
  const ple_3d diagonal{0, 0, 0, 1, 1, 1};
  pnt_3d out{9, 9, 9};

  ASSERT_EQ(kv_intlineplane_ple(&diagonal, &high, &out), 1);
  expectNear(out, {5, 5, 5}, 1e-12);
  const ple_3d level{0, 0, 0, 1, 1, 0};
  EXPECT_EQ(kv_intlineplane_ple(&level, &high, &out), 0);

  // Mode 0 bounds the segment and writes only what it finds; mode 1 takes the line.
  out = {9, 9, 9};
  EXPECT_EQ(kv_intlineplane(0, &post, &diagonal, &high, &out), 0);
  EXPECT_EQ(out.z, 9.0);
  ASSERT_EQ(kv_intlineplane(0, &post, &diagonal, &middle, &out), 1);
  expectNear(out, {0, 0, 0.5}, 1e-12);
  // The mode selects the input: the diagonal reaches z = 5 at (5, 5, 5), while the line of the
  // post would give (0, 0, 5).
  ASSERT_EQ(kv_intlineplane(1, &post, &diagonal, &high, &out), 1);
  expectNear(out, {5, 5, 5}, 1e-12);
  EXPECT_EQ(kv_intlineplane(2, &post, &diagonal, &middle, &out), 0);
  const line_3d dot{{0, 0, 0.5}, {0, 0, 0.5}};
  // A segment without length is refused here even though it lies in the plane; kv_intlineplane_ls
  // below accepts the same point.
  EXPECT_EQ(kv_intlineplane(0, &dot, &diagonal, &middle, &out), 0);

  // The segment form writes its line's crossing even off the segment.
  out = {9, 9, 9};
  EXPECT_EQ(kv_intlineplane_ls(&post, &high, &out), 0);
  expectNear(out, {0, 0, 5}, 1e-12);
  ASSERT_EQ(kv_intlineplane_ls(&post, &middle, &out), 1);
  expectNear(out, {0, 0, 0.5}, 1e-12);
  EXPECT_EQ(kv_intlineplane_ls(&post, &upright, &out), 0);  // the post lies in the plane
  ASSERT_EQ(kv_intlineplane_ls(&dot, &middle, &out), 1);
  expectNear(out, {0, 0, 0.5}, 1e-12);
  EXPECT_EQ(kv_intlineplane_ls(&dot, &high, &out), 0);
}

TEST(SpaceLineIntersection, CrossingSkewAndBoundedLines) {
  const line_3d rising{{0, 0, 0}, {2, 2, 2}}, across{{0, 2, 0}, {2, 0, 2}};
  pnt_3d out{9, 9, 9};
  ASSERT_EQ(kv_intlinespace_ls(&rising, &across, &out), 1);
  expectNear(out, {1, 1, 1}, 1e-12);

  // Seen from above, these lines cross at (1, 1), but their heights there are 1 and 3.
  const line_3d skew{{0, 2, 3}, {2, 0, 3}};
  out = {9, 9, 9};
  EXPECT_EQ(kv_intlinespace_ls(&rising, &skew, &out), 0);
  EXPECT_EQ(out.x, 9.0);

  // Segments stop where lines go on.
  const line_3d shortRising{{0, 0, 0}, {0.5, 0.5, 0.5}};
  EXPECT_EQ(kv_intlinespace_ls(&shortRising, &across, &out), 0);
  // The same two lines without ends: the crossing lies at parameter 2 on the first and 0.5 on the
  // second.
  const ple_3d risingLine{0, 0, 0, 0.5, 0.5, 0.5}, acrossLine{0, 2, 0, 2, -2, 2};
  ASSERT_EQ(kv_intlinespace_ple(&risingLine, &acrossLine, &out), 1);
  expectNear(out, {1, 1, 1}, 1e-12);

  int32_t result = 7;
  EXPECT_EQ(kv_intlinespace(0, &risingLine, &acrossLine, &shortRising, &across, &out, &result), 1);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(kv_intlinespace(1, &risingLine, &acrossLine, &shortRising, &across, &out, &result), 0);
  EXPECT_EQ(result, 0);
  // Mode 2: the first line, taken as the segment from its base point, against
  // the first segment.
  EXPECT_EQ(kv_intlinespace(2, &risingLine, &acrossLine, &across, &shortRising, &out, &result), 0);
  // Parameters 0 to 1 now reach (2, 2, 2) and pass (1, 1, 1); risingLine ended at (0.5, 0.5, 0.5)
  // and missed.
  const ple_3d longRising{0, 0, 0, 2, 2, 2};
  EXPECT_EQ(kv_intlinespace(2, &longRising, &acrossLine, &across, &shortRising, &out, &result), 1);
  expectNear(out, {1, 1, 1}, 1e-12);
  result = 7;
  // An unknown mode returns 0 and leaves the result record at 7, so after such a call the return
  // value alone is meaningful.
  EXPECT_EQ(kv_intlinespace(3, &risingLine, &acrossLine, &shortRising, &across, &out, &result), 0);
  EXPECT_EQ(result, 7);
}

// Lines whose xy projections are parallel are intersected in their common plane.
TEST(SpaceLineIntersection, ProjectionsParallelInXy) {
  const line_3d base{{0, 0, 0}, {2, 0, 0}};
  struct Case {
    const char* what;
    line_3d other;
    int32_t result;
    pnt_3d expected;
  };
  const Case cases[] = {
      {"upright through the base", {{1, 0, -1}, {1, 0, 1}}, 1, {1, 0, 0}},
      {"sloping in the same vertical plane", {{0, 0, 2}, {2, 0, -2}}, 1, {1, 0, 0}},
      {"upright, missing the base", {{1, 0, 1}, {1, 0, 2}}, 0, {0, 0, 0}},
      {"on the same line", {{1, 0, 0}, {3, 0, 0}}, 0, {0, 0, 0}},
      // Skew: laid into the plane through the farther end, the nearer end's
      // shadow would touch the base at (0.5, 0, 0).
      {"upright beside the base", {{0.5, 1, -1}, {0.5, 1, 1}}, 0, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pnt_3d out{9, 9, 9};
    EXPECT_EQ(kv_intlinespace_ls(&base, &c.other, &out), c.result);
    // The misses in this table write (0, 0, 0) over the 9s, unlike the skew pair of the previous
    // test, which left its output alone.
    expectNear(out, c.expected, 1e-9);
  }
}

}  // namespace
