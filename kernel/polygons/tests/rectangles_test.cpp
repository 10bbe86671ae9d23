/*
 * Checks the plane rectangle and extents functions against hand-worked coordinates: points against
 * rectangles, overlaps, equality, unions, and the extents of segments, arrays and lists. Output
 * rectangles go through one exact comparison, while the tolerances of the functions themselves are
 * probed with inputs just inside and just outside them. The list tests build a list, measure it
 * and free it again, so they also depend on the list functions.
 */
#include "kernel/kvanalytic.h"
#include "kernel/kvpolygon.h"

#include <gtest/gtest.h>

namespace {

// Compares without tolerance, so a corner of 1e-7 does not pass for 0; the union test below relies
// on that.
void expectRect(const rect_2d& r, const rect_2d& expected) {
  EXPECT_EQ(r.x1, expected.x1);
  EXPECT_EQ(r.y1, expected.y1);
  EXPECT_EQ(r.x2, expected.x2);
  EXPECT_EQ(r.y2, expected.y2);
}

// The extents of no points: the minimum lies above the maximum, so the first ordinary point taken
// in by comparison replaces both corners.
const rect_2d kEmpty{1.7e+200, 1.7e+200, -1.7e+200, -1.7e+200};

TEST(Rectangles, PointsInRectangles) {
  const rect_2d rect{0, 0, 10, 10}, inverted{10, 10, 0, 0}, point{3, 3, 3, 3.00000005};
  // The upper corner comes first here and points within still count, whereas the rect_2d with its
  // corners swapped contains none of the points below.
  const line_2d corners{{10, 10}, {0, 0}};
  struct Case {
    pnt_2d p;
    int32_t inRect, inInverted, inCorners;
  };
  // An edge has some tolerance: 10.0000005 is 5e-7 past x = 10 and counts as inside, 10.00001 is
  // 1e-5 past it and does not.
  const Case cases[] = {
      {{5, 5}, 1, 0, 1},          {{10.0000005, 5}, 1, 0, 1}, {{10.00001, 5}, 0, 0, 0},
      {{-0.0000001, 0}, 1, 0, 1}, {{5, -1}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kv_in_rectangle(&rect, &c.p), c.inRect) << c.p.x << "," << c.p.y;
    EXPECT_EQ(kv_in_rectangle(&inverted, &c.p), c.inInverted) << c.p.x << "," << c.p.y;
    EXPECT_EQ(kv_inrectangle(&corners, &c.p), c.inCorners) << c.p.x << "," << c.p.y;
  }
  // Corners on one point: the point test with its absolute tolerance.
  const pnt_2d near{3, 3.00000008}, off{3, 3.0000003};
  // The tolerance is tighter here: off lies 2.5e-7 above the top, nearer than the 5e-7 accepted at
  // an edge above, and is still refused.
  EXPECT_EQ(kv_in_rectangle(&point, &near), 1);
  EXPECT_EQ(kv_in_rectangle(&point, &off), 0);
  const line_2d onePoint{{3, 3}, {3, 3}};
  EXPECT_EQ(kv_inrectangle(&onePoint, &near), 1);
  EXPECT_EQ(kv_inrectangle(&onePoint, &off), 0);
}

TEST(Rectangles, OverlapOfTwoRectangles) {
  const rect_2d b{0, 0, 10, 10};
  struct Case {
    rect_2d a, overlap;
  };
  const Case cases[] = {
      {{5, 5, 20, 20}, {5, 5, 10, 10}},    // a's lower-left corner in b
      {{-5, 5, 5, 15}, {0, 5, 5, 10}},     // lower-right
      {{-5, -5, 5, 5}, {0, 0, 5, 5}},      // upper-right
      {{5, -5, 15, 5}, {5, 0, 10, 5}},     // upper-left
      {{2, 5, 8, 15}, {2, 5, 8, 10}},      // the two lower corners
      {{2, -5, 8, 5}, {2, 0, 8, 5}},       // the two upper corners
      {{-5, 2, 5, 8}, {0, 2, 5, 8}},       // the two right corners
      {{5, 2, 15, 8}, {5, 2, 10, 8}},      // the two left corners
      {{2, 2, 3, 3}, {2, 2, 3, 3}},        // a within b
      {{-5, -5, 15, 15}, {0, 0, 10, 10}},  // b within a
      {{4, -5, 6, 15}, {4, 0, 6, 10}},     // a crosses b from bottom to top
      {{-5, 4, 15, 6}, {0, 4, 10, 6}},     // from side to side
      {{10, 0, 20, 10}, {10, 0, 10, 10}},  // a shared edge: no width
  };
  for (const auto& c : cases) {
    // The overlap must not depend on which rectangle is passed first, so each case runs in both
    // orders.
    for (bool swapped : {false, true}) {
      rect_2d out{};
      const rect_2d& r1 = swapped ? b : c.a;
      const rect_2d& r2 = swapped ? c.a : b;
      EXPECT_EQ(kv_rect_intersect_2d(&r1, &r2, &out), 1) << c.a.x1 << "," << c.a.y1;
      expectRect(out, c.overlap);
    }
  }

  // The output may be written over an input.
  rect_2d wide{0, 4, 10, 6};
  const rect_2d tall{4, 0, 6, 10};
  // No overlap yields a zeroed output, but clearing it before reading the inputs would wipe out
  // wide here.
  EXPECT_EQ(kv_rect_intersect_2d(&wide, &tall, &wide), 1);
  expectRect(wide, {4, 4, 6, 6});

  const rect_2d apart{11, 11, 12, 12};
  // Starts with nonzero values so that the zeros expected below must have been written by the
  // call.
  rect_2d out{1, 2, 3, 4};
  EXPECT_EQ(kv_rect_intersect_2d(&b, &apart, &out), 0);
  expectRect(out, {0, 0, 0, 0});
}

TEST(Rectangles, EqualityAndUnion) {
  const rect_2d r{0, 0, 1, 1}, close{1e-7, 0, 1, 1.0000001}, far{0, 0, 1, 1.001};
  EXPECT_EQ(kv_rect_equal_2d(&r, &close), 1);
  EXPECT_EQ(kv_rect_equal_2d(&r, &far), 0);

  const rect_2d other{2, -1, 3, 0.5};
  rect_2d out{};
  kv_rect_union_2d(&r, &other, &out);
  expectRect(out, {0, -1, 3, 1});
  kv_rect_union_2d(&r, &close, &out);  // ties take the second rectangle's values
  // A plain minimum would give x1 = 0; the 1e-7 shows that values within the tolerance count as
  // ties.
  expectRect(out, close);
}

TEST(Rectangles, ExtentsOfSegmentsAndArrays) {
  // The first point has the larger x but the smaller y, so each axis has to be ordered on its own.
  const line_2d segment{{5, -1}, {2, 4}};
  rect_2d out{};
  kv_line_rect(&segment, &out);
  expectRect(out, {2, -1, 5, 4});
  out = {};
  kv_linerectangle(&segment, &out);
  expectRect(out, {2, -1, 5, 4});

  const line_3d line{{5, 1, 2}, {2, 1.00000005, 7}};
  rect_3d box{};
  kv_box_line3d(&line, &box);
  EXPECT_EQ(box.x1, 2.0);
  EXPECT_EQ(box.x2, 5.0);
  EXPECT_EQ(box.y1, 1.0);  // equal within the tolerance: the first point is the minimum
  EXPECT_EQ(box.y2, 1.00000005);
  EXPECT_EQ(box.z1, 2.0);
  EXPECT_EQ(box.z2, 7.0);

  const pnt_2d points[] = {{1, 5}, {-2, 3}, {4, -6}};
  kv_polyrectangle(points, 3, &out);
  expectRect(out, {-2, -6, 4, 5});
  kv_polyrectangle(points, 0, &out);
  expectRect(out, kEmpty);
  kv_polyrectangle(points, -3, &out);
  expectRect(out, kEmpty);
}

TEST(Rectangles, ExtentsOfLists) {
  rect_2d out{};
  // A missing list is an error with its own code, while an empty list succeeds with the empty
  // extents.
  EXPECT_EQ(kv_polyrect(nullptr, &out), 40);

  list_hdr* list = ll_create_list();
  EXPECT_EQ(kv_polyrect(list, &out), 0);
  expectRect(out, kEmpty);

  const pnt_2d points[] = {{1, 5}, {-2, 3}, {4, -6}};
  ASSERT_EQ(kv_put_xypolyheap(points, 3, list), 3);
  EXPECT_EQ(kv_polyrect(list, &out), 0);
  expectRect(out, {-2, -6, 4, 5});
  kv_purge_polygon(list);

  const pnt_3d spatial[] = {{1, 1, 100}, {3, -2, -100}};
  list = kv_pnt3d_array_to_list(spatial, 2, LL_PNT_3D);
  EXPECT_EQ(kv_polyrect(list, &out), 0);
  expectRect(out, {1, -2, 3, 1});
  kv_purge_polygon(list);

  // A list of anything else has no points to count.
  list = ll_create_list();
  double value = 7;
  ll_add_list_item(list, LL_TAIL, &value, LL_RNUMBER);
  EXPECT_EQ(kv_polyrect(list, &out), 0);
  expectRect(out, kEmpty);
  // The value lives on the stack, so it is unlinked before the list is purged and no list function
  // gets to free it.
  ll_delete_list_item(list, LL_HEAD, LL_HEAD);
  ll_purge_list(list);
}

}  // namespace
