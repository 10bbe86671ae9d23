/*
 * Checks the generators that turn control points straight into lists of curve points: uniform and
 * quadratic B-splines, cardinal splines and a spline with equally spaced points. The list tests
 * pass a control list, an output list and a count variable, then compare the count and chosen
 * points with values worked out by hand. Results are appended to the output list, and control
 * lists are only read, so both are purged at the end. Several refusals differ between the flat and
 * the space versions, and the tests pin each one.
 */
#include "curve_fixtures.h"
#include "kernel/tests/engine_messages.h"

#include "kernel/kvcurve.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using curves::points;

const std::vector<pnt_2d> kFour = {{0, 0}, {1, 2}, {3, 2}, {4, 0}};

class Splines : public EngineMessages {};

TEST_F(Splines, UniformBsplineRaisesTheRequestedCount) {
  list_hdr* control = curves::vertices2d({{0, 0}, {1, 2}, {3, 3}, {5, 1}, {6, 0}});
  list_hdr* out = ll_create_list();
  int32_t count = 7;  // raised to 9: 4 steps per segment
  // Five control points make two segments, so 4 steps each and the starting point give 2 * 4 + 1 =
  // 9.
  ASSERT_EQ(kv_bspline_2d(5, control, &count, out), 0);
  EXPECT_EQ(count, 9);
  const auto made = points(out);
  ASSERT_EQ(made.size(), 9u);
  EXPECT_EQ(curves::seqnrs(out).back(), 8);
  EXPECT_NEAR_POINT(made.front(), (pnt_3d{(0 + 4 * 1 + 3) / 6.0, (0 + 8 + 3) / 6.0, 0}), 1e-12);
  // Index 4 is the junction of the two segments, (P1 + 4 P2 + P3) / 6.
  EXPECT_NEAR_POINT(made[4], (pnt_3d{(1 + 4 * 3 + 5) / 6.0, (2 + 12 + 1) / 6.0, 0}), 1e-12);

  // Fewer than 4 control points cannot make a segment.
  count = 7;
  EXPECT_EQ(kv_bspline_2d(3, control, &count, out), 1);
  EXPECT_EQ(kv_bspline_2d(5, nullptr, &count, out), 1);
  EXPECT_EQ(kv_bspline_curve(3, control, &count), nullptr);

  count = 0;  // still one step per segment
  list_hdr* list = kv_bspline_curve(5, control, &count);
  ASSERT_NE(list, nullptr);
  // Two segments of one step each, plus the starting point.
  EXPECT_EQ(count, 3);
  EXPECT_EQ(list->count, 3);
  for (list_hdr* l : {control, out, list}) EXPECT_EQ(kv_purge_polygon(l), 0);
}

TEST_F(Splines, CardinalSplineEndsAtTheLastWindowsThirdPoint) {
  list_hdr* control = curves::vertices2d(kFour);
  list_hdr* out = ll_create_list();
  int32_t count = -1;
  // With 6 as the third argument a segment gets 3 points, at t = 0, 0.5 and 1. The four control
  // points form one segment, which runs from the second to the third.
  ASSERT_EQ(kv_catrom_curve_2d(4, control, 6, 0.5, &count, out), 0);
  EXPECT_EQ(count, 3);
  const auto made = points(out);
  ASSERT_EQ(made.size(), 3u);
  EXPECT_NEAR_POINT(made[0], (pnt_3d{1, 2, 0}), 1e-12);
  // Catmull-Rom at t = 0.5: (-P0 + 9 P1 + 9 P2 - P3) / 16.
  EXPECT_NEAR_POINT(made[1], (pnt_3d{(9 + 27 - 4) / 16.0, (18 + 18) / 16.0, 0}), 1e-12);
  EXPECT_NEAR_POINT(made[2], (pnt_3d{3, 2, 0}), 1e-12);

  EXPECT_EQ(kv_catrom_curve_2d(3, control, 6, 0.5, &count, out), 33);
  // The flat version refuses silently, whereas the space version below also reports the same code
  // as a message.
  EXPECT_EQ(reports(), Reports{});
  EXPECT_EQ(kv_catrom_curve_2d(4, control, 6, 0.5, &count, nullptr), 1);
  for (list_hdr* l : {control, out}) EXPECT_EQ(kv_purge_polygon(l), 0);
}

TEST_F(Splines, SpaceCardinalSplineOfTwoOrThreePoints) {
  list_hdr* control = curves::vertices3d({{0, 0, 0}, {1, 1, 1}, {2, 0, 2}});
  poly_3d* second = static_cast<poly_3d*>(control->head->next->data);
  // An odd number shows that the vertices keep their own sequence numbers: the output holds 0 and
  // 41, not 0 and 1.
  second->seqnr = 41;
  list_hdr* out = ll_create_list();
  int32_t count = -1;
  ASSERT_EQ(kv_catrom_curve_3d(2, control, 6, 0.5, &count, out), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(points(out), (std::vector<pnt_3d>{{0, 0, 0}, {1, 1, 1}}));
  EXPECT_EQ(curves::seqnrs(out), (std::vector<int32_t>{0, 41}));

  // Two points are simply passed through and four make a segment, but three are refused.
  EXPECT_EQ(kv_catrom_curve_3d(3, control, 6, 0.5, &count, out), 33);
  EXPECT_EQ(reports(), Reports{report("BADCNT", "kv_catrom_curve_3d", 33)});
  EXPECT_EQ(kv_catrom_curve_3d(5, nullptr, 6, 0.5, &count, out), 1);
  for (list_hdr* l : {control, out}) EXPECT_EQ(kv_purge_polygon(l), 0);
}

TEST_F(Splines, QuadraticBsplineRepeatsItsJunctions) {
  list_hdr* control = curves::vertices2d(kFour);
  list_hdr* out = ll_create_list();
  int32_t count = -1;
  // Each of the two segments runs between midpoints of the control polygon, from (0.5, 1) to (2,
  // 2) and on to (3.5, 1). Both store their 3 points, so the junction appears twice and the count
  // is 6, not 5.
  ASSERT_EQ(kv_quad_bspline_2d(4, control, 6, &count, out), 0);
  EXPECT_EQ(count, 6);
  const auto made = points(out);
  ASSERT_EQ(made.size(), 6u);
  EXPECT_NEAR_POINT(made[0], (pnt_3d{0.5, 1, 0}), 1e-12);
  EXPECT_NEAR_POINT(made[2], made[3], 0.0);
  EXPECT_NEAR_POINT(made[2], (pnt_3d{2, 2, 0}), 1e-12);
  EXPECT_NEAR_POINT(made[5], (pnt_3d{3.5, 1, 0}), 1e-12);
  for (list_hdr* l : {control, out}) EXPECT_EQ(kv_purge_polygon(l), 0);
}

TEST_F(Splines, QuadraticBsplineOfTwoPoints) {
  list_hdr* flat = curves::vertices2d({{0, 0}, {1, 1}});
  list_hdr* space = curves::vertices3d({{0, 0, 0}, {1, 1, 1}});
  list_hdr* out = ll_create_list();
  int32_t count = -1;
  // Two points are an error for the flat version, while the space version copies them. The general
  // call below picks the version by the items in the list, hence null for flat and a list for
  // space.
  EXPECT_EQ(kv_quad_bspline_2d(2, flat, 6, &count, out), 40);
  EXPECT_EQ(kv_quad_bspline_3d(2, space, 6, &count, out), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(kv_quad_bspline_3d(1, space, 6, &count, out), 33);
  // A missing control list counts as success with no points here, unlike in the cardinal spline.
  EXPECT_EQ(kv_quad_bspline_3d(4, nullptr, 6, &count, out), 0);
  EXPECT_EQ(count, 0);

  EXPECT_EQ(kv_quad_bspline(2, flat, 6, &count), nullptr);
  list_hdr* two = kv_quad_bspline(2, space, 6, &count);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(points(two), (std::vector<pnt_3d>{{0, 0, 0}, {1, 1, 1}}));
  for (list_hdr* l : {flat, space, out, two}) EXPECT_EQ(kv_purge_polygon(l), 0);
}

TEST_F(Splines, SpaceGeneratorsWithoutOutputOnlyCount) {
  list_hdr* control = curves::vertices3d({{0, 0, 0}, {1, 2, 1}, {3, 2, 2}, {4, 0, 3}});
  int32_t count = -1;
  // A null output list is allowed and only the count is filled in. With 4 as the third argument a
  // segment has 11 points: one cardinal segment gives 11, two quadratic ones give 22.
  EXPECT_EQ(kv_catrom_curve_3d(4, control, 4, 0.5, &count, nullptr), 0);
  EXPECT_EQ(count, 11);
  EXPECT_EQ(kv_quad_bspline_3d(4, control, 4, &count, nullptr), 0);
  EXPECT_EQ(count, 22);
  EXPECT_EQ(kv_purge_polygon(control), 0);
}

TEST_F(Splines, GeneratorsTakeAtMostTheListsPoints) {
  list_hdr* control = curves::vertices2d(kFour);
  int32_t count = 0;
  // Nine points are asked for but the list has four, so the result is the same 3 points as for a
  // count of 4.
  list_hdr* list = kv_catrom_curve(9, control, 6, 0.5, &count);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(count, 3);
  for (list_hdr* l : {control, list}) EXPECT_EQ(kv_purge_polygon(l), 0);
}

TEST(ChordSpline, RunsThroughItsPointsAtEqualLengths) {
  // The points (9, 9) lie outside the index range 1 to 4 passed below; if they were used, the
  // result would leave the line.
  const pnt_2d line[] = {{9, 9}, {0, 0}, {1, 0}, {3, 0}, {4, 0}, {9, 9}};
  pnt_2d out[5];
  ASSERT_EQ(kv_bspline_spep(line, 1, 1, 4, 5, out), 0);
  // The inner points are unevenly spaced, 1, 2 and 1 apart, yet the five results are spread evenly
  // over the length of 4.
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(out[i].x, i, 1e-12);
    EXPECT_NEAR(out[i].y, 0, 1e-12);
  }

  const pnt_2d bend[] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}};
  pnt_2d curve[13];
  ASSERT_EQ(kv_bspline_spep(bend, 1, 0, 3, 13, curve), 0);
  // Thirteen points make 12 steps over three equal chords, 4 steps each, so index 4 falls on the
  // second point.
  EXPECT_NEAR(curve[0].x, 0, 1e-12);
  EXPECT_NEAR(curve[12].x, 3, 1e-9);
  EXPECT_NEAR(curve[12].y, 1, 1e-9);
  EXPECT_NEAR(curve[4].x, 1, 1e-9);  // the chords are equal, so the points fall on thirds
  EXPECT_NEAR(curve[4].y, 1, 1e-9);

  EXPECT_EQ(kv_bspline_spep(bend, 0, 0, 3, 13, curve), 64);
  // The index range has to span more than one point, and the range 0 to 1 on the next line is
  // still too short.
  EXPECT_EQ(kv_bspline_spep(bend, 1, 3, 3, 13, curve), 63);
  EXPECT_EQ(kv_bspline_spep(bend, 1, 0, 1, 13, curve), 64);
  const pnt_2d twice[] = {{0, 0}, {1, 1}, {1, 1}, {2, 0}};
  // Two equal neighbours give a chord of length 0, which is refused.
  EXPECT_EQ(kv_bspline_spep(twice, 1, 0, 3, 13, curve), 49);
}

}  // namespace
