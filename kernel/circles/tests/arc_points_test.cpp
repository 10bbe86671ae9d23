// Arcs as vertex lists and arrays, and the measures of an arc.

#include "kernel/kvcircle.h"
#include "kernel/kvpolygon.h"
#include "kernel/support/list_walk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using std::numbers::pi;

// Copies the vertices out, so a test can index them and keep them after the list is cleared. The
// cast is unchecked: the list must hold poly_2d items and nothing else.
std::vector<poly_2d> vertices2d(const list_hdr* list) {
  std::vector<poly_2d> found;
  for (list_item* item : vorn::items(list))
    found.push_back(*static_cast<const poly_2d*>(item->data));
  return found;
}

std::vector<poly_3d> vertices3d(const list_hdr* list) {
  std::vector<poly_3d> found;
  for (list_item* item : vorn::items(list))
    found.push_back(*static_cast<const poly_3d*>(item->data));
  return found;
}

// GoogleTest builds a new fixture for each test, so a test starts on its own empty list, and
// TearDown purges it with whatever vertices were added.
class ArcPoints : public ::testing::Test {
 protected:
  void TearDown() override { kv_purge_polygon(list); }
  list_hdr* list = ll_create_list();
};

TEST_F(ArcPoints, ThroughAngleZeroWithExactAxisPoints) {
  // Unit 1 is degrees. From 270 to 90 the arc runs counter-clockwise over 0, a sweep of 180, so
  // two segments put vertices at 270, 0 and 90.
  const arc_2d arc{0, 0, 1, 1, 270, 90};
  int32_t count = -1;
  kv_arcpnts(&arc, 2, list, &count);
  EXPECT_EQ(count, 3);
  const auto found = vertices2d(list);
  ASSERT_EQ(found.size(), 3u);
  const double expected[][2] = {{0, -1}, {1, 0}, {0, 1}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(found[i].seqnr, i);
    // Exact equality is meant: a plain cosine of 90 degrees leaves a residue near 6e-17 and would
    // fail here.
    EXPECT_EQ(found[i].x, expected[i][0]);
    EXPECT_EQ(found[i].y, expected[i][1]);
  }
}

TEST_F(ArcPoints, ZeroLengthFullCircleAndNoSegments) {
  int32_t count = 0;
  // Equal angles as given make an arc without length: two coinciding vertices, whatever the
  // segment count of 8.
  const arc_2d point{1, 1, 2, 0, 0.5, 0.5};
  kv_arcpnts(&point, 8, list, &count);
  ASSERT_EQ(count, 2);
  auto found = vertices2d(list);
  EXPECT_EQ(found[0].x, found[1].x);
  EXPECT_EQ(found[0].y, found[1].y);
  EXPECT_EQ(found[1].seqnr, 1);

  // Equal only after the reduction into one turn: the whole circle. The
  // count includes the vertices the list held before.
  const arc_2d circle{0, 0, 1, 0, 0, 2 * pi};
  kv_arcpnts(&circle, 4, list, &count);
  // The two vertices already held plus the five of a circle in four segments. The circle occupies
  // indexes 2 to 6, and its last vertex repeats the first.
  EXPECT_EQ(count, 7);
  found = vertices2d(list);
  EXPECT_EQ(found[2].x, 1.0);
  EXPECT_EQ(found[4].x, -1.0);
  EXPECT_EQ(found[6].x, 1.0);
  EXPECT_EQ(found[6].y, 0.0);
  // Numbering starts again at 0 for this call although the list was not empty.
  EXPECT_EQ(found[6].seqnr, 4);

  kv_clear_polygon(list);
  const arc_2d quarter{0, 0, 1, 0, 0, pi / 2};
  // Zero segments count as one, which leaves just the two end points.
  kv_arcpnts(&quarter, 0, list, &count);
  EXPECT_EQ(count, 2);
}

TEST_F(ArcPoints, WithoutAListNothingIsCounted) {
  const arc_2d arc{0, 0, 1, 0, 0, 1};
  // Starts at 5 so that the 0 below can only come from the call.
  int32_t count = 5;
  kv_arcpnts(&arc, 4, nullptr, &count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(kv_circle_arc2d(0, 0, 1, 0, 0.5, 4, nullptr), 0);
  EXPECT_EQ(kv_arc_pnts_3d(&arc, 4, 0, nullptr), 0);
  EXPECT_EQ(kv_arcpnts_3d(0, 0, 0, 1, 0, 1, 4, nullptr), 0);
}

TEST_F(ArcPoints, SpaceVerticesNumberOnFromTheTail) {
  poly_3d* last = kv_create_poly_3d();
  *last = {7, 5, 5, 5};
  ll_add_list_item(list, LL_TAIL, last, LL_POLY_3D);
  // Three new vertices at 90, 135 and 180 degrees join the one already there, and the result
  // counts all four. Their numbers follow the tail's 7, giving 8, 9 and 10.
  EXPECT_EQ(kv_arcpnts_3d(0, 0, 2, 1, pi / 2, pi, 2, list), 4);
  const auto found = vertices3d(list);
  EXPECT_EQ(found[1].seqnr, 8);
  EXPECT_EQ(found[3].seqnr, 10);
  EXPECT_EQ(found[1].x, 0.0);
  EXPECT_EQ(found[3].y, 0.0);
  EXPECT_EQ(found[3].z, 2.0);
  EXPECT_NEAR(found[2].x, -std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(found[2].y, std::sqrt(0.5), 1e-9);
}

TEST_F(ArcPoints, RecordAtAHeightAndTheSameIntoAnArray) {
  const arc_2d arc{1, 0, 2, 1, 0, 180};
  EXPECT_EQ(kv_arc_pnts_3d(&arc, 4, 3.5, list), 5);
  const auto found = vertices3d(list);
  pnt_3d array[5];
  // Same arc, but with angles in radians and no record. The array needs segments + 1 places, here
  // 5.
  EXPECT_EQ(kv_arcpnts_3dA(1, 0, 3.5, 2, 0, pi, 4, array), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(found[i].seqnr, i);
    EXPECT_NEAR(found[i].x, 1 + 2 * std::cos(i * pi / 4), 1e-9);
    EXPECT_NEAR(found[i].y, 2 * std::sin(i * pi / 4), 1e-9);
    EXPECT_EQ(found[i].z, 3.5);
    EXPECT_NEAR(array[i].x, found[i].x, 1e-9);
    EXPECT_NEAR(array[i].y, found[i].y, 1e-9);
    EXPECT_EQ(array[i].z, 3.5);
  }
  // A negative count still returns segments + 1, so -3 gives -2.
  EXPECT_EQ(kv_arcpnts_3dA(0, 0, 0, 1, 0, 1, -3, array), -2);
}

TEST_F(ArcPoints, FractionsOfATurn) {
  // 0.25 and 0.5 of a turn are 90 and 180 degrees, so radius 2 gives (0, 2) first and (-2, 0)
  // last.
  EXPECT_EQ(kv_circle_arc2d(0, 0, 2, 0.25, 0.5, 2, list), 3);
  const auto flat = vertices2d(list);
  EXPECT_EQ(flat[0].x, 0.0);
  EXPECT_EQ(flat[0].y, 2.0);
  EXPECT_EQ(flat[2].x, -2.0);
  // A separate list keeps 2D and 3D vertices apart, since each helper casts all items to one type.
  list_hdr* space = ll_create_list();
  EXPECT_EQ(kv_circle_arc_3d(0, 0, 1, 2, 2, 0.25, 0.5, space), 3);
  EXPECT_EQ(vertices3d(space)[2].z, 1.0);
  kv_purge_polygon(space);
}

TEST(ArcMeasures, Length) {
  // Equal angles measure 0, not a full circle; 350 to 10 wraps to 20 degrees; a record in unit 2
  // measures 0.
  const arc_2d none{0, 0, 3, 1, 40, 40}, wrap{0, 0, 1, 1, 350, 10}, pseudo{0, 0, 1, 2, 0, 1};
  EXPECT_EQ(kv_arclength(&none), 0.0);
  EXPECT_NEAR(kv_arclength(&wrap), 20 * pi / 180, 1e-9);
  EXPECT_EQ(kv_arclength(&pseudo), 0.0);
  const arc_2d radians{0, 0, 2, 0, 0, pi};
  EXPECT_NEAR(kv_arclength(&radians), 2 * pi, 1e-9);
}

TEST(ArcMeasures, BoundingRectangle) {
  const circle_2d unit{0, 0, 1};
  struct Case {
    pnt_2d start, end;
    rect_2d box;
  };
  // Arcs run counter-clockwise from start to end, and the box grows to 1 or -1 at each axis
  // direction crossed. The third case crosses only 90 degrees, which lifts y2 from 0.8 to 1; the
  // fourth goes almost all the way round and crosses all four.
  const Case cases[] = {
      {{1, 0}, {0, -1}, {-1, -1, 1, 1}},
      {{0, -1}, {1, 0}, {0, -1, 1, 0}},
      {{0.6, 0.8}, {-0.6, 0.8}, {-0.6, 0.8, 0.6, 1}},
      {{0.6, 0.8}, {0.8, 0.6}, {-1, -1, 1, 1}},
  };
  for (const Case& c : cases) {
    rect_2d box, copy;
    kv_arcrectangle(&unit, &c.start, &c.end, &box);
    kv_arc_rect(&unit, &c.start, &c.end, &copy);
    EXPECT_EQ(box.x1, c.box.x1);
    EXPECT_EQ(box.y1, c.box.y1);
    EXPECT_EQ(box.x2, c.box.x2);
    EXPECT_EQ(box.y2, c.box.y2);
    EXPECT_EQ(copy.x1, box.x1);
    EXPECT_EQ(copy.y2, box.y2);
  }
}

TEST(ArcMeasures, MirroredDirection) {
  // Mirroring in the x axis turns (start, end) into (360 - end, 360 - start): 30 and 120 become
  // 240 and 330. A result of 360 is given as 0.
  const double cases[][4] = {{30, 120, 240, 330}, {0, 90, 270, 0}, {270, 360, 0, 90}};
  for (const auto& c : cases) {
    double start = -1, end = -1;
    kv_chgarcdir(c[0], c[1], &start, &end);
    EXPECT_EQ(start, c[2]);
    EXPECT_EQ(end, c[3]);
  }
}

TEST(ArcMeasures, OffsetKeepsTheRadiusNonNegative) {
  const arc_2d arc{1, 2, 2, 1, 10, 20};
  arc_2d out;
  EXPECT_EQ(kv_offset_circular_arc_2d(&arc, -2, &out), 0);
  EXPECT_EQ(out.radius, 0.0);
  EXPECT_EQ(out.end_angle, 20.0);
  // The radius would become -1, so the call reports 1 and the output has the original radius 2.
  EXPECT_EQ(kv_offset_circular_arc_2d(&arc, -3, &out), 1);
  EXPECT_EQ(out.radius, 2.0);
  EXPECT_EQ(kv_offset_circular_arc_2d(&arc, 1.5, &out), 0);
  EXPECT_EQ(out.radius, 3.5);
}

TEST(ArcMeasures, PointOnArcAndDistance) {
  // This sweep passes over 0 and ends at (1, -sqrt 3) and (1, sqrt 3). Both ends belong to the
  // arc; (-2, 0) is on the circle but off the sweep, and (3, 0) is in the sweep's direction but
  // off the circle.
  const arc_2d wrap{0, 0, 2, 1, 300, 60};
  const arc_2d radians{0, 0, 2, 0, 0, pi / 2};
  const pnt_2d atEnd{1, std::sqrt(3.0)}, atStart{1, -std::sqrt(3.0)}, onZero{2, 0};
  const pnt_2d opposite{-2, 0}, centre{0, 0}, outside{3, 0};
  EXPECT_EQ(kv_pntonarc(&wrap, &atEnd), 1);
  EXPECT_EQ(kv_pntonarc(&wrap, &atStart), 1);
  EXPECT_EQ(kv_pntonarc(&wrap, &onZero), 1);
  EXPECT_EQ(kv_pntonarc(&wrap, &opposite), 0);
  EXPECT_EQ(kv_pntonarc(&wrap, &outside), 0);
  EXPECT_EQ(kv_pntonarc(&radians, &onZero), 1);

  EXPECT_NEAR(kv_distpntarc(&wrap, &centre), 2, 1e-12);
  EXPECT_NEAR(kv_distpntarc(&radians, &centre), 2, 1e-12);
  EXPECT_NEAR(kv_distpntarc(&wrap, &outside), 1, 1e-12);
  // Off the sweep: the nearer end.
  EXPECT_NEAR(kv_distpntarc(&wrap, &opposite), std::hypot(3.0, std::sqrt(3.0)), 1e-9);
  const pnt_2d nearEnd{0, 3};
  // The ends are (2, 0) and (0, 2); the second is nearer, at distance 1.
  EXPECT_NEAR(kv_dist_endpnt_arc(&radians, &nearEnd), 1, 1e-9);
}

}  // namespace
