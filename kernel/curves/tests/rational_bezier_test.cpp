/*
 * Checks the rational Bezier part of the kernel on curves whose exact points are known, above all
 * a quarter of the unit circle. A test builds a record from control point, parameter and weight
 * lists, has the kernel add points to it, evaluate it or split it, and compares the result with
 * hand-worked values. The result codes of refused calls are pinned as well. Records and lists pass
 * between caller and kernel, so each test ends by purging what it still holds.
 */
#include "curve_fixtures.h"

#include "kernel/kvcurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using curves::points;

// As the middle weight between two weights of 1 this bends three control points into an exact
// circular arc. It is also both coordinates of the arc's midpoint.
const double kHalfRoot2 = std::sqrt(0.5);

// The quarter of the unit circle from (1, 0) to (0, 1).
// A rational Bezier record of degree `degree` over new lists.
curve* rationalBezier(list_hdr* control, const std::vector<double>& parameters,
                      const std::vector<double>& weights, int32_t degree) {
  return curves::make([&](list_hdr* c, list_hdr* p,
                          list_hdr* w) { return kv_def_ratbezier_curve(c, p, w, degree, 7); },
                      control, curves::numbers(parameters), curves::numbers(weights));
}

// The parameter list may be empty for tests that only split the curve or expect a refusal, since
// only the point builder reads it.
curve* quarterCircle(const std::vector<double>& parameters) {
  return rationalBezier(curves::vertices2d({{1, 0}, {1, 1}, {0, 1}}), parameters,
                        {1, kHalfRoot2, 1}, 2);
}

TEST(RationalBezier, DefinitionTakesOverOrKeepsTheCallersLists) {
  list_hdr* control = curves::vertices2d({{1, 0}, {1, 1}, {0, 1}});
  list_hdr* params = curves::numbers({0, 1});
  list_hdr* weights = curves::numbers({1, 2, 1});
  curve* flat = kv_create_curve();
  // Three refusals in a row: degree 16 is too high, degree 3 would need four control points where
  // there are three, and the last call has no record to fill. They must leave the lists whole,
  // because the same lists are used for the successful call below.
  EXPECT_EQ(kv_def_ratbezier_curve2d(control, params, weights, 16, 0, flat), 3);
  EXPECT_EQ(kv_def_ratbezier_curve2d(control, params, weights, 3, 0, flat), 1);
  EXPECT_EQ(kv_def_ratbezier_curve2d(control, params, weights, 2, 0, nullptr), 4);
  EXPECT_EQ(control->count, 3);
  ASSERT_EQ(kv_def_ratbezier_curve2d(control, params, weights, 2, 5, flat), 0);
  EXPECT_EQ(flat->curve_type, static_cast<uint32_t>(KV_RATBEZIER_2D));
  EXPECT_EQ(flat->degree, 2);
  EXPECT_EQ(flat->mode, 5u);
  // The items have moved into the record, but the three headers stay with the caller, which is why
  // params and weights can be passed on again as empty lists.
  for (list_hdr* l : {control, params, weights}) EXPECT_TRUE(curves::isEmptyHeader(l));
  EXPECT_EQ(curves::values(flat->weights), (std::vector<double>{1, 2, 1}));

  list_hdr* spaceControl = curves::vertices3d({{1, 0, 0}, {1, 1, 1}, {0, 1, 2}});
  curve* space = kv_def_ratbezier_curve(spaceControl, params, weights, 2, 9);
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->curve_type, static_cast<uint32_t>(KV_RATBEZIER_3D));
  // Unlike the 2D call, this one keeps the headers themselves. From here on params and weights
  // belong to space and must not be purged separately; control was only emptied, so it is purged
  // below.
  EXPECT_EQ(space->ctrl_pnts, spaceControl);
  EXPECT_EQ(space->knots, params);
  EXPECT_EQ(space->weights, weights);
  EXPECT_EQ(space->mode, 9u);
  ASSERT_NE(space->curve_pnts, nullptr);
  EXPECT_EQ(kv_def_ratbezier_curve(nullptr, params, weights, 2, 9), nullptr);

  ll_purge_list(control);
  for (curve* record : {flat, space}) EXPECT_EQ(kv_purge_curve(record), 0);
}

TEST(RationalBezier, PointsLieOnTheCircle) {
  curve* c = quarterCircle({0, 0.25, 0.5, 0.75, 1});
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(kv_mk_ratbezier_curve(c, 0), 0);
  const auto made = points(c->curve_pnts);
  ASSERT_EQ(made.size(), 5u);
  EXPECT_EQ(curves::seqnrs(c->curve_pnts), (std::vector<int32_t>{0, 1, 2, 3, 4}));
  for (const pnt_3d& p : made) EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-12);
  // At 0.5 the blend is (0.25 + 0.5 w) / (0.5 + 0.5 w) in x and y; with w = 0.7071 that is 0.6036
  // / 0.8536 = 0.7071.
  EXPECT_NEAR_POINT(made[2], (pnt_3d{kHalfRoot2, kHalfRoot2, 0}), 1e-12);

  // Degree 1 overrides the record's: the chord between the first two points,
  // pulled towards the heavier end.
  ASSERT_EQ(kv_mk_rat_bezier_2d(c, 1), 0);
  // The second call appends its five points to the first five, so index 7 is the one at parameter
  // 0.5. Its y is 0.7071 / 1.7071 = 0.414, short of the middle because (1, 0) has the larger
  // weight.
  EXPECT_NEAR_POINT(points(c->curve_pnts)[7], (pnt_3d{1, kHalfRoot2 / (1 + kHalfRoot2), 0}), 1e-12);
  EXPECT_EQ(kv_purge_curve(c), 0);
}

TEST(RationalBezier, PointBuilderRefusals) {
  curve* c = quarterCircle({});
  EXPECT_EQ(kv_mk_rat_bezier_2d(c, 0), 5);
  kv_purge_rnumber_list(c->weights);
  c->weights = nullptr;
  // The parameter list is still empty here, so the code also shows that missing weights are
  // reported ahead of missing parameters.
  EXPECT_EQ(kv_mk_rat_bezier_2d(c, 0), 3);
  EXPECT_EQ(kv_mk_rat_bezier_2d(nullptr, 0), 4);
  c->curve_type = KV_NURBS_2D;
  EXPECT_EQ(kv_mk_ratbezier_curve(c, 0), -1);
  EXPECT_EQ(kv_purge_curve(c), 0);

  // A weight that is missing counts as 1: a plain Bezier curve.
  curve* plain = quarterCircle({0.5});
  // Clearing keeps the list header, so this is an empty weight list and not the null one refused
  // above.
  kv_clear_rnumber_list(plain->weights);
  ASSERT_EQ(kv_mk_rat_bezier_2d(plain, 0), 0);
  EXPECT_NEAR_POINT(points(plain->curve_pnts)[0], (pnt_3d{0.75, 0.75, 0}), 1e-12);
  // Degree 4 needs five control points.
  EXPECT_EQ(kv_mk_rat_bezier_2d(plain, 4), 1);
  EXPECT_EQ(kv_purge_curve(plain), 0);
}

// The single point is the point of the rational curve, the one the builder makes.
TEST(RationalBezier, SinglePointAgreesWithTheBuilder) {
  curve* c = quarterCircle({0.3});
  ASSERT_EQ(kv_mk_ratbezier_curve(c, 0), 0);
  pnt_3d point;
  ASSERT_EQ(kv_eval_pntonratbezier(c, 0, 0.3, &point), 0);
  EXPECT_NEAR_POINT(point, points(c->curve_pnts)[0], 1e-12);
  EXPECT_NEAR(std::hypot(point.x, point.y), 1.0, 1e-12);

  // A weight list shorter than the control points: all weights 1.
  ll_delete_item(c->weights, LL_TAIL, LL_TAIL);
  ASSERT_EQ(kv_eval_pntonratbezier(c, 0, 0.5, &point), 0);
  EXPECT_NEAR_POINT(point, (pnt_3d{0.75, 0.75, 0}), 1e-12);

  // The second argument is the index of the first control point used. From index 1, degree 2 would
  // need points 1 to 3, and the last one is 2.
  EXPECT_EQ(kv_eval_pntonratbezier(c, 1, 0.5, &point), 1);
  c->degree = 16;
  EXPECT_EQ(kv_eval_pntonratbezier(c, 0, 0.5, &point), 4);
  c->degree = 0;
  // Degree 0 uses a single control point, so index 2 returns (0, 1) unchanged and the tolerance
  // can be zero.
  ASSERT_EQ(kv_eval_pntonratbezier(c, 2, 0.5, &point), 0);
  EXPECT_NEAR_POINT(point, (pnt_3d{0, 1, 0}), 0.0);
  EXPECT_EQ(kv_purge_curve(c), 0);
}

TEST(RationalBezier, SplitBlendsTheWeights) {
  curve* c = rationalBezier(curves::vertices2d({{0, 0}, {1, 2}, {2, 0}}), {}, {1, 2, 1}, 2);
  curve* left = kv_create_curve();
  curve* right = kv_create_curve();
  ASSERT_EQ(kv_sub_ratbezier_curve(c, 0.5, left, right), 0);
  EXPECT_EQ(left->degree, 2);
  EXPECT_EQ(right->degree, 2);
  const auto r = points(right->ctrl_pnts), l = points(left->ctrl_pnts);
  const auto rw = curves::values(right->weights), lw = curves::values(left->weights);
  ASSERT_EQ(r.size(), 3u);
  ASSERT_EQ(rw.size(), 3u);
  // (0.25 P0 + 1 P1 + 0.25 P2) / 1.5
  EXPECT_NEAR_POINT(r.front(), (pnt_3d{1, 4 / 3.0, 0}), 1e-12);
  // Both pieces start at the split point. The left one therefore runs backwards, from the split to
  // the curve's first control point, which is why its back is (0, 0).
  EXPECT_NEAR_POINT(l.front(), r.front(), 1e-12);
  EXPECT_DOUBLE_EQ(rw.front(), 1.5);
  EXPECT_DOUBLE_EQ(lw.front(), 1.5);
  EXPECT_NEAR_POINT(r.back(), (pnt_3d{2, 0, 0}), 0.0);
  EXPECT_NEAR_POINT(l.back(), (pnt_3d{0, 0, 0}), 0.0);
  EXPECT_EQ(rw.back(), 1.0);
  EXPECT_EQ(lw.back(), 1.0);
  EXPECT_EQ(curves::seqnrs(left->ctrl_pnts), (std::vector<int32_t>{0, 1, 2}));
  for (curve* record : {c, left, right}) EXPECT_EQ(kv_purge_curve(record), 0);
}

TEST(RationalBezier, UnitWeightsSplitLikeTheUniformBezier) {
  const std::vector<pnt_2d> cubic = {{0, 0}, {1, 2}, {3, 2}, {4, 0}};
  curve* rational = rationalBezier(curves::vertices2d(cubic), {}, {1, 1, 1, 1}, 3);
  curve* uniform = curves::make(kv_def_ubezier_curve, curves::vertices2d(cubic));
  curve* pieces[4];
  for (curve*& piece : pieces) piece = kv_create_curve();
  // Pieces 0 and 1 come from the rational split, 2 and 3 from the uniform one, so side and side +
  // 2 are the same half.
  ASSERT_EQ(kv_sub_ratbezier_curve(rational, 0.25, pieces[0], pieces[1]), 0);
  ASSERT_EQ(kv_sub_bezier_curve(uniform, 0.25, pieces[2], pieces[3]), 0);
  for (int side = 0; side < 2; ++side) {
    const auto a = points(pieces[side]->ctrl_pnts), b = points(pieces[side + 2]->ctrl_pnts);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR_POINT(a[i], b[i], 1e-12);
    // Exact comparison works because 0.25 and 0.75 have exact binary forms, so blending weights of
    // 1 gives 1 without rounding.
    for (double w : curves::values(pieces[side]->weights)) EXPECT_EQ(w, 1.0);
  }
  for (curve* record : {rational, uniform, pieces[0], pieces[1], pieces[2], pieces[3]})
    EXPECT_EQ(kv_purge_curve(record), 0);
}

TEST(RationalBezier, SplitRefusalsAndSpaceCurves) {
  curve* flat = quarterCircle({});
  curve* piece = kv_create_curve();
  // The 2D split insists on both pieces, while the 3D split below accepts a null right piece.
  EXPECT_EQ(kv_sub_ratbezier_curve2d(flat, 0.5, piece, nullptr), 40);
  flat->curve_type = KV_UBEZIER_2D;
  EXPECT_EQ(kv_sub_ratbezier_curve2d(flat, 0.5, piece, piece), 40);

  curve* space =
      kv_def_ratbezier_curve(curves::vertices3d({{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}),
                             curves::numbers({}), curves::numbers({1, kHalfRoot2, 1}), 2, 0);
  // Only the left piece is wanted.
  ASSERT_EQ(kv_sub_ratbezier_curve3d(space, 0.5, piece, nullptr), 0);
  const auto l = points(piece->ctrl_pnts);
  ASSERT_EQ(l.size(), 3u);
  // The left piece begins at the split point, which has to lie on the circle.
  EXPECT_NEAR(std::hypot(l[0].x, l[0].y), 1.0, 1e-12);
  EXPECT_EQ(piece->ctrl_pnts->head->datatype, LL_POLY_3D);
  // The flat record was retyped above, and the 3D split turns it away with a code of its own.
  EXPECT_EQ(kv_sub_ratbezier_curve3d(flat, 0.5, piece, nullptr), 1);
  for (curve* record : {flat, piece, space}) EXPECT_EQ(kv_purge_curve(record), 0);
}

}  // namespace
