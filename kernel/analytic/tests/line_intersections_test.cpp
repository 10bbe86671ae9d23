/*
 * Checks crossing points between lines given as implicit equations, as a point with a direction,
 * or as bounded segments, and between lines or segments and the coordinate axes. Most checks pass
 * a call's return code and its output point through one helper, which compares the point only when
 * a crossing is expected. Output points are often preset to 9 so that a refused call can be seen
 * to leave them alone. The later tests cover the dispatcher that picks the operand kinds by mode,
 * and the axis variants.
 */
#include "kernel/kvanalytic.h"

#include <gtest/gtest.h>

namespace {

// A crossing point, or none.
struct Found {
  int32_t result;
  pnt_2d point;
};

// The point is taken by reference on purpose: callers pass the intersecting call and its output in
// one argument list, whose evaluation order is unspecified. A by-value parameter could copy the
// point before the call fills it. A failed ASSERT_EQ leaves only this helper, and the calling test
// goes on.
void expectFound(int32_t result, const pnt_2d& out, const Found& expected) {
  ASSERT_EQ(result, expected.result);
  if (expected.result == 0) return;
  EXPECT_NEAR(out.x, expected.point.x, 1e-12);
  EXPECT_NEAR(out.y, expected.point.y, 1e-12);
}

TEST(SegmentIntersection, AcceptsParametersWithinTheSegmentTolerance) {
  const line_2d base{{0, 0}, {1, 0}};
  struct Case {
    double x;  // where a vertical segment crosses the base segment's line
    Found expected;
  };
  // The base segment has length 1, so x is also its parameter. The accepted overshoot at the far
  // end lies between 1.5e-7 and 3e-7, and the one below zero between 0.5e-7 and 1.5e-7.
  const Case cases[] = {
      {0.5, {1, {0.5, 0}}}, {1.0, {1, {1, 0}}},     {1.00000015, {1, {1.00000015, 0}}},
      {1.0000003, {0, {}}}, {-0.5e-7, {1, {0, 0}}},  // within the lower bound, and snapped to 0
      {-1.5e-7, {0, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    // The crossing falls at the middle of this segment, parameter 0.5, so only the base segment's
    // bound decides the outcome.
    const line_2d vertical{{c.x, -1}, {c.x, 1}};
    pnt_2d out{9, 9};
    expectFound(kv_intersect_ls(&base, &vertical, &out), out, c.expected);
    // The second segment's parameter is bounded the same way.
    out = {9, 9};
    expectFound(kv_intersect_ls(&vertical, &base, &out), out, c.expected);
  }
}

TEST(SegmentIntersection, StatusTellsParallelFromMissed) {
  const line_2d base{{0, 0}, {4, 0}};
  struct Case {
    line_2d other;
    int32_t result, status;
  };
  const Case cases[] = {
      {{{1, 0}, {3, 0}}, 0, 1},  // collinear and overlapping: still parallel
      {{{0, 1}, {4, 1}}, 0, 1},  {{{5, -1}, {5, 1}}, 0, 2},  // off the first segment
      {{{2, 1}, {2, 3}}, 0, 2},                              // off the second segment
      {{{2, -1}, {3, 1}}, 1, 0},
  };
  for (const auto& c : cases) {
    pnt_2d out{9, 9};
    // Presetting 7, which is no expected status, shows that the call writes the status in every
    // outcome, including 0 for a crossing.
    int32_t status = 7;
    EXPECT_EQ(kv_intersectls(&base, &c.other, &out, &status), c.result);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(kv_intersect_ls(&base, &c.other, &out), c.result);
    if (c.result == 0) {
      // Both calls above share this point, so neither may write it when there is no crossing.
      EXPECT_EQ(out.x, 9.0);
    }
  }
  pnt_2d out;
  int32_t status;
  // Index 4 is the one crossing case in the table, so its position matters. From (2, -1) to (3, 1)
  // the segment passes y = 0 halfway, at x = 2.5.
  kv_intersectls(&base, &cases[4].other, &out, &status);
  EXPECT_EQ(out.x, 2.5);
  EXPECT_EQ(out.y, 0.0);
}

TEST(LineIntersection, ImplicitParametricAndMixedLines) {
  pnt_2d out{9, 9};
  const ile_2d sloped{1, 1, -2}, xIsOne{1, 0, -1}, yIsTwo{0, 1, -2}, alsoSloped{2, 2, 5};
  EXPECT_EQ(kv_intersect_ile(&sloped, &sloped, &out), 0);
  EXPECT_EQ(kv_intersect_ile(&sloped, &alsoSloped, &out), 0);
  EXPECT_EQ(out.x, 9.0);
  expectFound(kv_intersect_ile(&xIsOne, &yIsTwo, &out), out, {1, {1, 2}});
  expectFound(kv_intersect_ile(&sloped, &xIsOne, &out), out, {1, {1, 1}});

  // Parametric lines are base point then direction: rising is (t, t) and falling is (2 - t, t), so
  // they meet at t = 1.
  const ple_2d rising{0, 0, 1, 1}, falling{2, 0, -1, 1}, flat{0, 3, 1, 0};
  expectFound(kv_intersect_ple(&rising, &falling, &out), out, {1, {1, 1}});
  const ple_2d alsoFlat{5, 3, -2, 0};
  EXPECT_EQ(kv_intersect_ple(&flat, &alsoFlat, &out), 0);
  // The true crossing has x = 5e-8, and the exact comparison with 0 below passes only if so small
  // a coordinate is replaced by zero.
  const ple_2d nearAxis{5e-8, 7, 0, 1};
  const ple_2d level{-3, 2, 1, 0};
  kv_intersect_ple(&nearAxis, &level, &out);
  EXPECT_EQ(out.x, 0.0);  // snapped

  const ile_2d diagonal{1, -1, 0};
  expectFound(kv_intersect_pil(&diagonal, &flat, &out), out, {1, {3, 3}});
  expectFound(kv_intersect_pil(&xIsOne, &falling, &out), out, {1, {1, 1}});
  EXPECT_EQ(kv_intersect_pil(&yIsTwo, &flat, &out), 0);
}

TEST(LineIntersection, LinesAgainstSegments) {
  pnt_2d out{9, 9};
  const ile_2d xIsOne{1, 0, -1};
  const line_2d diagonal{{0, 0}, {2, 2}}, beyond{{2, 2}, {3, 3}};
  expectFound(kv_intersect_ils(&xIsOne, &diagonal, &out), out, {1, {1, 1}});
  EXPECT_EQ(kv_intersect_ils(&xIsOne, &beyond, &out), 0);
  // A segment without length must satisfy the equation exactly.
  const line_2d onIt{{1, 5}, {1, 5}}, besideIt{{1.00000001, 5}, {1.00000001, 5}};
  expectFound(kv_intersect_ils(&xIsOne, &onIt, &out), out, {1, {1, 5}});
  EXPECT_EQ(kv_intersect_ils(&xIsOne, &besideIt, &out), 0);

  // The parametric line is not bounded; the segment is.
  const ple_2d yIsOne{0, 1, 1, 0};
  const line_2d upright{{0.5, 0}, {0.5, 3}}, above{{0.5, 2}, {0.5, 3}};
  expectFound(kv_intersect_pls(&yIsOne, &upright, &out), out, {1, {0.5, 1}});
  // The crossing lies at parameter -40 of the parametric line, far behind its base point.
  const line_2d far{{-40, 0}, {-40, 2}};
  expectFound(kv_intersect_pls(&yIsOne, &far, &out), out, {1, {-40, 1}});
  EXPECT_EQ(kv_intersect_pls(&yIsOne, &above, &out), 0);
  // A segment without length meets the line where the line runs through it.
  const line_2d pointOn{{7, 1}, {7, 1}}, pointOff{{7, 1.5}, {7, 1.5}};
  expectFound(kv_intersect_pls(&yIsOne, &pointOn, &out), out, {1, {7, 1}});
  out = {9, 9};
  EXPECT_EQ(kv_intersect_pls(&yIsOne, &pointOff, &out), 0);
  // The base point coincides with the segment's point, yet a line without direction still meets
  // nothing.
  const ple_2d noDirection{7, 1, 0, 0};
  EXPECT_EQ(kv_intersect_pls(&noDirection, &pointOn, &out), 0);
  EXPECT_EQ(out.x, 9.0);
}

TEST(LineIntersection, ModeSelectsTheKindOfLines) {
  const ile_2d i1{1, 0, -1}, i2{0, 1, -2};
  const ple_2d p1{0, 2, 1, 0}, p2{3, 0, 0, 1};
  const line_2d s1{{0, 0}, {4, 4}}, s2{{0, 4}, {4, 0}};
  // In mode order: i1 with i2, p1 with p2, i1 with p1, s1 with s2, i1 with a segment, p1 with a
  // segment. For mode 4 the point (1, 1) shows that s1 is used, since s2 would give (1, 3).
  const Found expected[] = {{1, {1, 2}}, {1, {3, 2}}, {1, {1, 2}},
                            {1, {2, 2}}, {1, {1, 1}}, {1, {2, 2}}};
  for (int32_t mode = 0; mode < 6; ++mode) {
    SCOPED_TRACE(mode);
    pnt_2d out;
    int32_t result = 7;
    expectFound(kv_intersect(mode, &i1, &i2, &p1, &p2, &s1, &s2, &out, &result), out,
                expected[mode]);
    EXPECT_EQ(result, expected[mode].result);
  }
  for (int32_t mode : {9, -1}) {
    pnt_2d out;
    int32_t result = 7;
    // An unknown mode comes back as the return value, while the separate result is cleared to 0.
    EXPECT_EQ(kv_intersect(mode, &i1, &i2, &p1, &p2, &s1, &s2, &out, &result), mode);
    EXPECT_EQ(result, 0);
  }
}

TEST(AxisIntersection, LinesAndSegmentsAgainstTheAxes) {
  const ile_2d line{1, 1, -2}, upright{1, 0, -2};
  pnt_2d out{9, 9};
  // The first argument selects the axis: 0 is the x axis, 1 the y axis, and 2 is refused with 0.
  expectFound(kv_axisintersect(0, &line, &out), out, {1, {2, 0}});
  expectFound(kv_axisintersect(1, &line, &out), out, {1, {0, 2}});
  EXPECT_EQ(kv_axisintersect(1, &upright, &out), 0);
  EXPECT_EQ(kv_axisintersect(2, &line, &out), 0);

  const line_2d crossing{{1, -1}, {3, 1}};
  expectFound(kv_axisintersect_ls(0, &crossing, &out), out, {1, {2, 0}});
  // Off the segment: the line's crossing is still written.
  EXPECT_EQ(kv_axisintersect_ls(1, &crossing, &out), 0);
  EXPECT_EQ(out.x, 0.0);
  EXPECT_EQ(out.y, -2.0);
  EXPECT_EQ(kv_axisintersect_ls(2, &crossing, &out), 0);

  struct Case {
    line_2d segment;
    Found expected;
  };
  // Without length, or along the axis, the first point answers for the segment.
  const Case xAxisCases[] = {
      {{{4, 5e-8}, {4, 5e-8}}, {1, {4, 5e-8}}},
      {{{4, 1}, {4, 1}}, {0, {}}},
      {{{-1, 0}, {5, 0}}, {1, {-1, 0}}},
      {{{-1, 3}, {5, 3}}, {0, {}}},
  };
  // The first case expects y = 5e-8 back unchanged: the helper's 1e-12 tolerance would reject a
  // value snapped to 0.
  for (const auto& c : xAxisCases) {
    out = {9, 9};
    expectFound(kv_axisintersect_ls(0, &c.segment, &out), out, c.expected);
    if (c.expected.result == 0) {
      EXPECT_EQ(out.x, 9.0);
    }
  }
}

}  // namespace
