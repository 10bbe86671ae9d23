/*
 * Checks three operations on faces and outlines: the facing test for a triangle, the clipping of a
 * four-cornered face by a plane, and the raising of a polyline. The clipping tests go through
 * clip(), which gathers the result code, the output faces and the cut points in one Clip. Those
 * points outlive the list they arrived in, so a test that expects cuts hands them to freeCuts when
 * it is done. Expected corners are compared in order, because the bits of invisible_edges count
 * from the first corner.
 */
#include "kernel/kvpolygon.h"
#include "kernel/kvsolid.h"
#include "solid_fixtures.h"

#include <gtest/gtest.h>

namespace {

struct BackfaceCase {
  pnt_3d p1, p2, p3;
  int32_t expected;
};

// A positive value gives 0, a negative or zero one gives 1. The last two rows hold the same
// triangle with two points exchanged, which turns the determinant from 5 to -5 and the result from
// 0 to 1.
TEST(Backface, SignOfTheTriangleSeenFromTheOrigin) {
  const BackfaceCase cases[] = {
      // A corner at the eye: all nine values are raised by 1e-5, the z test
      // fails and the determinant (about 1e-5) decides.
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0},
      {{1, 0, 0}, {2, 2, 0}, {0, 1, 0}, 0},  // counter-clockwise, d = 3
      {{1, 0, 0}, {0, 1, 0}, {2, 2, 0}, 1},  // d = -3
      {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, 1},  // collinear
      {{1, 0, 5}, {0, 1, 5}, {0, 0, 5}, 0},  // determinant 5
      {{0, 1, 5}, {1, 0, 5}, {0, 0, 5}, 1},
  };
  for (const BackfaceCase& c : cases) {
    // kv_backface writes to the points it is given, so it gets copies and the table stays
    // constant.
    pnt_3d p1 = c.p1, p2 = c.p2, p3 = c.p3;
    EXPECT_EQ(kv_backface(&p1, &p2, &p3), c.expected)
        << p1.x << "," << p1.y << "," << p1.z << " " << p2.x << "," << p2.y << " " << p3.x;
  }
}

TEST(Backface, SnapsTheCallersPointsToZero) {
  // Two tiny values of opposite sign must both become exactly zero, while the 1 beside them is
  // left alone.
  pnt_3d p1{5e-8, 1, -5e-8}, p2{2, 2, 0}, p3{0, 1, 0};
  kv_backface(&p1, &p2, &p3);
  EXPECT_EQ(p1.x, 0.0);
  EXPECT_EQ(p1.z, 0.0);
  EXPECT_EQ(p1.y, 1.0);
}

// The square (0,0,0), (2,0,0), (2,2,0), (0,2,0) with every edge visible.
face4_3d square() { return {{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, 0}; }

// What one clipping call gave: its result code, room for two faces, and the cut points, which the
// holder of the Clip must free.
struct Clip {
  int32_t result;
  face4_3d out[2];
  std::vector<pnt_3d*> cuts;
};

// The plane is given by three points, and keep is a point on the side that stays.
Clip clip(const face4_3d& face, const std::array<pnt_3d, 3>& plane, pnt_3d keep) {
  Clip c{};
  list_hdr* cuts = ll_create_list();
  c.result = kv_clip_3dface(&face, plane.data(), &keep, c.out, cuts);
  for (pnt_3d* p : itemsOf<pnt_3d>(cuts)) {
    c.cuts.push_back(p);
    EXPECT_EQ(cuts->head->datatype, LL_PNT_3D);
  }
  while (cuts->head) ll_pop_list(cuts);
  // The list is empty by now, so purging it leaves the points alive in c.cuts.
  ll_purge_list(cuts);
  return c;
}

// The pointers stay in c.cuts after their points are freed, so this has to be the last use of
// them.
void freeCuts(Clip& c) {
  for (pnt_3d* p : c.cuts) kv_purge_pnt_3d(p);
}

TEST(Clip3dFace, CutThroughTheMiddleKeepsOneFaceWithTheCutInvisible) {
  // The plane is x = 1 and the kept point has x = 0, so the left half stays. Output starts at the
  // square's last corner, (0,2).
  Clip c = clip(square(), {{{1, 0, 0}, {1, 1, 0}, {1, 0, 1}}}, {0, 1, 0});
  ASSERT_EQ(c.result, 1);
  const face4_3d& kept = c.out[0];
  expectPoint(kept.corner[0], 0, 2, 0);
  expectPoint(kept.corner[1], 0, 0, 0);
  expectPoint(kept.corner[2], 1, 0, 0);
  expectPoint(kept.corner[3], 1, 2, 0);
  // Only the edge along the cut is hidden; the edge from the cut back to the
  // corner runs along the square's visible top edge.
  EXPECT_EQ(kept.invisible_edges, 4);
  ASSERT_EQ(c.cuts.size(), 2u);
  expectPoint(*c.cuts[0], 1, 0, 0);
  expectPoint(*c.cuts[1], 1, 2, 0);
  freeCuts(c);
}

// Bit k belongs to the edge from corner k to the next. As the output starts one corner earlier
// than the input, the bottom edge moves from bit 0 to bit 1 and the top edge from bit 2 to bit 3;
// the cut takes bit 2.
TEST(Clip3dFace, EdgesKeepTheFlagsOfTheEdgesTheyLieOn) {
  face4_3d face = square();
  face.invisible_edges = 1 | 4;  // the bottom and top edges
  Clip c = clip(face, {{{1, 0, 0}, {1, 1, 0}, {1, 0, 1}}}, {0, 1, 0});
  ASSERT_EQ(c.result, 1);
  // Corners (0,2), (0,0), cut (1,0), cut (1,2): left edge visible, bottom
  // hidden, the cut hidden, top hidden.
  EXPECT_EQ(c.out[0].invisible_edges, 2 | 4 | 8);
  freeCuts(c);
}

TEST(Clip3dFace, CuttingOffACornerGivesATriangleAndAQuad) {
  // The plane is x + y = 3. Corner (2,2) has the sum 4 and is cut off, which leaves five corners:
  // (0,2), (0,0), (2,0), (2,1) and (1,2). A face holds four, so the rest is split between (2,0)
  // and (0,2).
  Clip c = clip(square(), {{{3, 0, 0}, {0, 3, 0}, {3, 0, 1}}}, {0, 0, 0});
  ASSERT_EQ(c.result, 2);
  const face4_3d& triangle = c.out[0];
  expectPoint(triangle.corner[0], 0, 2, 0);
  expectPoint(triangle.corner[1], 0, 0, 0);
  expectPoint(triangle.corner[2], 2, 0, 0);
  // A triangle is stored as a face whose third corner is repeated as the fourth.
  expectPoint(triangle.corner[3], 2, 0, 0);
  EXPECT_EQ(triangle.invisible_edges, 4);  // the split diagonal
  const face4_3d& quad = c.out[1];
  expectPoint(quad.corner[0], 2, 0, 0);
  expectPoint(quad.corner[1], 2, 1, 0);
  expectPoint(quad.corner[2], 1, 2, 0);
  expectPoint(quad.corner[3], 0, 2, 0);
  EXPECT_EQ(quad.invisible_edges, 2 | 8);  // the cut and the split diagonal
  EXPECT_EQ(c.cuts.size(), 2u);
  freeCuts(c);
}

TEST(Clip3dFace, TriangleLosesACorner) {
  // The repeated corner (0,2) makes an edge of no length, which must add neither a corner nor a
  // hidden edge to the result.
  const face4_3d triangle{{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 2, 0}}, 0};
  Clip c = clip(triangle, {{{1, 0, 0}, {1, 1, 0}, {1, 0, 1}}}, {0, 0, 0});
  ASSERT_EQ(c.result, 1);
  // (0,2), (0,0), cut (1,0), cut (1,1): a quad, the cut hidden.
  expectPoint(c.out[0].corner[2], 1, 0, 0);
  expectPoint(c.out[0].corner[3], 1, 1, 0);
  EXPECT_EQ(c.out[0].invisible_edges, 4);
  freeCuts(c);
}

TEST(Clip3dFace, WholeFacesAreKeptOrDropped) {
  const std::array<pnt_3d, 3> xyPlane{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}};
  // Lying in the plane: kept whole.
  Clip inPlane = clip(square(), xyPlane, {0, 0, 5});
  // Zero means that nothing was cut; the face is still written to the first output.
  EXPECT_EQ(inPlane.result, 0);
  expectPoint(inPlane.out[0].corner[2], 2, 2, 0);
  EXPECT_TRUE(inPlane.cuts.empty());

  // Wholly on the kept side, or wholly beyond.
  const std::array<pnt_3d, 3> right{{{5, 0, 0}, {5, 1, 0}, {5, 0, 1}}};
  EXPECT_EQ(clip(square(), right, {0, 0, 0}).result, 0);
  Clip beyond{};
  // The 99 is a marker that shows whether the output is written. It has to be in place before the
  // call, so this case doesn't go through clip().
  beyond.out[0].invisible_edges = 99;
  const pnt_3d keep{9, 0, 0};
  const face4_3d face = square();
  // The plane is x = 5 and the kept point lies at x = 9, so the whole square is dropped. Without
  // cuts the list may be null.
  EXPECT_EQ(kv_clip_3dface(&face, right.data(), &keep, beyond.out, nullptr), -1);
  EXPECT_EQ(beyond.out[0].invisible_edges, 99);
}

TEST(ExtrudePolyline, RaisesEveryVertexByTheThickness) {
  const pnt_3d points[] = {{0, 0, 1}, {1, 0, 1}};
  list_hdr* outline = kv_pnt3d_array_to_list(points, 2, LL_POLY_3D);
  list_hdr* raised = ll_create_list();
  // Result 1 means nothing to raise (no thickness, or an empty outline), 2 means done and 0 a null
  // outline.
  EXPECT_EQ(kv_extrude_polyline(outline, 0.0, raised), 1);
  EXPECT_EQ(raised->count, 0);
  EXPECT_EQ(kv_extrude_polyline(outline, 2.5, raised), 2);
  const auto vertices = itemsOf<poly_3d>(raised);
  ASSERT_EQ(vertices.size(), 2u);
  EXPECT_EQ(vertices[1]->seqnr, 1);
  EXPECT_EQ(vertices[1]->x, 1.0);
  // The height is 1 + 2.5; x and the sequence number are carried over.
  EXPECT_EQ(vertices[1]->z, 3.5);
  EXPECT_EQ(kv_extrude_polyline(nullptr, 1.0, raised), 0);
  list_hdr* empty = ll_create_list();
  EXPECT_EQ(kv_extrude_polyline(empty, 1.0, raised), 1);
  ll_purge_list(empty);
  kv_purge_polygon(raised);
  kv_purge_polygon(outline);

  pnt_3d out[2] = {};
  EXPECT_EQ(kv_extrude_polylineA(points, 2, -1.0, out), 2);
  expectPoint(out[1], 1, 0, 0);
  EXPECT_EQ(kv_extrude_polylineA(points, 2, 0.0, out), 1);
  // Unlike the empty list above, an array of no points counts as done.
  EXPECT_EQ(kv_extrude_polylineA(points, 0, 1.0, out), 2);
  EXPECT_EQ(kv_extrude_polylineA(nullptr, 2, 1.0, out), 0);
}

}  // namespace
