/*
 * Checks how polygons are put in a standard order, in arrays and in lists: which vertex comes
 * first, which way round they run, whether they are convex and which vertices are extreme.
 * Ordering works in place, so the arrays are passed through ordered, which copies them, and the
 * lists are read back by vertices with their sequence numbers, which show whether a list was
 * renumbered. Lists are raw pointers here, and each test purges those it makes.
 */
#include "kernel/kvpolygon.h"
#include "kernel/support/list_walk.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Compared exactly, without rounding, so a coordinate of 1e-8 stays distinct from 0 in the
// expected values.
struct Point {
  double x, y;
  bool operator==(const Point&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Point& p) {
  return out << "(" << p.x << "," << p.y << ")";
}

// Takes a copy, as kv_orderpolygon rearranges the array it is given, and expects success whatever
// the mode.
std::vector<Point> ordered(int32_t mode, std::vector<pnt_2d> points) {
  EXPECT_EQ(kv_orderpolygon(mode, points.data(), static_cast<int32_t>(points.size())), 0);
  std::vector<Point> result;
  for (const auto& p : points) result.push_back({p.x, p.y});
  return result;
}

struct Vertex {
  int32_t seqnr;
  double x, y;
  bool operator==(const Vertex&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Vertex& v) {
  return out << "#" << v.seqnr << "(" << v.x << "," << v.y << ")";
}

// Reads each item as a poly_2d without looking at its datatype, which holds for the lists
// vertexList makes.
std::vector<Vertex> vertices(const list_hdr* list) {
  std::vector<Vertex> found;
  for (list_item* item : vorn::items(list)) {
    const auto* v = static_cast<const poly_2d*>(item->data);
    found.push_back({v->seqnr, v->x, v->y});
  }
  return found;
}

// The caller owns the list and frees it with kv_purge_polygon.
list_hdr* vertexList(const std::vector<pnt_2d>& points) {
  return kv_pnt2d_array_to_list(points.data(), static_cast<int32_t>(points.size()), LL_POLY_2D,
                                0.0);
}

const std::vector<pnt_2d> kSquareCcw{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

TEST(PolygonOrder, ArraysBeginAtTheLowestLeftmostVertex) {
  // Mode 0 only turns the sequence: (0,0) moves to the front and the vertices before it go to the
  // end, their cyclic order unchanged.
  EXPECT_EQ(ordered(0, {{5, 0}, {10, 5}, {0, 0}, {5, 5}}),
            (std::vector<Point>{{0, 0}, {5, 5}, {5, 0}, {10, 5}}));
  // Equally low within the tolerance: the smaller x wins.
  EXPECT_EQ(ordered(0, {{3, 1e-8}, {4, 4}, {1, 0}, {2, 5}}),
            (std::vector<Point>{{1, 0}, {2, 5}, {3, 1e-8}, {4, 4}}));
  EXPECT_EQ(ordered(5, {{5, 5}, {0, 1}, {9, 9}}), (std::vector<Point>{{0, 1}, {9, 9}, {5, 5}}));
}

TEST(PolygonOrder, ArraysTakeTheAskedOrientation) {
  const std::vector<Point> ccw{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<Point> cw{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  // Mode 1 asks for clockwise and 2 for counter-clockwise; 0 and -1 leave the direction alone. A
  // reversal keeps the first vertex in place and turns round only those behind it, so both
  // directions start at (0,0).
  EXPECT_EQ(ordered(1, kSquareCcw), cw);
  EXPECT_EQ(ordered(2, kSquareCcw), ccw);
  EXPECT_EQ(ordered(0, kSquareCcw), ccw);
  EXPECT_EQ(ordered(-1, kSquareCcw), ccw);
  EXPECT_EQ(ordered(2, {{10, 10}, {10, 0}, {0, 0}, {0, 10}}), ccw);  // rotated, then reversed
  // These points already run clockwise, so turning the sequence to start at (0,0) is enough.
  EXPECT_EQ(ordered(1, {{10, 10}, {10, 0}, {0, 0}, {0, 10}}), cw);

  // Three points are oriented by their area.
  EXPECT_EQ(ordered(1, {{0, 0}, {10, 0}, {5, 5}}), (std::vector<Point>{{0, 0}, {5, 5}, {10, 0}}));
  EXPECT_EQ(ordered(2, {{0, 0}, {5, 5}, {10, 0}}), (std::vector<Point>{{0, 0}, {10, 0}, {5, 5}}));
}

TEST(PolygonOrder, StartVertexAndOrientationOfLists) {
  list_hdr* list = vertexList({{4, 4}, {1, 0}, {3, 0.00000001}, {0, 3}});
  // The vertex found is left as the list's current item. (1,0) and (3,1e-8) are equally low within
  // the tolerance, and the smaller x decides for number 1.
  EXPECT_EQ(kv_find_smallest_xy(list), 0);
  EXPECT_EQ(static_cast<const poly_2d*>(ll_get_list_data(list))->seqnr, 1);
  kv_purge_polygon(list);

  // A later vertex that ties replaces the earlier one.
  list = vertexList({{2, 0}, {5, 5}, {2, 0}});
  EXPECT_EQ(kv_find_smallest_xy(list), 0);
  EXPECT_EQ(list->current, list->tail);
  kv_purge_polygon(list);

  list = vertexList(kSquareCcw);
  // 1 means counter-clockwise, 0 clockwise and -1 too few vertices. The call moves the current
  // item, here to the one after the lowest vertex, so a caller cannot count on its old position.
  EXPECT_EQ(kv_get_poly2d_dir(list), 1);
  EXPECT_EQ(list->current, list->head->next);
  kv_purge_polygon(list);
  list = vertexList({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  EXPECT_EQ(kv_get_poly2d_dir(list), 0);
  kv_purge_polygon(list);
  list = vertexList({{0, 0}, {5, 5}});
  EXPECT_EQ(kv_get_poly2d_dir(list), -1);
  kv_purge_polygon(list);

  list_hdr* empty = ll_create_list();
  EXPECT_EQ(kv_find_smallest_xy(empty), 1);
  EXPECT_EQ(kv_find_smallest_xy(nullptr), -1);
  kv_purge_polygon(empty);
}

TEST(PolygonOrder, ClosedListsKeepTheirClosingVertex) {
  // Clockwise and closed: the first vertex is repeated at the end.
  list_hdr* list = vertexList({{10, 10}, {10, 0}, {0, 0}, {0, 10}, {10, 10}});
  // The old closing (10,10) is taken off before the ordering, and a copy of the new first vertex
  // is put on afterwards. Otherwise (10,10) would appear twice in the middle. The list is numbered
  // afresh from 0 to 4.
  EXPECT_EQ(kv_orderpolygonl(2, list), 0);
  EXPECT_EQ(vertices(list),
            (std::vector<Vertex>{{0, 0, 0}, {1, 10, 0}, {2, 10, 10}, {3, 0, 10}, {4, 0, 0}}));
  kv_purge_polygon(list);

  list = vertexList({{10, 10}, {10, 0}, {0, 0}, {0, 10}, {10, 10}});
  EXPECT_EQ(kv_orderpolygonl(1, list), 0);
  EXPECT_EQ(vertices(list),
            (std::vector<Vertex>{{0, 0, 0}, {1, 0, 10}, {2, 10, 10}, {3, 10, 0}, {4, 0, 0}}));
  kv_purge_polygon(list);

  // Mode 0 only rotates: the closing vertex stays off and the numbers stay.
  list = vertexList({{10, 10}, {10, 0}, {0, 0}, {0, 10}, {10, 10}});
  // Mode 4 is neither 1 nor 2, so the list is only turned. The numbers 2, 3, 0, 1 are the
  // positions in the original list.
  EXPECT_EQ(kv_orderpolygonl(4, list), 0);
  EXPECT_EQ(vertices(list), (std::vector<Vertex>{{2, 0, 0}, {3, 0, 10}, {0, 10, 10}, {1, 10, 0}}));
  kv_purge_polygon(list);

  // A single vertex is no closed polygon.
  list = vertexList({{1, 1}});
  EXPECT_EQ(kv_orderpolygonl(2, list), 0);
  EXPECT_EQ(vertices(list), (std::vector<Vertex>{{0, 1, 1}}));
  kv_purge_polygon(list);
  EXPECT_EQ(kv_orderpolygonl(1, nullptr), 40);
}

TEST(PolygonOrder, PolygonTypes) {
  struct Case {
    std::vector<pnt_2d> points;
    int32_t type;
  };
  // Type 2 is convex in either direction, 1 has a corner that turns inwards, here (2,2), and 0 has
  // its points on one line.
  const std::vector<Case> cases = {
      {kSquareCcw, 2},
      {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 2},
      {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 2},  // closed
      {{{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 6}, {0, 6}}, 1},
      {{{0, 0}, {1, 1}, {2, 2}}, 0},
  };
  for (const auto& c : cases) {
    const int32_t n = static_cast<int32_t>(c.points.size());
    int32_t type = -1;
    EXPECT_EQ(kv_polygontype(c.points.data(), n, &type), 0);
    EXPECT_EQ(type, c.type) << n;
    list_hdr* list = vertexList(c.points);
    // Set back to -1, so that the list form has to write the type itself and cannot pass on the
    // array form's answer.
    type = -1;
    EXPECT_EQ(kv_polygontypel(list, &type), 0);
    EXPECT_EQ(type, c.type) << n;
    kv_purge_polygon(list);
  }
  int32_t type = -1;
  // Fewer than three points give 41 and leave the type unwritten.
  EXPECT_EQ(kv_polygontype(kSquareCcw.data(), 2, &type), 41);
  EXPECT_EQ(type, -1);
  list_hdr* list = vertexList({{0, 0}, {1, 0}});
  EXPECT_EQ(kv_polygontypel(list, &type), 41);
  EXPECT_EQ(kv_polygontypel(nullptr, &type), 40);
  kv_purge_polygon(list);
}

TEST(PolygonOrder, ExtremeVerticesBreakTiesByTheOtherCoordinate) {
  // Each extreme has two candidates. At x = 10 the higher (10,7) wins over (10,5), at x = 0 the
  // lower (0,2) over (0,5), and at y = 0 the smaller x, (2,0) over (5,0). The two at y = 10 are
  // equal in both coordinates.
  list_hdr* list = vertexList({{0, 5}, {5, 0}, {10, 5}, {5, 10}, {10, 7}, {0, 2}, {5, 10}, {2, 0}});
  poly_2d xmax{}, xmin{}, ymax{}, ymin{};
  ASSERT_EQ(kv_poly_xy_maxmin(list, &xmax, &xmin, &ymax, &ymin), 0);
  EXPECT_EQ((Vertex{xmax.seqnr, xmax.x, xmax.y}), (Vertex{4, 10, 7}));
  EXPECT_EQ((Vertex{xmin.seqnr, xmin.x, xmin.y}), (Vertex{5, 0, 2}));
  EXPECT_EQ((Vertex{ymax.seqnr, ymax.x, ymax.y}), (Vertex{6, 5, 10}));  // the later of two
  EXPECT_EQ((Vertex{ymin.seqnr, ymin.x, ymin.y}), (Vertex{7, 2, 0}));
  kv_purge_polygon(list);

  list_hdr* empty = ll_create_list();
  // Unlike kv_find_smallest_xy, this function gives the same code, 1, for an empty and for a null
  // list.
  EXPECT_EQ(kv_poly_xy_maxmin(empty, &xmax, &xmin, &ymax, &ymin), 1);
  EXPECT_EQ(kv_poly_xy_maxmin(nullptr, &xmax, &xmin, &ymax, &ymin), 1);
  kv_purge_polygon(empty);
}

}  // namespace
