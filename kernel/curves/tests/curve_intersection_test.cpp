/*
 * Intersects pairs of curve records and checks the points found, their order and their numbering.
 * The polylines are short enough to work out each crossing by hand. Where both records hold
 * produced points those are intersected, otherwise the control points are. The caller owns the
 * lists of points and purges them apart from the curves.
 */
#include "curve_fixtures.h"

#include "kernel/kvcurve.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using curves::points;

// A curve record whose control points are the polyline.
curve* polyline2d(std::initializer_list<pnt_2d> p) {
  // The record keeps the vertices, so purging the curve is all the cleanup a test needs.
  return curves::make(kv_def_ubspl_curve, curves::vertices2d(p));
}

TEST(CurveIntersection, PolylinesCrossingOnce) {
  curve* a = polyline2d({{0, 0}, {4, 4}});
  curve* b = polyline2d({{0, 4}, {4, 0}, {6, 3}});
  list_hdr* found = kv_intcurve(a, b);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(points(found), (std::vector<pnt_3d>{{2, 2, 0}}));
  EXPECT_EQ(kv_purge_polygon(found), 0);

  curve* apart = polyline2d({{10, 10}, {11, 12}});
  EXPECT_EQ(kv_intcurve(a, apart), nullptr);
  EXPECT_EQ(kv_intcurve(a, nullptr), nullptr);
  for (curve* c : {a, b, apart}) EXPECT_EQ(kv_purge_curve(c), 0);
}

TEST(CurveIntersection, CrossingAtAVertexOfTheFirstCurveCountsOnce) {
  // The vertex (2, 2) belongs to two segments of a, and both touch the line x = 2 of b, yet one
  // point is expected. The other crossing is at x = 5 on the last segment, where y = 1.
  curve* a = polyline2d({{0, 0}, {2, 2}, {4, 0}, {6, 2}});
  curve* b = polyline2d({{2, 0}, {2, 4}, {5, 4}, {5, 0}});
  list_hdr* out = ll_create_list();
  EXPECT_EQ(kv_intcurve_2d(a, b, out), 2);
  EXPECT_EQ(points(out), (std::vector<pnt_3d>{{2, 2, 0}, {5, 1, 0}}));
  EXPECT_EQ(curves::seqnrs(out), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(kv_purge_polygon(out), 0);
  for (curve* c : {a, b}) EXPECT_EQ(kv_purge_curve(c), 0);
}

TEST(CurveIntersection, ProducedPointsWhenBothHaveThem) {
  curve* a = polyline2d({{0, 0}, {4, 4}});
  curve* b = polyline2d({{0, 4}, {4, 0}});
  kv_put_xypolyheap(std::vector<pnt_2d>{{0, 1}, {4, 1}}.data(), 2, a->curve_pnts);
  list_hdr* out = ll_create_list();
  // Only a has produced points: the control points meet at (2, 2).
  EXPECT_EQ(kv_intcurve_2d(a, b, out), 1);
  // Now both have produced points, y = 1 and x = 1, so the result moves to (1, 1). It is appended
  // behind the point from the first call.
  kv_put_xypolyheap(std::vector<pnt_2d>{{1, 0}, {1, 4}}.data(), 2, b->curve_pnts);
  EXPECT_EQ(kv_intcurve_2d(a, b, out), 1);
  EXPECT_EQ(points(out), (std::vector<pnt_3d>{{2, 2, 0}, {1, 1, 0}}));

  const line_2d line{{0, 3}, {4, 3}};
  int32_t count = -1;
  EXPECT_EQ(kv_intlncurve_2d(&line, b, &count, out), 1);
  // The count covers this call alone, although out by now holds three points.
  EXPECT_EQ(count, 1);
  EXPECT_NEAR_POINT(points(out).back(), (pnt_3d{1, 3, 0}), 1e-12);
  EXPECT_EQ(kv_purge_polygon(out), 0);
  for (curve* c : {a, b}) EXPECT_EQ(kv_purge_curve(c), 0);
}

TEST(CurveIntersection, SpaceSegments) {
  // The first segment of a and the one of b share their midpoint (1, 1, 1).
  curve* a =
      curves::make(kv_def_ubspl_curve, curves::vertices3d({{0, 0, 0}, {2, 2, 2}, {4, 0, 4}}));
  curve* b = curves::make(kv_def_ubspl_curve, curves::vertices3d({{0, 2, 0}, {2, 0, 2}}));
  list_hdr* found = kv_intcurve(a, b);
  ASSERT_NE(found, nullptr);
  const auto p = points(found);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_NEAR_POINT(p[0], (pnt_3d{1, 1, 1}), 1e-12);
  EXPECT_EQ(found->head->datatype, LL_POLY_3D);
  EXPECT_EQ(kv_purge_polygon(found), 0);
  for (curve* c : {a, b}) EXPECT_EQ(kv_purge_curve(c), 0);
}

}  // namespace
