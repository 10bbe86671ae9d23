/*
 * Checks the Bezier functions in their array, list and single-point forms, and the splitting of
 * Bezier curve records. Expected points come from a separate de Casteljau evaluation or from
 * values worked out by hand. 2D control points are lifted to z = 0 so that one reference evaluator
 * serves both dimensions. The remaining tests pin down return codes, control count limits and what
 * happens to output lists and records.
 */
#include "curve_fixtures.h"

#include "kernel/kvcurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using curves::points;

// Symmetric about x = 2, with its middle at ((0 + 3 + 9 + 4) / 8, (0 + 6 + 6 + 0) / 8) = (2, 1.5),
// a value several tests use.
const std::vector<pnt_2d> kCubic = {{0, 0}, {1, 2}, {3, 2}, {4, 0}};

// The point at t by de Casteljau, one control polygon after the other.
pnt_3d deCasteljau(std::vector<pnt_3d> p, double t) {
  // Each round leaves one point fewer. Overwriting p[j] is fine because p[j + 1] still holds the
  // previous round's value when it is read.
  for (std::size_t r = 1; r < p.size(); ++r)
    for (std::size_t j = 0; j + r < p.size(); ++j)
      p[j] = {(1 - t) * p[j].x + t * p[j + 1].x, (1 - t) * p[j].y + t * p[j + 1].y,
              (1 - t) * p[j].z + t * p[j + 1].z};
  return p[0];
}

std::vector<pnt_3d> spaceOf(const std::vector<pnt_2d>& p) {
  std::vector<pnt_3d> space;
  for (const pnt_2d& q : p) space.push_back({q.x, q.y, 0.0});
  return space;
}

TEST(Bezier, FactorialTableAndProduct) {
  EXPECT_EQ(kv_bez_factorial(0), 1.0);
  // These factorials are whole numbers a double holds exactly, so they are compared without a
  // tolerance.
  EXPECT_EQ(kv_bez_factorial(13), 6227020800.0);
  EXPECT_EQ(kv_bez_factorial(14), 87178291200.0);
  EXPECT_EQ(kv_bez_factorial(-1), 1.0);
  // Factorials beyond 170 exceed the range of a double, so the result has to be infinity.
  EXPECT_TRUE(std::isinf(kv_bez_factorial(2000000000)));
}

TEST(Bezier, ArrayPointsMatchDeCasteljau) {
  pnt_2d out[11];
  // Eleven points include both ends, so point i lies at t = i / 10.
  ASSERT_EQ(kv_beziercurve2d(kCubic.data(), 4, 11, out), 0);
  for (int i = 0; i < 11; ++i) {
    const pnt_3d expected = deCasteljau(spaceOf(kCubic), i / 10.0);
    EXPECT_NEAR(out[i].x, expected.x, 1e-12) << i;
    EXPECT_NEAR(out[i].y, expected.y, 1e-12) << i;
  }
  pnt_2d ends[2];
  // With two points only the ends are left, and they must equal the outer control points exactly.
  ASSERT_EQ(kv_beziercurve2d(kCubic.data(), 4, 2, ends), 0);
  EXPECT_EQ(ends[0].x, 0.0);
  EXPECT_EQ(ends[1].x, 4.0);
  EXPECT_EQ(ends[1].y, 0.0);

  auto* made = static_cast<pnt_2d*>(kv_beziercurve(kCubic.data(), LL_PNT_2D, 4, 5));
  ASSERT_NE(made, nullptr);
  // The third of five points lies at t = 0.5, the middle of the cubic.
  EXPECT_DOUBLE_EQ(made[2].x, 2.0);
  EXPECT_DOUBLE_EQ(made[2].y, 1.5);
  kv_purge_pnt_2d_array(made);
  // Another datatype gives null, and so does a control count of 2.
  EXPECT_EQ(kv_beziercurve(kCubic.data(), LL_POLY_2D, 4, 5), nullptr);
  EXPECT_EQ(kv_beziercurve(kCubic.data(), LL_PNT_2D, 2, 5), nullptr);
}

// The Bernstein sums run from the last control point up to the middle and
// from the first beyond it.
TEST(Bezier, HighDegreePointsMatchDeCasteljau) {
  // Twelve control points make degree 11; 21 points put samples on both sides of t = 0.5, so both
  // summation orders run.
  std::vector<pnt_2d> control;
  for (int i = 0; i < 12; ++i) control.push_back({double(i), std::sin(i)});
  pnt_2d out[21];
  ASSERT_EQ(kv_beziercurve2d(control.data(), 12, 21, out), 0);
  for (int i = 0; i < 21; ++i) {
    const pnt_3d expected = deCasteljau(spaceOf(control), i / 20.0);
    EXPECT_NEAR(out[i].x, expected.x, 1e-12) << i;
    EXPECT_NEAR(out[i].y, expected.y, 1e-12) << i;
  }
}

// The binomials of 24 and 28 come out just below whole numbers as quotients of
// factorials; the Bernstein polynomials must still sum to 1.
TEST(Bezier, CoincidentControlPointsGiveThatPoint) {
  // Counts of 25 and 29 give the degrees 24 and 28. With all control points equal, the result is
  // that point times the sum of the weights, so a binomial that is off shows up directly.
  for (int count : {25, 29}) {
    list_hdr* control = curves::vertices3d(std::vector<pnt_3d>(count, pnt_3d{2, -3, 5}));
    list_hdr* out = ll_create_list();
    ASSERT_EQ(kv_bezier_curve_3d(control, count, 25, out), 0);
    for (const pnt_3d& p : points(out)) EXPECT_NEAR_POINT(p, (pnt_3d{2, -3, 5}), 1e-12);
    for (list_hdr* l : {control, out}) EXPECT_EQ(kv_purge_polygon(l), 0);
  }
}

TEST(Bezier, ControlCountLimits) {
  std::vector<pnt_2d> many;
  for (int i = 0; i < 31; ++i) many.push_back({double(i), double(i % 3)});
  pnt_2d out2[5];
  // More than 30 control points give 45, fewer than 3 give 46.
  EXPECT_EQ(kv_beziercurve2d(many.data(), 31, 5, out2), 45);
  EXPECT_EQ(kv_beziercurve2d(many.data(), 2, 5, out2), 46);

  list_hdr* flat = curves::vertices2d(many);
  list_hdr* out = ll_create_list();
  EXPECT_EQ(kv_bezier_curve_2d(flat, 31, 5, out), 45);
  EXPECT_EQ(out->count, 0);

  // The 3D forms use the first 30.
  std::vector<pnt_3d> space = spaceOf(many);
  pnt_3d all[5], thirty[5];
  ASSERT_EQ(kv_beziercurve3d(space.data(), 31, 5, all), 0);
  ASSERT_EQ(kv_beziercurve3d(space.data(), 30, 5, thirty), 0);
  // The curve ends at control point 29, which is (29, 29 % 3) = (29, 2); using all 31 would end it
  // at (30, 0).
  EXPECT_NEAR_POINT(all[4], (pnt_3d{29, 2, 0}), 1e-9);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR_POINT(all[i], thirty[i], 0.0);
  list_hdr* spaceList = curves::vertices3d(space);
  ASSERT_EQ(kv_bezier_curve_3d(spaceList, 31, 5, out), 0);
  EXPECT_NEAR_POINT(points(out).back(), (pnt_3d{29, 2, 0}), 1e-9);
  // The refused 2D call added nothing to this list, so it holds only these five vertices, numbered
  // from 0.
  EXPECT_EQ(curves::seqnrs(out), (std::vector<int32_t>{0, 1, 2, 3, 4}));

  // Two control points: the array form refuses, the list forms copy them.
  list_hdr* two = curves::vertices2d({{1, 1}, {2, 3}});
  list_hdr* copied = ll_create_list();
  // Nine points are requested, but only the two control points come out.
  ASSERT_EQ(kv_bezier_curve_2d(two, 2, 9, copied), 0);
  EXPECT_EQ(points(copied), (std::vector<pnt_3d>{{1, 1, 0}, {2, 3, 0}}));
  pnt_3d few[4];
  ASSERT_EQ(kv_beziercurve3d(space.data(), 2, 4, few), 0);
  // The 3D array form copies as well: entry 1 is the second control point, not a point a third of
  // the way along.
  EXPECT_NEAR_POINT(few[1], space[1], 0.0);
  EXPECT_EQ(kv_bezier_curve_2d(nullptr, 4, 9, copied), 40);
  for (list_hdr* l : {flat, out, spaceList, two, copied}) EXPECT_EQ(kv_purge_polygon(l), 0);
}

TEST(Bezier, ListCurveMakesANewList) {
  list_hdr* control = curves::vertices2d(kCubic);
  const int32_t count = 3;
  list_hdr* made = kv_bezier_curve(control, 4, &count);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(points(made), (std::vector<pnt_3d>{{0, 0, 0}, {2, 1.5, 0}, {4, 0, 0}}));
  EXPECT_EQ(kv_bezier_curve(nullptr, 4, &count), nullptr);
  // A list of numbers holds no control points, so no curve is made from it.
  list_hdr* numbers = curves::numbers({1, 2, 3});
  EXPECT_EQ(kv_bezier_curve(numbers, 3, &count), nullptr);
  for (list_hdr* l : {control, made}) EXPECT_EQ(kv_purge_polygon(l), 0);
  kv_purge_rnumber_list(numbers);
}

TEST(Bezier, SinglePointOfAtMostDegreeFifteen) {
  // Degree 15 from first 1 reaches index 16, hence 17 points. At t = 0 only control[1] counts, so
  // the odd point at index 3 must not show.
  std::vector<pnt_2d> control(17, pnt_2d{1, 1});
  control[3] = {4, 0};
  pnt_2d* p = kv_bezier_pnt_2d(kCubic.data(), 0, 3, 0.25);
  ASSERT_NE(p, nullptr);
  const pnt_3d expected = deCasteljau(spaceOf(kCubic), 0.25);
  EXPECT_NEAR(p->x, expected.x, 1e-12);
  EXPECT_NEAR(p->y, expected.y, 1e-12);
  kv_purge_pnt_2d(p);
  pnt_2d* fifteen = kv_bezier_pnt_2d(control.data(), 1, 15, 0.0);
  ASSERT_NE(fifteen, nullptr);
  EXPECT_EQ(fifteen->x, 1.0);
  kv_purge_pnt_2d(fifteen);
  EXPECT_EQ(kv_bezier_pnt_2d(control.data(), 0, 16, 0.5), nullptr);
  EXPECT_EQ(kv_bezier_pnt_2d(control.data(), 0, -1, 0.5), nullptr);
}

TEST(Bezier, SplittingAUniformBezierRecord) {
  curve* c = curves::make(kv_def_ubezier_curve, curves::vertices2d(kCubic));
  curve* left = kv_create_curve();
  curve* right = kv_create_curve();
  ASSERT_EQ(kv_sub_bezier_curve(c, 0.25, left, right), 0);
  const pnt_3d split = deCasteljau(spaceOf(kCubic), 0.25);
  const auto r = points(right->ctrl_pnts), l = points(left->ctrl_pnts);
  ASSERT_EQ(r.size(), 4u);
  ASSERT_EQ(l.size(), 4u);
  // Both pieces start at the split point and run outwards, so the left one ends at the start of
  // the original curve.
  EXPECT_NEAR_POINT(r.front(), split, 1e-12);
  EXPECT_NEAR_POINT(r.back(), (pnt_3d{4, 0, 0}), 0.0);
  EXPECT_NEAR_POINT(l.front(), split, 1e-12);
  EXPECT_NEAR_POINT(l.back(), (pnt_3d{0, 0, 0}), 0.0);
  EXPECT_EQ(curves::seqnrs(left->ctrl_pnts), (std::vector<int32_t>{0, 1, 2, 3}));
  // The right piece at its own 0.5 is the curve at 0.625.
  EXPECT_NEAR_POINT(deCasteljau(r, 0.5), deCasteljau(spaceOf(kCubic), 0.625), 1e-12);
  // The left piece runs backwards: its parameter u is 0.25 * (1 - u) on the curve, so 0.5 gives
  // 0.125.
  EXPECT_NEAR_POINT(deCasteljau(l, 0.5), deCasteljau(spaceOf(kCubic), 0.125), 1e-12);

  // Changing the type alone is enough for the 2D split to refuse the record with 40.
  c->curve_type = KV_UBSPLINE_2D;
  EXPECT_EQ(kv_sub_bezier_curve2d(c, 0.5, left, right), 40);
  EXPECT_EQ(kv_sub_bezier_curve(c, 0.5, nullptr, right), -1);
  for (curve* record : {c, left, right}) EXPECT_EQ(kv_purge_curve(record), 0);
}

TEST(Bezier, SplittingInSpaceRemakesTheOutputRecords) {
  curve* c = curves::make(kv_def_ubezier_curve3d,
                          curves::vertices3d({{0, 0, 0}, {1, 2, 1}, {3, 2, 2}, {4, 0, 3}}));
  // The output starts as a spline record with one vertex, so type, degree and control points all
  // have to be replaced. The other output may be null.
  curve* left = curves::make(kv_def_ubspl_curve3d, curves::vertices3d({{9, 9, 9}}));
  ASSERT_EQ(kv_sub_bezier_curve3d(c, 0.5, left, nullptr), 0);
  EXPECT_EQ(left->curve_type, static_cast<uint32_t>(KV_UBEZIER_3D));
  EXPECT_EQ(left->degree, 3);
  const auto l = points(left->ctrl_pnts);
  ASSERT_EQ(l.size(), 4u);
  // The middle has z = (0 + 3 * 1 + 3 * 2 + 3) / 8 = 1.5.
  EXPECT_NEAR_POINT(l.front(), (pnt_3d{2, 1.5, 1.5}), 1e-12);
  EXPECT_NEAR_POINT(l.back(), (pnt_3d{0, 0, 0}), 0.0);
  c->curve_type = KV_UBEZIER_2D;
  EXPECT_EQ(kv_sub_bezier_curve3d(c, 0.5, left, nullptr), 1);
  for (curve* record : {c, left}) EXPECT_EQ(kv_purge_curve(record), 0);
}

}  // namespace
