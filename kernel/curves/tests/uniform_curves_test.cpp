/*
 * Checks the uniform curve records, that is B-spline, Bezier, Catmull-Rom and beta-spline, from
 * construction to points. A constructor takes the nodes out of the caller's list and stores the
 * basis matrix; the point builder then walks the control points in windows of four and appends
 * points with their parameter, tangent and normal. Single evaluations use the same record without
 * adding to it. Expected values come from the closed formulas at segment ends and midpoints.
 */
#include "curve_fixtures.h"

#include "kernel/kvcurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using curves::kFive;
using curves::points;

// Lifts a flat control point to z = 0, so it can be compared with the points read from a curve.
pnt_3d at(const std::vector<pnt_2d>& p, std::size_t i) { return {p[i].x, p[i].y, 0.0}; }

double norm(const vector_2d& v) { return std::hypot(v.dx, v.dy); }

TEST(UniformCurves, BsplinePointsStepThroughEverySegment) {
  curve* c = curves::make(kv_def_ubspl_curve, curves::vertices2d(kFive));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->curve_type, static_cast<uint32_t>(KV_UBSPLINE_2D));
  // A step of 0 is replaced by 0.1, and the record keeps the value used.
  ASSERT_EQ(kv_mk_ucurve(c, 0.0), 0);
  EXPECT_EQ(c->step, 0.1);
  // 11 points in the first segment, 10 in the second: its point at t = 0 is
  // the end of the first and is not stored, yet numbered.
  const auto made = points(c->curve_pnts);
  ASSERT_EQ(made.size(), 21u);
  const auto numbers = curves::seqnrs(c->curve_pnts);
  EXPECT_EQ(numbers[10], 10);
  EXPECT_EQ(numbers[11], 12);
  EXPECT_EQ(numbers.back(), 21);
  ASSERT_EQ(c->curve_stats->count, 21);
  EXPECT_EQ(c->curve_stats->head->datatype, LL_CURVE_STATS_2D);

  const auto p = [&](std::size_t i) { return at(kFive, i); };
  // At t = 0 and t = 1 a uniform cubic B-spline weighs three neighbours 1, 4 and 1, divided by 6,
  // so it does not pass through its control points.
  const pnt_3d start{(p(0).x + 4 * p(1).x + p(2).x) / 6, (p(0).y + 4 * p(1).y + p(2).y) / 6, 0};
  const pnt_3d end{(p(2).x + 4 * p(3).x + p(4).x) / 6, (p(2).y + 4 * p(3).y + p(4).y) / 6, 0};
  EXPECT_NEAR_POINT(made.front(), start, 1e-12);
  EXPECT_NEAR_POINT(made.back(), end, 1e-12);
  // This is the record of the last point, the end of the second segment, so its t is 1 although
  // the whole curve has two segments.
  const auto* second = static_cast<const curve_stats_2d*>(c->curve_stats->tail->data);
  EXPECT_NEAR(second->t, 1.0, 1e-12);
  EXPECT_NEAR(norm(second->tangent), 1.0, 1e-12);
  EXPECT_NEAR(norm(second->normal), 1.0, 1e-12);
  EXPECT_NEAR(second->tangent.dx * second->normal.dx + second->tangent.dy * second->normal.dy, 0.0,
              1e-12);

  // Calling again appends again, numbered from 0.
  ASSERT_EQ(kv_mk_ucurve(c, 0.5), 0);
  // With step 0.5 the first segment adds 3 points and the second 2.
  EXPECT_EQ(c->curve_pnts->count, 21 + 5);
  EXPECT_EQ(kv_purge_curve(c), 0);
}

TEST(UniformCurves, SegmentCountsOfEachKind) {
  std::vector<pnt_2d> six(kFive);
  six.push_back({8, 2});
  curve* bspline = curves::make(kv_def_ubspl_curve, curves::vertices2d(six));
  // A negative step also falls back to 0.1. Six control points give three segments, and each one
  // after the first leaves out its starting point.
  ASSERT_EQ(kv_mk_ucurve(bspline, -1.0), 0);
  EXPECT_EQ(bspline->curve_pnts->count, 11 + 10 + 10);
  EXPECT_EQ(kv_purge_curve(bspline), 0);

  std::vector<pnt_2d> nine;
  for (int i = 0; i < 9; ++i) nine.push_back({double(i), double(i * i % 5)});
  curve* bezier = curves::make(kv_def_ubezier_curve, curves::vertices2d(nine));
  EXPECT_EQ(bezier->degree, 8);
  ASSERT_EQ(kv_mk_ucurve(bezier, 0.1), 0);
  const auto made = points(bezier->curve_pnts);
  ASSERT_EQ(made.size(), 21u);  // the first 8 control points, two segments
  EXPECT_NEAR_POINT(made.front(), at(nine, 0), 1e-12);
  EXPECT_NEAR_POINT(made[10], at(nine, 3), 1e-12);
  // The segments take control points 0 to 3 and 4 to 7, so the curve ends at point 7 and the ninth
  // point is not used.
  EXPECT_NEAR_POINT(made.back(), at(nine, 7), 1e-12);
  EXPECT_EQ(kv_purge_curve(bezier), 0);

  curve* three = curves::make(kv_def_ucatrom_curve, curves::vertices2d({{0, 0}, {1, 1}, {2, 0}}));
  // Three points do not fill a window of four, and nothing is appended.
  EXPECT_EQ(kv_mk_ucurve(three, 0.1), 2);
  EXPECT_EQ(three->curve_pnts->count, 0);
  EXPECT_EQ(kv_purge_curve(three), 0);
}

TEST(UniformCurves, ThreeDimensionalCurvesMakeSpacePoints) {
  // The 2D type is asked for with 3D vertices; the items in the list decide, and the record
  // becomes the 3D type.
  curve* c = curves::make([](list_hdr* l) { return kv_def_ucurve(l, KV_UCATROM_2D); },
                          curves::vertices3d({{0, 0, 0}, {1, 1, 1}, {2, 0, 2}, {3, 1, 3}}));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->curve_type, static_cast<uint32_t>(KV_UCATROM_3D));
  ASSERT_EQ(kv_mk_ucurve(c, 0.5), 0);
  const auto made = points(c->curve_pnts);
  ASSERT_EQ(made.size(), 3u);
  // A Catmull-Rom segment runs from its second to its third control point.
  EXPECT_NEAR_POINT(made.front(), (pnt_3d{1, 1, 1}), 1e-12);
  EXPECT_NEAR_POINT(made.back(), (pnt_3d{2, 0, 2}), 1e-12);
  EXPECT_EQ(c->curve_stats->head->datatype, LL_CURVE_STATS_3D);
  EXPECT_EQ(kv_purge_curve(c), 0);

  curve* other = kv_create_curve();
  // A control list of plain numbers belongs to no curve type, so the builder answers -1.
  ll_add_list_item(other->ctrl_pnts, LL_TAIL, kv_create_rnumber(), LL_RNUMBER);
  EXPECT_EQ(kv_mk_ucurve(other, 0.1), -1);
  EXPECT_EQ(kv_mk_ucurve(nullptr, 0.1), 80);
  EXPECT_EQ(kv_purge_curve(other), 0);
}

TEST(UniformCurves, SingleSegmentEvaluation) {
  curve* c =
      curves::make(kv_def_ubezier_curve, curves::vertices2d({{0, 0}, {1, 2}, {3, 2}, {4, 0}}));
  // The evaluator takes the control points from this window and the basis from the record, so the
  // values repeat the record's own list.
  poly_2d v[4] = {{0, 0, 0}, {1, 1, 2}, {2, 3, 2}, {3, 4, 0}};
  poly_2d* const window[4] = {&v[0], &v[1], &v[2], &v[3]};
  pnt_2d point;
  vector_2d tangent, second, normal;
  ASSERT_EQ(kv_eval_t_on_ucurve2d(c, 0.5, window, &point, &tangent, &second, &normal), 0);
  EXPECT_DOUBLE_EQ(point.x, 2.0);  // (P0 + 3 P1 + 3 P2 + P3) / 8
  EXPECT_DOUBLE_EQ(point.y, 1.5);
  // The tangent and second derivative come back with unit length: the raw vectors at 0.5 are (4.5,
  // 0) and (0, -12). The normal is the tangent turned a quarter to the left.
  EXPECT_NEAR(tangent.dx, 1.0, 1e-12);
  EXPECT_NEAR(tangent.dy, 0.0, 1e-12);
  EXPECT_NEAR(second.dy, -1.0, 1e-12);
  EXPECT_NEAR(normal.dx, 0.0, 1e-12);
  EXPECT_NEAR(normal.dy, 1.0, 1e-12);

  // A parameter just past 1 is accepted, which leaves room for rounding when a loop adds up its
  // steps; 1.01 is out of range.
  EXPECT_EQ(kv_eval_t_on_ucurve2d(c, 1 + 1e-7, window, &point, &tangent, &second, &normal), 0);
  EXPECT_NEAR(point.x, 4.0, 1e-6);
  EXPECT_EQ(kv_eval_t_on_ucurve2d(c, 1.01, window, &point, &tangent, &second, &normal), 2);
  EXPECT_EQ(kv_eval_t_on_ucurve2d(nullptr, 0.5, window, &point, &tangent, &second, &normal), 40);
  poly_3d w[4] = {};
  poly_3d* const space[4] = {&w[0], &w[1], &w[2], &w[3]};
  pnt_3d p3;
  vector_3d t3, s3, n3;
  // The 3D version has its own code for a missing record, 1 instead of 40.
  EXPECT_EQ(kv_eval_t_on_ucurve3d(nullptr, 0.5, space, &p3, &t3, &s3, &n3), 1);

  double p[3], d1[3], d2[3];
  ASSERT_EQ(kv_eval_derivs_ucurve(c, 0, 0.5, p, d1, d2), 0);
  EXPECT_DOUBLE_EQ(p[0], 2.0);
  EXPECT_NEAR(d1[0], 1.0, 1e-12);
  // The second argument is the segment index. Four control points hold one segment, so 0 is the
  // only valid index.
  EXPECT_EQ(kv_eval_derivs_ucurve(c, 1, 0.5, p, d1, d2), 3);
  EXPECT_EQ(kv_eval_derivs_ucurve(c, -1, 0.5, p, d1, d2), 3);
  EXPECT_EQ(kv_eval_derivs_ucurve(c, 0, -0.1, p, d1, d2), 2);
  EXPECT_EQ(kv_purge_curve(c), 0);
}

TEST(UniformCurves, BetasplineOfUnitBiasAndNoTensionIsTheUniformBspline) {
  curve* beta = curves::make([](list_hdr* l) { return kv_def_ubetaspl_curve(l, 1.0, 0.0); },
                             curves::vertices2d(kFive));
  curve* bspline = curves::make(kv_def_ubspl_curve, curves::vertices2d(kFive));
  ASSERT_NE(beta, nullptr);
  EXPECT_EQ(beta->curve_type, static_cast<uint32_t>(KV_UBETASPLINE_2D));
  for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(beta->basis[i], bspline->basis[i]) << i;
  // The divisor 6 is already worked into the stored matrix, so it is not applied again during
  // evaluation.
  EXPECT_DOUBLE_EQ(bspline->basis[12], 1.0 / 6);
  EXPECT_EQ(kv_purge_curve(beta), 0);
  EXPECT_EQ(kv_purge_curve(bspline), 0);

  // Bias -1 and tension 0 leave the matrix without a divisor.
  list_hdr* list = curves::vertices2d(kFive);
  EXPECT_EQ(kv_def_ubetaspl_curve(list, -1.0, 0.0), nullptr);
  // After a refusal the list is untouched and still has to be purged by the caller.
  EXPECT_EQ(list->count, 5);
  EXPECT_EQ(kv_purge_polygon(list), 0);
}

TEST(UniformCurves, ConstructorsTakeOverTheCallersNodes) {
  list_hdr* list = curves::vertices2d(kFive);
  list_item* head = list->head;
  curve* c = kv_def_ucatrom_curve(list);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(curves::isEmptyHeader(list));
  // The same node address shows that the items were moved, not copied, so pointers into the list
  // stay valid but now belong to the record.
  EXPECT_EQ(c->ctrl_pnts->head, head);
  EXPECT_EQ(c->ctrl_pnts->count, 5);

  // Into the caller's record.
  curve* mine = kv_create_curve();
  list_hdr* more = curves::vertices2d(kFive);
  EXPECT_EQ(kv_def_ubezier_curve2d(more, mine), 0);
  EXPECT_EQ(mine->degree, 4);
  EXPECT_TRUE(curves::isEmptyHeader(more));
  EXPECT_EQ(kv_def_ubspl_curve2d(more, nullptr), 1);

  // Unknown types and items leave the list alone.
  EXPECT_EQ(kv_def_ucurve(list, 89), nullptr);
  list_hdr* numbers = curves::numbers({1, 2, 3, 4});
  EXPECT_EQ(kv_def_ubspl_curve(numbers), nullptr);
  // The refused list keeps its items and stays with the caller, who purges it below as a number
  // list.
  EXPECT_EQ(numbers->count, 4);

  // The 3D Bezier knows its degree as well.
  curve* space =
      curves::make(kv_def_ubezier_curve3d, curves::vertices3d({{0, 0, 0}, {1, 1, 1}, {2, 0, 0}}));
  EXPECT_EQ(space->degree, 2);

  for (curve* record : {c, mine, space}) EXPECT_EQ(kv_purge_curve(record), 0);
  // Only the emptied headers are left to free here; their former nodes went with the records
  // above.
  for (list_hdr* l : {list, more}) EXPECT_EQ(ll_purge_list(l), 0);
  kv_purge_rnumber_list(numbers);
}

}  // namespace
