/*
 * Checks the kv_ functions that reverse, clean, generate, enclose, triangulate or chamfer
 * polygons, comparing return codes and output with literal values. Lists are built by vertexList
 * and mostly read back through verticesOf or pointsOf, which round, while hullOf and decompose
 * hand the array functions a copy to work on. Results are added behind what a list already holds,
 * so the triangle and chamfer tests empty a shared list between the calls they compare. Tests on
 * ExtremesAndHull also compare the messages reported, since one return code can stand for
 * different outcomes.
 */
#include "kernel/kvpolygon.h"
#include "kernel/tests/engine_messages.h"
#include "kernel/polygons/tests/polygon_fixtures.h"
#include "kernel/support/list_walk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Counter-clockwise and without a repeated closing vertex. The triangulation depends on both: the
// same square listed clockwise is refused with -2.
const std::vector<pnt_2d> kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// One corner, (5,5), turns inwards. The area is 10 * 5 + 5 * 5 = 75.
const std::vector<pnt_2d> kLShape{{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}};

// Drops the sequence numbers, for results where only the order of the coordinates matters.
std::vector<Point> xyOf(const std::vector<Vertex>& vertices) {
  std::vector<Point> points;
  for (const Vertex& v : vertices) points.push_back({v.x, v.y});
  return points;
}

TEST(PolygonOperations, Reversal) {
  const VertexList from = vertexList({{1, 1}, {2, 2}, {3, 3}}, LL_PNT_2D);
  const VertexList to = vertexList({{9, 9}});
  // The target already holds (9,9), so the copy must be appended and not replace it. Numbering
  // starts again at 0 for the appended vertices, which is why two vertices numbered 0 are
  // expected. The source holds plain points, yet verticesOf requires poly_2d items in the target.
  EXPECT_EQ(kv_reverse_xy_poly(from.get(), to.get()), 3);
  EXPECT_EQ(verticesOf(to.get()),
            (std::vector<Vertex>{{0, 9, 9}, {0, 3, 3}, {1, 2, 2}, {2, 1, 1}}));
  const VertexList empty = vertexList({});
  // The return value is the number of vertices copied, so an empty and a null source both give 0.
  EXPECT_EQ(kv_reverse_xy_poly(empty.get(), to.get()), 0);
  EXPECT_EQ(kv_reverse_xy_poly(nullptr, to.get()), 0);
}

TEST(PolygonOperations, RepeatedVertices) {
  const VertexList list = vertexList({{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 1e-8}, {2, 2}});
  // Three of six go: the second (0,0), the second (1,0) and (1,1e-8), which equals its neighbour
  // within the tolerance. The rounded read-back cannot tell which vertex of such a group was kept.
  EXPECT_EQ(kv_remove_duplicate_pnts(list.get(), 0), 3);
  EXPECT_EQ(pointsOf(list.get()), (std::vector<Point>{{0, 0}, {1, 0}, {2, 2}}));

  const VertexList closed = vertexList({{0, 0}, {1, 0}, {1, 1}, {0, 0}});
  // With flag 1 the last vertex is also compared with the first, so the closing (0,0) goes. With
  // flag 0, as in the call on the open list below, equal ends are left alone because they are not
  // neighbours.
  EXPECT_EQ(kv_remove_duplicate_pnts(closed.get(), 1), 1);
  EXPECT_EQ(pointsOf(closed.get()), (std::vector<Point>{{0, 0}, {1, 0}, {1, 1}}));
  const VertexList open = vertexList({{0, 0}, {1, 0}, {0, 0}});
  EXPECT_EQ(kv_remove_duplicate_pnts(open.get(), 0), 0);
}

TEST(PolygonOperations, CollinearVertices) {
  const VertexList run = vertexList({{0, 0}, {1, 0}, {2, 0}, {2, 2}});
  // (1,0) lies between (0,0) and (2,0) and is dropped. The end vertices of an open run have only
  // one neighbour and stay.
  EXPECT_EQ(kv_remove_colinear_pnts(run.get(), 0), 1);
  EXPECT_EQ(pointsOf(run.get()), (std::vector<Point>{{0, 0}, {2, 0}, {2, 2}}));

  const VertexList midpoints =
      vertexList({{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}, {0, 5}});
  // Flag 1 treats the list as closed. That matters for the last vertex, (0,5): it is seen to lie
  // between (0,10) and (0,0) only when the neighbours are taken across the end of the list.
  EXPECT_EQ(kv_remove_colinear_pnts(midpoints.get(), 1), 4);
  EXPECT_EQ(pointsOf(midpoints.get()), pointsOf(kSquare));

  // A slanted run, and the repeats removed first count too.
  const VertexList slanted = vertexList({{0, 0}, {1, 1}, {1, 1}, {3, 3}, {3, 0}});
  // The count is 2: one for the repeated (1,1), and one for the (1,1) left over, which lies on the
  // line from (0,0) to (3,3).
  EXPECT_EQ(kv_remove_colinear_pnts(slanted.get(), 0), 2);
  EXPECT_EQ(pointsOf(slanted.get()), (std::vector<Point>{{0, 0}, {3, 3}, {3, 0}}));

  // Repeats that leave too few vertices are still counted.
  const VertexList repeats = vertexList({{0, 0}, {0, 0}, {1, 1}});
  EXPECT_EQ(kv_remove_colinear_pnts(repeats.get(), 0), 1);
}

TEST(PolygonOperations, RegularPolygons) {
  const pnt_2d origin{0, 0};
  pnt_2d hexagon[6];
  double side = 0;
  // The side is 2 * radius * sin(180 / 6 degrees) = 2 * 2 * 0.5 = 2. Vertex 3 is half a turn from
  // the start at (2,0), hence (-2,0).
  EXPECT_EQ(kv_polygonpnts(&origin, 2, 6, hexagon, &side), 0);
  EXPECT_NEAR(side, 2.0, 1e-9);
  EXPECT_EQ(pointOf(hexagon[3]), (Point{-2, 0}));
  // Too few vertices give 23, and a radius that is zero within the tolerance gives 33.
  EXPECT_EQ(kv_polygonpnts(&origin, 2, 2, hexagon, &side), 23);
  EXPECT_EQ(kv_polygonpnts(&origin, 1e-8, 6, hexagon, &side), 33);

  const VertexList square = vertexList({});
  // Five vertices for a square: the list form adds the first corner again as a closing vertex, and
  // it numbers from 1 rather than 0.
  EXPECT_EQ(kv_regpolyxypnts(&origin, 1, 4, square.get()), 5);
  // Exactly: cosines within 1e-7 of 0 become 0.
  std::vector<Vertex> exact;
  // Reads the raw doubles, since verticesOf would round away the tiny remainder that a computed
  // cosine of 90 degrees leaves, and the test would pass with or without the snapping to 0.
  vorn::forEachItem(square.get(), [&](const list_item& item) {
    const auto* v = static_cast<const poly_2d*>(item.data);
    exact.push_back({v->seqnr, v->x, v->y});
  });
  EXPECT_EQ(exact, (std::vector<Vertex>{{1, 1, 0}, {2, 0, 1}, {3, -1, 0}, {4, 0, -1}, {5, 1, 0}}));
  // The list form reports errors as negative codes, because its positive results are vertex
  // counts.
  EXPECT_EQ(kv_regpolyxypnts(&origin, 1, 4, nullptr), -40);
  EXPECT_EQ(kv_regpolyxypnts(&origin, 1, 2, square.get()), -32);
  EXPECT_EQ(kv_regpolyxypnts(&origin, 0, 4, square.get()), -33);

  const pnt_3d centre{5, 5, 7};
  const VertexList rings = vertexList({}, LL_POLY_3D);
  // The counter goes in as the last number used and comes back as the last one given out, so
  // successive calls number on without a gap: 11 to 13, then 14 to 17.
  int32_t seqnr = 10;
  // Two vertices make no polygon, and three are made instead. Unlike kv_regpolyxypnts, this
  // function adds no closing vertex, so the next call, for four, returns exactly 4.
  EXPECT_EQ(kv_regpolyxyzpnts(&centre, 2, 2, &seqnr, 90, rings.get()), 3);
  EXPECT_EQ(seqnr, 13);
  EXPECT_EQ(kv_regpolyxyzpnts(&centre, 2, 4, &seqnr, 0, rings.get()), 4);
  EXPECT_EQ(seqnr, 17);
  // A radius of 0 returns 0 but still adds one vertex and uses up a number, so the list ends with
  // 18.
  EXPECT_EQ(kv_regpolyxyzpnts(&centre, 0, 4, &seqnr, 0, rings.get()), 0);
  EXPECT_EQ(seqnr, 18);
  std::vector<int32_t> numbers;
  vorn::forEachItem(rings.get(), [&](const list_item& item) {
    const auto* v = static_cast<const poly_3d*>(item.data);
    numbers.push_back(v->seqnr);
    EXPECT_EQ(v->z, 7);
  });
  EXPECT_EQ(numbers, (std::vector<int32_t>{11, 12, 13, 14, 15, 16, 17, 18}));
  const auto* first = static_cast<const poly_3d*>(rings->head->data);
  EXPECT_EQ(pointOf({first->x, first->y}), (Point{5, 7}));  // the start angle of 90 degrees
}

// Adds nothing of its own; it gives these tests the reports() and report() used below to compare
// the engine's messages.
class ExtremesAndHull : public EngineMessages {};

TEST_F(ExtremesAndHull, ExtremesOfValidPointsShowNoBox) {
  const std::vector<pnt_2d> diamond{{5, 0}, {10, 5}, {5, 10}, {0, 5}, {5, 5}};
  int32_t xmax, ymax, xmin, ymin;
  pnt_2d out[4];
  // The second argument is the index of the last point, not the count: 4 stands for five points.
  // The indices come back as xmax, ymax, xmin, ymin, whereas the points in out run
  // counter-clockwise from the lowest: ymin, xmax, ymax, xmin.
  EXPECT_EQ(kv_extremepnts(diamond.data(), 4, &xmax, &ymax, &xmin, &ymin, out), 0);
  EXPECT_EQ(std::vector<int32_t>({xmax, ymax, xmin, ymin}), std::vector<int32_t>({1, 2, 3, 0}));
  EXPECT_EQ(pointsOf({out[0], out[1], out[2], out[3]}),
            (std::vector<Point>{{5, 0}, {10, 5}, {5, 10}, {0, 5}}));

  // Extremes that coincide are no error: a rectangle and three points.
  EXPECT_EQ(kv_extremepnts(kSquare.data(), 3, &xmax, &ymax, &xmin, &ymin, out), 42);
  const pnt_2d triangle[] = {{0, 0}, {10, 0}, {5, 5}};
  EXPECT_EQ(kv_extremepnts(triangle, 2, &xmax, &ymax, &xmin, &ymin, out), 42);
  EXPECT_EQ(reports(), Reports{});

  // The code 42 is shared with the coinciding extremes above. Only the BADPNTS report marks this
  // last index of -1 as an error.
  EXPECT_EQ(kv_extremepnts(triangle, -1, &xmax, &ymax, &xmin, &ymin, out), 42);
  EXPECT_EQ(reports(), Reports{report("BADPNTS", "kv_extremepnts", 42)});
}

// Takes the points by value because kv_convexhull reorders them in place. The whole array is
// returned, with the hull in the first hullCount places and the remaining points behind it.
std::vector<Point> hullOf(std::vector<pnt_2d> points, int32_t* hullCount) {
  const auto count = static_cast<int32_t>(points.size());
  EXPECT_EQ(kv_convexhull(points.data(), &count, hullCount), 0);
  return pointsOf(points);
}

TEST_F(ExtremesAndHull, HullComesFirstCounterClockwise) {
  int32_t hull = -1;
  std::vector<Point> ordered = hullOf({{5, 5}, {10, 10}, {0, 10}, {10, 0}, {0, 0}}, &hull);
  EXPECT_EQ(hull, 4);
  EXPECT_EQ(ordered, (std::vector<Point>{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}}));

  // The quadrilateral of the extremes sets its inner points aside; points on
  // the hull's edges are taken in order.
  ordered = hullOf({{3, 3}, {5, 0}, {10, 5}, {5, 10}, {0, 5}, {7.5, 7.5}, {5, 6}}, &hull);
  // (7.5,7.5) lies exactly on the edge from (10,5) to (5,10), where x + y = 15, and so belongs to
  // the hull. (3,3) has x + y = 6, just inside the edge x + y = 5, and is put behind the hull with
  // (5,6).
  EXPECT_EQ(hull, 5);
  EXPECT_EQ(ordered,
            (std::vector<Point>{{5, 0}, {10, 5}, {7.5, 7.5}, {5, 10}, {0, 5}, {3, 3}, {5, 6}}));

  // An inner point that no filter set aside stays off the hull.
  ordered = hullOf({{0, 0}, {10, 0}, {5, 10}, {5, 3}}, &hull);
  EXPECT_EQ(hull, 3);
  EXPECT_EQ(ordered, (std::vector<Point>{{0, 0}, {10, 0}, {5, 10}, {5, 3}}));

  // Two points are both hull points and keep their order, although (1,1) is the lower one.
  ordered = hullOf({{3, 3}, {1, 1}}, &hull);
  EXPECT_EQ(hull, 2);
  EXPECT_EQ(ordered, (std::vector<Point>{{3, 3}, {1, 1}}));
  EXPECT_EQ(reports(), Reports{});
}

// A coordinate that is no finite number, anywhere among three or more
// points, is refused: the points stay as they were and nothing is written
// past them.
TEST_F(ExtremesAndHull, HullRefusesCoordinatesThatAreNotFinite) {
  const std::vector<pnt_2d> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {2, 2}};
  // Three bad values, at each of the 3 + 5 positions, in x or in y, make 48 calls.
  for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL})
    for (const std::size_t n : {3, 5})
      for (std::size_t at = 0; at < n; ++at)
        for (const bool inX : {true, false}) {
          SCOPED_TRACE(testing::Message() << bad << " in point " << at << " of " << n);
          // Holds exactly n points, so there is no spare element behind them that could absorb a
          // stray write.
          std::vector<pnt_2d> points(square.begin(), square.begin() + static_cast<long>(n));
          (inX ? points[at].x : points[at].y) = bad;
          // Compared byte by byte below, because a NaN is unequal even to itself and == on the
          // coordinates would fail for unchanged points.
          const std::vector<pnt_2d> before = points;
          const auto count = static_cast<int32_t>(n);
          int32_t hull = -1;
          EXPECT_EQ(kv_convexhull(points.data(), &count, &hull), 42);
          // The hull count is written even when the points are refused: it started at -1.
          EXPECT_EQ(hull, 0);
          EXPECT_EQ(std::memcmp(points.data(), before.data(), n * sizeof(pnt_2d)), 0);
          // Exactly one report is expected in each pass, so reports() has to return only what
          // arrived since it was last called.
          EXPECT_EQ(reports(), Reports{report("BADPNTS", "kv_convexhull", 42)});
        }
}

// Frees the triangles before the list, as each is reachable only through its list item: deleting
// the head item hands back its data, and the loop ends when no head is left.
struct TrianglePurge {
  void operator()(list_hdr* list) const {
    while (list->head)
      kv_purge_triag_2d(static_cast<triag_2d*>(ll_delete_list_item(list, LL_HEAD, LL_HEAD)));
    ll_purge_list(list);
  }
};
// A list of triangles, which the caller frees one by one.
using TriangleList = std::unique_ptr<list_hdr, TrianglePurge>;

// Empties the list but keeps it usable, so that the next area and count cover one polygon alone.
void clear(list_hdr* triangles) {
  while (triangles->head)
    kv_purge_triag_2d(static_cast<triag_2d*>(ll_delete_list_item(triangles, LL_HEAD, LL_HEAD)));
}

// Sums the areas and checks that every triangle runs counter-clockwise. The cross product of two
// edges from p1 is twice the signed area: for (10,0), (10,5), (5,5) it is 0 * 5 - 5 * (-5) = 25,
// an area of 12.5.
double areaOf(const list_hdr* triangles) {
  double area = 0;
  vorn::forEachItem(triangles, [&](const list_item& item) {
    EXPECT_EQ(item.datatype, LL_TRIAG_2D);
    const auto* t = static_cast<const triag_2d*>(item.data);
    const double twice =
        (t->p2.x - t->p1.x) * (t->p3.y - t->p1.y) - (t->p2.y - t->p1.y) * (t->p3.x - t->p1.x);
    EXPECT_GT(twice, 0) << "counter-clockwise";
    area += twice / 2;
  });
  return area;
}

// The limit on the length of a diagonal is set far above any in these polygons, so it plays no
// part in the result.
int32_t decompose(std::vector<pnt_2d> polygon, list_hdr* out) {
  return kv_decomposepoly(polygon.data(), static_cast<int32_t>(polygon.size()), 999999999999.0,
                          out);
}

TEST(PolygonOperations, Triangulation) {
  const TriangleList triangles(ll_create_list());
  // A polygon of n vertices gives n - 2 triangles: 2 for the square, 4 for the L.
  EXPECT_EQ(decompose(kSquare, triangles.get()), 2);
  EXPECT_DOUBLE_EQ(areaOf(triangles.get()), 100);
  clear(triangles.get());

  EXPECT_EQ(decompose(kLShape, triangles.get()), 4);
  EXPECT_DOUBLE_EQ(areaOf(triangles.get()), 75);
  clear(triangles.get());

  EXPECT_EQ(decompose({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, triangles.get()), -2);
  EXPECT_EQ(decompose({{0, 0}, {1, 1}}, triangles.get()), 0);
  EXPECT_EQ(decompose({{0, 0}}, triangles.get()), -1);
  EXPECT_EQ(decompose(kSquare, nullptr), -40);
  // No diagonal is shorter than a tiny limit.
  std::vector<pnt_2d> square = kSquare;
  // The square's diagonals are about 14.1 long, above the limit of 1, so no ear can be cut and the
  // list stays empty.
  EXPECT_EQ(kv_decomposepoly(square.data(), 4, 1.0, triangles.get()), -2);
  EXPECT_EQ(triangles->count, 0);

  // The first cut takes the ear of the shortest diagonal, the earlier of two
  // as short: (10,5), whose diagonal (10,0)-(5,5) ties with that of (5,10).
  std::vector<pnt_2d> l = kLShape;
  // Both diagonals measure about 7.07. The assertion is fatal because the head item is read next.
  ASSERT_EQ(kv_decomposepoly(l.data(), 6, 999999999999.0, triangles.get()), 4);
  const auto* first = static_cast<const triag_2d*>(triangles->head->data);
  EXPECT_EQ(pointsOf({first->p1, first->p2, first->p3}),
            (std::vector<Point>{{10, 0}, {10, 5}, {5, 5}}));
  clear(triangles.get());

  // The list form leaves out a closing vertex and reads any point kind.
  std::vector<pnt_2d> closedL = kLShape;
  closedL.push_back(kLShape.front());
  const VertexList list = vertexList(closedL, LL_PNT_3D);
  EXPECT_EQ(kv_decomposepolyl(list.get(), 999999999999.0, triangles.get()), 4);
  EXPECT_DOUBLE_EQ(areaOf(triangles.get()), 75);
  // Without its closing vertex this list has only two vertices, for which the list form returns
  // -40 where the array form returned 0.
  const VertexList two = vertexList({{0, 0}, {1, 0}, {0, 0}});
  EXPECT_EQ(kv_decomposepolyl(two.get(), 999999999999.0, triangles.get()), -40);
  EXPECT_EQ(kv_decomposepolyl(nullptr, 999999999999.0, triangles.get()), -40);
}

TEST(PolygonOperations, ChamferOfTwoSegments) {
  const line_2d first{{0, 0}, {10, 0}}, second{{10, 0}, {10, 10}};
  pnt_2d out[4];
  int32_t count = -1;
  // The corner (10,0) is cut back by 2 along the first segment, to (8,0), and by 3 along the
  // second, to (10,3).
  EXPECT_EQ(kv_chamfer_two_lines(&first, &second, out, 2, 3, &count), 0);
  ASSERT_EQ(count, 4);
  EXPECT_EQ(pointsOf({out[0], out[1], out[2], out[3]}),
            (std::vector<Point>{{0, 0}, {8, 0}, {10, 3}, {10, 10}}));
  // A cut as long as the segment uses it up: the cut point falls on its far end and is written
  // once, leaving three points. The result is 2 for the first segment used up, 1 for the second
  // and 3 for both; a cut of 12 on a length of 10 counts as used up too.
  EXPECT_EQ(kv_chamfer_two_lines(&first, &second, out, 10, 3, &count), 2);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(pointsOf({out[0], out[1], out[2]}), (std::vector<Point>{{0, 0}, {10, 3}, {10, 10}}));
  EXPECT_EQ(kv_chamfer_two_lines(&first, &second, out, 2, 10, &count), 1);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(kv_chamfer_two_lines(&first, &second, out, 10, 12, &count), 3);
  EXPECT_EQ(count, 2);

  // Segments that do not share the corner meet where they cross.
  const line_2d crossing{{12, -2}, {12, 10}}, overshoot{{0, 0}, {14, 0}};
  // The lines cross at (12,0), and both cuts are measured from there, not from the segments' ends:
  // 2 back gives (10,0), 2 up gives (12,2).
  EXPECT_EQ(kv_chamfer_two_lines(&overshoot, &crossing, out, 2, 2, &count), 0);
  EXPECT_EQ(pointsOf({out[1], out[2]}), (std::vector<Point>{{10, 0}, {12, 2}}));
  const line_2d apart{{20, 0}, {20, 10}};
  // The lines would meet at (20,0), beyond the first segment's end at (10,0), so nothing is
  // written.
  EXPECT_EQ(kv_chamfer_two_lines(&first, &apart, out, 2, 2, &count), 4);
  EXPECT_EQ(count, 0);
}

TEST(PolygonOperations, ChamferOfPolylines) {
  const VertexList open = vertexList({{0, 0}, {10, 0}, {10, 10}});
  const VertexList out = vertexList({});
  // An open polyline keeps its two end vertices and loses only the corner between them, which
  // becomes two vertices.
  EXPECT_EQ(kv_chamferpolygon(2, 3, open.get(), out.get()), 0);
  EXPECT_EQ(verticesOf(out.get()),
            (std::vector<Vertex>{{0, 0, 0}, {1, 8, 0}, {2, 10, 3}, {3, 10, 10}}));
  kv_clear_polygon(out.get());

  // A closed square becomes a closed octagon that ends where it began.
  const VertexList closed = vertexList({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  // Four corners give eight vertices and a closing one. The corner at (0,0), where the list starts
  // and ends, is cut last, so the result begins on the first side, at (8,0).
  EXPECT_EQ(kv_chamferpolygon(2, 2, closed.get(), out.get()), 0);
  EXPECT_EQ(xyOf(verticesOf(out.get())),
            (std::vector<Point>{
                {8, 0}, {10, 2}, {10, 8}, {8, 10}, {2, 10}, {0, 8}, {0, 2}, {2, 0}, {8, 0}}));
  kv_clear_polygon(out.get());

  const VertexList two = vertexList({{0, 0}, {5, 5}});
  // Two vertices have no corner between them and are copied as they are.
  EXPECT_EQ(kv_chamferpolygon(2, 2, two.get(), out.get()), 0);
  EXPECT_EQ(xyOf(verticesOf(out.get())), (std::vector<Point>{{0, 0}, {5, 5}}));
  const VertexList empty = vertexList({});
  EXPECT_EQ(kv_chamferpolygon(2, 2, empty.get(), out.get()), 1);
  EXPECT_EQ(kv_chamferpolygon(2, 2, nullptr, out.get()), 2);

  // The polyline form keeps the list's kind; a 3D list keeps its last z.
  const pnt_3d corner[] = {{0, 0, 4}, {10, 0, 4}, {10, 10, 4}};
  list_hdr* solid = kv_pnt3d_array_to_list(corner, 3, LL_PNT_3D);
  // Returns a new list and leaves the source as it was, so both are freed by hand below.
  list_hdr* chamfered = kv_chamfer_polyline(2, 3, solid);
  ASSERT_NE(chamfered, nullptr);
  EXPECT_EQ(ll_get_datatype(chamfered), LL_PNT_3D);
  EXPECT_EQ(pointsOf(chamfered), (std::vector<Point>{{0, 0}, {8, 0}, {10, 3}, {10, 10}}));
  EXPECT_EQ(static_cast<const pnt_3d*>(chamfered->tail->data)->z, 4);
  EXPECT_EQ(pointsOf(solid), (std::vector<Point>{{0, 0}, {10, 0}, {10, 10}}));
  kv_purge_polygon(chamfered);
  kv_purge_polygon(solid);
  // The list of two vertices that kv_chamferpolygon copied yields no list here.
  EXPECT_EQ(kv_chamfer_polyline(2, 2, two.get()), nullptr);
}

}  // namespace
