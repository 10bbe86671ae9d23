/*
 * Defines non-uniform and rational B-splines, computes their points and converts cubics to Bezier
 * segments, checking the results against each other. Two knot layouts are in use. The point
 * builders want the end knots repeated, as in 0, 0, 0, 1, 2, 2, 2, while the converters want the
 * domain knots 0, 1, 2; nubspline and nurbs make the first kind of record, cubic the second. The
 * conversion tests build the same curve both ways and compare the Bezier segments, evaluated by
 * segmentPoint, with the built points. Refusal tests check the result codes.
 */
#include "curve_fixtures.h"
#include "kernel/tests/engine_messages.h"

#include "kernel/kvcurve.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using curves::kFive;
using curves::points;

// The lambda fixes degree 3 and the mode, leaving the two lists as arguments so that curves::make
// can free whichever headers the record did not keep.
curve* nubspline(const std::vector<pnt_2d>& control, const std::vector<double>& knots,
                 int32_t mode) {
  return curves::make([&](list_hdr* c, list_hdr* k) { return kv_def_nubspl_curve(c, k, 3, mode); },
                      curves::vertices2d(control), curves::numbers(knots));
}

curve* nurbs(const std::vector<pnt_2d>& control, const std::vector<double>& knots,
             const std::vector<double>& weights, int32_t mode) {
  return curves::make(
      [&](list_hdr* c, list_hdr* k, list_hdr* w) { return kv_def_nurb_curve(c, k, w, 3, mode); },
      curves::vertices2d(control), curves::numbers(knots), curves::numbers(weights));
}

// A cubic record for the Bezier conversion, whose knot list holds the domain
// knots only; with weights a NURBS record.
curve* cubic(const std::vector<pnt_2d>& control, const std::vector<double>& domain,
             const std::vector<double>& weights = {}) {
  // The record is filled by hand instead of through a definition call, so no check of the knot
  // count applies to the shorter domain list.
  curve* c = kv_create_curve();
  c->curve_type = weights.empty() ? KV_NUBSPLINE_2D : KV_NURBS_2D;
  c->degree = 3;
  kv_put_xypolyheap(control.data(), static_cast<int32_t>(control.size()), c->ctrl_pnts);
  // The pairs hold addresses of the record's fields, so the assignment in the loop replaces the
  // list pointer in the record itself.
  for (auto [list, values] : {std::pair{&c->knots, &domain}, std::pair{&c->weights, &weights}}) {
    // kv_create_curve already put an empty list here; it has to go before the pointer is
    // overwritten, or it would leak.
    kv_purge_rnumber_list(*list);
    *list = curves::numbers(*values);
  }
  return c;
}

// The point at t of a Bezier segment; with weights the rational one.
pnt_3d segmentPoint(std::vector<pnt_3d> p, std::vector<double> w, double t) {
  // Unit weights make a + b equal 1 in each step, which turns the rational scheme into the
  // ordinary one. Both vectors are passed by value because they serve as working space.
  if (w.empty()) w.assign(p.size(), 1.0);
  for (std::size_t r = 1; r < p.size(); ++r) {
    for (std::size_t j = 0; j + r < p.size(); ++j) {
      // De Casteljau's scheme with weights. For weights 1, 2, 1 at t = 0.5 the first round leaves
      // 1.5 and 1.5, the second 1.5. Going upwards in j matters: entry j + 1 must still hold the
      // previous round's value when entry j is replaced.
      const double a = (1 - t) * w[j], b = t * w[j + 1];
      p[j] = {(a * p[j].x + b * p[j + 1].x) / (a + b), (a * p[j].y + b * p[j + 1].y) / (a + b),
              (a * p[j].z + b * p[j + 1].z) / (a + b)};
      // The weight is replaced after the point, since the point is divided by the same sum.
      w[j] = a + b;
    }
  }
  return p[0];
}

TEST(KnotSpans, SearchForwardsAndBackwards) {
  // The last index is 9 and the order 4, so the usable spans are 3 to 5. Parameters at or outside
  // the ends are moved into them: -1 gives 3, and 3 gives 5. On the knot u = 1, flag 0 picks span
  // 4 to its right and flag -1 span 3 to its left.
  const double knots[] = {0, 0, 0, 0, 1, 2, 3, 3, 3, 3};
  struct Case {
    double u;
    int32_t flag, span;
  };
  for (const Case& c : {Case{0, 0, 3}, Case{3, 0, 5}, Case{1.5, 0, 4}, Case{1, 0, 4},
                        Case{1, -1, 3}, Case{-1, 0, 3}, Case{2.5, -1, 5}})
    EXPECT_EQ(kv_findknotspan(knots, 9, 4, c.u, c.flag), c.span) << c.u << " flag " << c.flag;

  // A long vector is searched from its end for parameters in its upper half.
  std::vector<double> longer = {0, 0};
  // Knot i ends up at index i + 1, because the list begins with two zeros.
  for (int i = 1; i < 12; ++i) longer.push_back(i);
  longer.push_back(11);
  const int32_t last = static_cast<int32_t>(longer.size()) - 1;
  for (double u : {0.5, 3.0, 7.0, 8.5, 10.0}) {
    // A plain linear scan supplies the expected span. For u = 3 it stops at 4, the knot equal to
    // u, and the scan for flag -1 further down stops at 3. Both end inside the vector because each
    // u is below the last knot, 11.
    int32_t expected = 1;
    while (longer[expected + 1] <= u) ++expected;
    EXPECT_EQ(kv_findknotspan(longer.data(), last, 2, u, 1), expected) << u;
    int32_t before = 1;
    while (longer[before + 1] < u) ++before;
    EXPECT_EQ(kv_findknotspan(longer.data(), last, 2, u, -1), before) << u;
  }
}

TEST(NonUniformBspline, PointsOfEverySpanWithLength) {
  // Five control points of degree 3 take 5 + 3 - 1 = 7 knots in this layout and have two spans.
  // Mode 4 means four steps, so five points per span and ten in all.
  curve* c = nubspline(kFive, {0, 0, 0, 1, 2, 2, 2}, 4);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->curve_type, static_cast<uint32_t>(KV_NUBSPLINE_2D));
  ASSERT_EQ(kv_mk_nubspline(c, 0, 0), 0);
  const auto made = points(c->curve_pnts);
  ASSERT_EQ(made.size(), 10u);
  EXPECT_NEAR_POINT(made.front(), (pnt_3d{0, 0, 0}), 1e-12);
  EXPECT_NEAR_POINT(made.back(), (pnt_3d{6, 0, 0}), 1e-12);
  EXPECT_NEAR_POINT(made[4], made[5], 0.0);  // u = 1 ends one span and begins the next
  EXPECT_EQ(curves::seqnrs(c->curve_pnts).back(), 9);
  EXPECT_DOUBLE_EQ(static_cast<curve_stats_2d*>(c->curve_stats->tail->data)->t, 2.0);

  // From the second control point and knot on: the second span alone.
  list_hdr* whole = ll_create_list();
  // The points are copied first, because the list they are in is cleared for the second run.
  kv_copy_polygon(c->curve_pnts, whole);
  kv_clear_polygon(c->curve_pnts);
  ASSERT_EQ(kv_mk_nubspline_2d(c, 1, 1), 0);
  const auto second = points(c->curve_pnts);
  ASSERT_EQ(second.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR_POINT(second[i], points(whole)[5 + i], 1e-12);
  EXPECT_EQ(kv_purge_polygon(whole), 0);
  EXPECT_EQ(kv_purge_curve(c), 0);

  // Here the second span runs from 1 to 1 and is empty. It yields no points, so the count is five
  // instead of ten.
  curve* clamped = nubspline(kFive, {0, 0, 0, 1, 1, 1, 1}, 4);
  ASSERT_EQ(kv_mk_nubspline(clamped, 0, 0), 0);
  EXPECT_EQ(clamped->curve_pnts->count, 5);
  EXPECT_EQ(kv_purge_curve(clamped), 0);
}

TEST(NonUniformBspline, BuilderRefusals) {
  curve* negative = nubspline(kFive, {-1, -1, -1, 0, 1, 1, 1}, 4);
  EXPECT_EQ(kv_mk_nubspline_2d(negative, 0, 0), 5);
  EXPECT_EQ(negative->curve_pnts->count, 0);
  EXPECT_EQ(kv_purge_curve(negative), 0);

  curve* c = nubspline(kFive, {0, 0, 0, 1, 2, 2, 2}, 0);
  EXPECT_EQ(kv_mk_nubspline(c, 0, 0), 5);
  // The field is unsigned, so -1 is stored as its largest value. The builder then reports success
  // but produces nothing.
  c->mode = static_cast<uint32_t>(-1);
  EXPECT_EQ(kv_mk_nubspline(c, 0, 0), 0);
  EXPECT_EQ(c->curve_pnts->count, 0);
  c->mode = 2;
  EXPECT_EQ(kv_mk_nubspline_3d(c, 0, 0), 3);
  EXPECT_EQ(kv_mk_nubspline_2d(c, 3, 1), 2);  // two control points left for degree 3
  // Six knots are left where five control points need seven. The changes to the record add up from
  // here: with the degree also set to 0, code 2 comes back, so the degree is checked before the
  // knots.
  ll_delete_item(c->knots, LL_TAIL, LL_TAIL);
  EXPECT_EQ(kv_mk_nubspline_2d(c, 0, 0), 4);
  c->degree = 0;
  EXPECT_EQ(kv_mk_nubspline_2d(c, 0, 0), 2);
  EXPECT_EQ(kv_mk_nubspline_2d(nullptr, 0, 0), 1);
  EXPECT_EQ(kv_mk_nubspline(nullptr, 0, 0), 80);
  EXPECT_EQ(kv_purge_curve(c), 0);
}

class NonUniformDefinitions : public EngineMessages {};

TEST_F(NonUniformDefinitions, DegreeAndKnotChecks) {
  list_hdr* control = curves::vertices2d(kFive);
  // One knot short: five control points of degree 3 need seven.
  list_hdr* knots = curves::numbers({0, 0, 0, 1, 2, 2});
  curve* c = kv_create_curve();
  EXPECT_EQ(kv_def_nubspl_curve2d(control, knots, 16, 4, c), 2);
  EXPECT_EQ(kv_def_nubspl_curve2d(control, knots, 3, 4, c), 1);
  EXPECT_EQ(kv_def_nubspl_curve2d(control, knots, 3, 4, nullptr), 1);
  EXPECT_EQ(kv_def_nubspl_curve(control, knots, 3, 4), nullptr);
  // A refused definition leaves the control points in the caller's list, so the test still has to
  // purge them.
  EXPECT_EQ(control->count, 5);

  list_hdr* space = curves::vertices3d({{0, 0, 0}, {1, 1, 1}, {2, 0, 2}, {3, 1, 3}});
  list_hdr* four = curves::numbers({0, 0, 0, 1});
  EXPECT_EQ(kv_def_nubspl_curve3d(space, four, 0, 4), nullptr);
  EXPECT_EQ(kv_def_nubspl_curve3d(space, four, 3, 4), nullptr);
  // Just the two 3D refusals are reported, in call order; the 2D ones above return a code or null
  // without a message.
  EXPECT_EQ(reports(), (Reports{report("BADDEG", "kv_def_nubspl_curve3d", 0),
                                report("BADKNOTSEQ", "kv_def_nubspl_curve3d", 0)}));
  list_hdr* enough = curves::numbers({0, 0, 0, 1, 1, 1});
  curve* made = kv_def_nubspl_curve(space, enough, 3, 4);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->curve_type, static_cast<uint32_t>(KV_NUBSPLINE_3D));
  // The vertices have moved into the record and the emptied header is still the caller's, which is
  // why space is purged below together with the lists that were refused.
  EXPECT_TRUE(curves::isEmptyHeader(space));
  ASSERT_EQ(kv_mk_nubspline(made, 0, 0), 0);
  EXPECT_NEAR_POINT(points(made->curve_pnts).back(), (pnt_3d{3, 1, 3}), 1e-12);
  EXPECT_EQ(made->curve_stats->head->datatype, LL_CURVE_STATS_3D);

  for (curve* record : {c, made}) EXPECT_EQ(kv_purge_curve(record), 0);
  for (list_hdr* l : {control, space}) EXPECT_EQ(kv_purge_polygon(l), 0);
  for (list_hdr* l : {knots, four, enough}) kv_purge_rnumber_list(l);
}

TEST(Nurbs, UnitWeightsGiveTheNonUniformBspline) {
  const std::vector<double> knots = {0, 0, 0, 1, 2, 2, 2};
  curve* rational = nurbs(kFive, knots, {1, 1, 1, 1, 1}, 0);
  ASSERT_NE(rational, nullptr);
  // The mode was given as 0 and is stored as 1.
  EXPECT_EQ(rational->mode, 1u);
  curve* plain = nubspline(kFive, knots, 4);
  // Two spans of four steps are requested; the step count replaces the mode stored in the record,
  // as the next check shows.
  ASSERT_EQ(kv_mk_nurb_curve(rational, 0, 0, 2, 4), 0);
  EXPECT_EQ(rational->mode, 4u);
  ASSERT_EQ(kv_mk_nubspline(plain, 0, 0), 0);
  const auto a = points(rational->curve_pnts), b = points(plain->curve_pnts);
  ASSERT_EQ(a.size(), 10u);
  ASSERT_EQ(b.size(), 10u);
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR_POINT(a[i], b[i], 1e-12);
  for (curve* record : {rational, plain}) EXPECT_EQ(kv_purge_curve(record), 0);
}

TEST(Nurbs, DefinitionChecks) {
  list_hdr* control = curves::vertices2d({{0, 0}, {1, 1}, {2, 0}});
  list_hdr* knots = curves::numbers({0, 0, 1, 1});
  list_hdr* weights = curves::numbers({1, 1});
  curve* c = kv_create_curve();
  // Each call passes the checks that refused the one before it: degree 16, then three points for
  // degree 3, then two weights for three points.
  EXPECT_EQ(kv_def_nurb_curve2d(control, knots, weights, 16, 0, c), 3);
  EXPECT_EQ(kv_def_nurb_curve2d(control, knots, weights, 3, 0, c), 1);
  EXPECT_EQ(kv_def_nurb_curve2d(control, knots, weights, 2, 0, c), 2);
  EXPECT_EQ(kv_def_nurb_curve2d(control, knots, weights, 2, 0, nullptr), 4);
  EXPECT_EQ(kv_def_nurb_curve(control, knots, weights, 2, 0), nullptr);
  EXPECT_EQ(control->count, 3);

  list_hdr* space = curves::vertices3d({{0, 0, 0}, {1, 1, 1}, {2, 0, 2}});
  list_hdr* three = curves::numbers({1, 2, 1});
  // Unlike the non-rational definition, this one keeps the very lists it is given. space, knots
  // and three now belong to c and go with it, so only control and weights are purged separately at
  // the end.
  ASSERT_EQ(kv_def_nurb_curve3d(space, knots, three, 2, 6, c), 0);
  EXPECT_EQ(c->curve_type, static_cast<uint32_t>(KV_NURBS_3D));
  EXPECT_EQ(c->ctrl_pnts, space);
  EXPECT_EQ(c->weights, three);
  EXPECT_EQ(c->mode, 6u);
  // One span in two steps gives three points, the middle one at u = 0.5.
  ASSERT_EQ(kv_mk_nurb_curve3d(c, 0, 0, 1, 2), 0);
  const auto made = points(c->curve_pnts);
  ASSERT_EQ(made.size(), 3u);
  // The middle point of a quadratic with weights 1, 2, 1: (P0 + 4 P1 + P2) / 6.
  EXPECT_NEAR_POINT(made[1], (pnt_3d{1, 4 / 6.0, 1}), 1e-12);
  EXPECT_EQ(kv_purge_curve(c), 0);
  EXPECT_EQ(kv_purge_polygon(control), 0);
  kv_purge_rnumber_list(weights);
}

TEST(Nurbs, BuilderRefusals) {
  curve* c = nurbs(kFive, {0, 0, 0, 1, 2, 2, 2}, {1, 2, 3, 2, 1}, 4);
  // Two spans fit five control points of degree 3; a third would read past them.
  EXPECT_EQ(kv_mk_nurb_curve(c, 0, 0, 3, 0), 2);
  EXPECT_EQ(c->curve_pnts->count, 0);
  EXPECT_EQ(kv_mk_nurb_curve2d(c, 0, 0, -1, 0), 0);
  EXPECT_EQ(c->curve_pnts->count, 0);
  ll_delete_item(c->knots, LL_TAIL, LL_TAIL);
  EXPECT_EQ(kv_mk_nurb_curve2d(c, 0, 0, 2, 0), 4);
  EXPECT_EQ(kv_mk_nurb_curve3d(c, 0, 0, 2, 0), 3);
  ll_delete_item(c->weights, LL_TAIL, LL_TAIL);
  // A single span needs fewer knots than two, so the shortened knot list passes and the missing
  // weight is what gets refused.
  EXPECT_EQ(kv_mk_nurb_curve2d(c, 0, 0, 1, 0), 6);
  kv_clear_rnumber_list(c->weights);
  EXPECT_EQ(kv_mk_nurb_curve2d(c, 0, 0, 1, 0), 6);
  // Knots and then control points are emptied while the weights are still missing. The code
  // changes to 5 and then to 1, so control points are checked before knots, and knots before
  // weights.
  kv_clear_rnumber_list(c->knots);
  EXPECT_EQ(kv_mk_nurb_curve2d(c, 0, 0, 1, 0), 5);
  kv_clear_polygon(c->ctrl_pnts);
  EXPECT_EQ(kv_mk_nurb_curve2d(c, 0, 0, 1, 0), 1);
  EXPECT_EQ(kv_mk_nurb_curve(nullptr, 0, 0, 1, 0), 80);
  EXPECT_EQ(kv_purge_curve(c), 0);
}

TEST(BezierConversion, CubicsOfOneAndTwoSegments) {
  // With one span between repeated end knots the control points already are the Bezier points, so
  // they must come back unchanged and exactly equal.
  curve* one = nubspline({{0, 0}, {1, 2}, {3, 2}, {4, 0}}, {0, 0, 0, 1, 1, 1}, 2);
  curve* out = kv_bspl_to_bezier_curve(one);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->curve_type, 0u);
  EXPECT_EQ(points(out->ctrl_pnts),
            (std::vector<pnt_3d>{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}));

  curve* two = cubic(kFive, {0, 1, 2});
  curve* bezier = kv_create_curve();
  ASSERT_EQ(kv_bspl_to_bezier_curve2d(two, bezier), 0);
  const auto b = points(bezier->ctrl_pnts);
  // Two cubic segments share their joint: 2 * 3 + 1 = 7 points, with the joint at index 3.
  ASSERT_EQ(b.size(), 7u);
  EXPECT_EQ(curves::seqnrs(bezier->ctrl_pnts).back(), 6);
  // Mode 2 gives three points per span, so index 2 is the end of the first span.
  curve* reference = nubspline(kFive, {0, 0, 0, 1, 2, 2, 2}, 2);
  ASSERT_EQ(kv_mk_nubspline(reference, 0, 0), 0);
  EXPECT_NEAR_POINT(b[3], points(reference->curve_pnts)[2], 1e-12);  // the point at u = 1
  for (curve* record : {one, out, two, bezier, reference}) EXPECT_EQ(kv_purge_curve(record), 0);
}

// Each Bezier segment reproduces its span of the B-spline, for unequal spans too.
TEST(BezierConversion, SegmentsReproduceTheBspline) {
  const std::vector<pnt_2d> control = {{0, 0}, {1, 3}, {2, -1}, {4, 2}, {5, 5}, {7, 1}, {8, 3}};
  // Seven control points of degree 3 have four spans, here of lengths 1, 2, 1 and 3. That makes 4
  // * 3 + 1 = 13 Bezier points, and 4 * 5 = 20 points from the reference.
  const std::vector<double> domain = {0, 1, 3, 4, 7};
  curve* c = cubic(control, domain);
  curve* bezier = kv_bspl_to_bezier_curve(c);
  ASSERT_NE(bezier, nullptr);
  const auto b = points(bezier->ctrl_pnts);
  ASSERT_EQ(b.size(), 13u);
  curve* reference = nubspline(control, {0, 0, 0, 1, 3, 4, 7, 7, 7}, 4);
  ASSERT_EQ(kv_mk_nubspline(reference, 0, 0), 0);
  const auto expected = points(reference->curve_pnts);
  ASSERT_EQ(expected.size(), 20u);
  // Neighbouring segments share a Bezier point but not a built one, hence steps of 3 and 5:
  // segment 2 uses b[6] to b[9] and is compared with expected[10] to expected[14].
  for (std::size_t segment = 0; segment < 4; ++segment)
    for (int q = 0; q <= 4; ++q)
      EXPECT_NEAR_POINT(
          segmentPoint({b.begin() + 3 * segment, b.begin() + 3 * segment + 4}, {}, q / 4.0),
          expected[5 * segment + q], 1e-12)
          << "segment " << segment << " q " << q;
  for (curve* record : {c, bezier, reference}) EXPECT_EQ(kv_purge_curve(record), 0);
}

TEST(BezierConversion, CoincidingKnots) {
  curve* out = kv_create_curve();
  // All domain knots coincide, so no span has any length; the conversion is refused and out stays
  // empty.
  curve* zero = cubic(kFive, {0, 0, 0});
  EXPECT_EQ(kv_bspl_to_bezier_curve2d(zero, out), 5);
  EXPECT_EQ(out->ctrl_pnts->count, 0);
  // One empty span is accepted as long as another has a length, here from 0 to 1.
  curve* one = cubic(kFive, {0, 0, 1});
  ASSERT_EQ(kv_bspl_to_bezier_curve2d(one, out), 0);
  EXPECT_NEAR_POINT(points(out->ctrl_pnts)[2], (pnt_3d{1, 2, 0}), 0.0);
  // The point builders' knot layout begins with equal knots.
  curve* builders = nubspline(kFive, {0, 0, 0, 1, 2, 2, 2}, 2);
  EXPECT_EQ(kv_bspl_to_bezier_curve(builders), nullptr);
  zero->degree = 2;  // a quadratic would need more control points than it has
  EXPECT_EQ(kv_bspl_to_bezier_curve2d(zero, out), 3);
  EXPECT_EQ(kv_bspl_to_bezier_curve2d(nullptr, out), 1);
  EXPECT_EQ(kv_bspl_to_bezier_curve3d(nullptr, out), 1);
  for (curve* record : {out, zero, one, builders}) EXPECT_EQ(kv_purge_curve(record), 0);
}

TEST(BezierConversion, NurbsCurves) {
  const std::vector<double> weights = {1, 2, 0.5, 3, 1};
  curve* unit = cubic(kFive, {0, 1, 2}, {1, 1, 1, 1, 1});
  curve* plain = cubic(kFive, {0, 1, 2});
  curve* a = kv_bspl_to_bezier_curve(unit);
  curve* b = kv_bspl_to_bezier_curve(plain);
  // With unit weights the rational path must give exactly the points of the plain one, and each
  // resulting weight must be 1 as well.
  EXPECT_EQ(points(a->ctrl_pnts), points(b->ctrl_pnts));
  EXPECT_EQ(curves::values(a->weights), (std::vector<double>(7, 1.0)));

  // The rational conversion reproduces the NURBS curve.
  curve* c = cubic(kFive, {0, 1, 2}, weights);
  curve* bezier = kv_rat_bspl_to_bezier_curve(c);
  ASSERT_NE(bezier, nullptr);
  const auto p = points(bezier->ctrl_pnts);
  const auto w = curves::values(bezier->weights);
  ASSERT_EQ(p.size(), 7u);
  ASSERT_EQ(w.size(), 7u);
  // The same curve in the builders' knot layout. Its first knots are equal, so converting this
  // record is refused further down with code 4.
  curve* reference = nurbs(kFive, {0, 0, 0, 1, 2, 2, 2}, weights, 0);
  ASSERT_EQ(kv_mk_nurb_curve(reference, 0, 0, 2, 4), 0);
  const auto expected = points(reference->curve_pnts);
  for (std::size_t segment = 0; segment < 2; ++segment)
    for (int q = 0; q <= 4; ++q)
      EXPECT_NEAR_POINT(
          segmentPoint({p.begin() + 3 * segment, p.begin() + 3 * segment + 4},
                       {w.begin() + 3 * segment, w.begin() + 3 * segment + 4}, q / 4.0),
          expected[5 * segment + q], 1e-12);

  curve* out = kv_create_curve();
  // This record has no weights and is not of a NURBS type. The next call hands a 2D record to the
  // 3D conversion.
  EXPECT_EQ(kv_rat_bspl_to_bezier_curve2d(plain, out), 40);
  EXPECT_EQ(kv_rat_bspl_to_bezier_curve3d(c, out), 2);
  EXPECT_EQ(kv_rat_bspl_to_bezier_curve2d(reference, out), 4);
  for (curve* record : {unit, plain, a, b, c, bezier, reference, out})
    EXPECT_EQ(kv_purge_curve(record), 0);
}

TEST(BezierConversion, SpaceConversionWithoutOutputOnlyReports) {
  // The definition accepts the three domain knots for five control points, so this record can go
  // straight to the converters.
  curve* c =
      kv_def_nurb_curve(curves::vertices3d({{0, 0, 0}, {1, 2, 1}, {3, 3, 2}, {5, 1, 3}, {6, 0, 4}}),
                        curves::numbers({0, 1, 2}), curves::numbers({1, 2, 1, 2, 1}), 3, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(kv_rat_bspl_to_bezier_curve3d(c, nullptr), 0);
  // The non-rational conversion takes the NURBS record too, and without an output record both
  // calls still return 0.
  EXPECT_EQ(kv_bspl_to_bezier_curve3d(c, nullptr), 0);
  curve* out = kv_rat_bspl_to_bezier_curve(c);
  ASSERT_NE(out, nullptr);
  // Two spans again, so 2 * 3 + 1 = 7 points, this time as 3D vertices.
  EXPECT_EQ(out->ctrl_pnts->count, 7);
  EXPECT_EQ(out->ctrl_pnts->head->datatype, LL_POLY_3D);
  kv_clear_rnumber_list(c->weights);
  EXPECT_EQ(kv_rat_bspl_to_bezier_curve3d(c, out), 3);
  for (curve* record : {c, out}) EXPECT_EQ(kv_purge_curve(record), 0);
}

}  // namespace
