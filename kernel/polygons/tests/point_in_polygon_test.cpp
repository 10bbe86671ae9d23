/*
 * Checks the point-in-polygon functions on small outlines whose answers can be worked out by hand.
 * The first tests run tables of points through expectCases, which asks the array form and the list
 * forms about the same polygon, so that their different answers on the boundary stand side by
 * side. The later ones cover what a table can't show: the start index kept between calls, matching
 * points, and whole point sets filtered into an output list.
 */
#include "kernel/kvpolygon.h"
#include "kernel/polygons/tests/polygon_fixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::vector<pnt_2d> kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// The order of the vertices matters: (15,5) and (15,10) share the largest x at places 3 and 4, and
// the start index test expects 4.
const std::vector<pnt_2d> kLShape{{0, 0}, {10, 0}, {10, 5}, {15, 5}, {15, 10}, {0, 10}};
const std::vector<pnt_2d> kUShape{{0, 0}, {6, 0}, {6, 6}, {4, 6}, {4, 3}, {2, 3}, {2, 6}, {0, 6}};

// Passes a start of 0 on each call, so no index found for one polygon is carried over to the next.
int32_t inPolygon(const std::vector<pnt_2d>& polygon, pnt_2d point) {
  const auto count = static_cast<int32_t>(polygon.size());
  int32_t start = 0;
  return kv_inpolygon(&point, polygon.data(), &count, &start);
}

// The three answers part only for points on the boundary: on the square, (10,5) gives 1, 0, 1 and
// (0,5) gives 0, 0, 1.
struct Case {
  pnt_2d point;
  int32_t crossing;  // kv_inpolygon
  int32_t strictly;  // kv_inpolygonl
  int32_t within;    // kv_inonpolygonl
};

// Needs at least one vertex, as the first is repeated to close the array. The closed array must
// give the same crossing answer as the open one; the list holds the open polygon only.
void expectCases(const std::vector<pnt_2d>& polygon, const std::vector<Case>& cases) {
  std::vector<pnt_2d> closed = polygon;
  closed.push_back(polygon.front());
  const VertexList list = vertexList(polygon);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "point " << pointOf(c.point));
    EXPECT_EQ(inPolygon(polygon, c.point), c.crossing);
    EXPECT_EQ(inPolygon(closed, c.point), c.crossing) << "closed array";
    EXPECT_EQ(kv_inpolygonl(&c.point, list.get()), c.strictly);
    EXPECT_EQ(kv_inonpolygonl(&c.point, list.get()), c.within);
  }
}

TEST(PointInPolygon, Square) {
  // A point on the boundary counts by the edges the ray meets at or right of
  // it: the left side is outside, the right side inside.
  expectCases(kSquare, {{{5, 5}, 1, 1, 1},
                        {{15, 5}, 0, 0, 0},
                        {{-5, 5}, 0, 0, 0},
                        {{-5, 0}, 0, 0, 0},
                        {{0, 5}, 0, 0, 1},
                        {{10, 5}, 1, 0, 1},
                        {{5, 0}, 0, 0, 1},
                        {{10, 10}, 0, 0, 1}});
}

// From (-1,5) the ray crosses the L's left side and then the run at y 5, two crossings, so
// outside; from (5,5) it meets the run alone, so inside.
TEST(PointInPolygon, RunsOnTheRay) {
  // The L's edge from (10,5) to (15,5) lies on the ray and is passed from
  // below to above; the U's notch bottom is left and re-entered on one side.
  expectCases(kLShape, {{{5, 5}, 1, 1, 1},
                        {{-1, 5}, 0, 0, 0},
                        {{12, 7}, 1, 1, 1},
                        {{12, 3}, 0, 0, 0},
                        {{20, 5}, 0, 0, 0}});
  // The notch bottom adds no crossing, since both its neighbours go up: from (1,3) only the right
  // side counts, from (-1,3) the left and right sides make two.
  expectCases(kUShape, {{{1, 3}, 1, 1, 1},
                        {{5, 3}, 1, 1, 1},
                        {{3, 4}, 0, 0, 0},
                        {{3, 2}, 1, 1, 1},
                        {{-1, 3}, 0, 0, 0},
                        {{3, 6}, 0, 0, 0}});
  // A vertex on the ray that the boundary passes through counts once.
  expectCases({{0, 0}, {10, 5}, {0, 10}, {-10, 5}}, {{{0, 5}, 1, 1, 1}, {{-12, 5}, 0, 0, 0}});
}

TEST(PointInPolygon, StartIndexIsFoundOnceAndReused) {
  const auto count = static_cast<int32_t>(kLShape.size());
  int32_t start = 0;
  const pnt_2d inside{5, 5}, outside{-1, 5};
  EXPECT_EQ(kv_inpolygon(&inside, kLShape.data(), &count, &start), 1);
  EXPECT_EQ(start, 4);  // (15,10): of the two at the largest x the later one
  EXPECT_EQ(kv_inpolygon(&outside, kLShape.data(), &count, &start), 0);
  EXPECT_EQ(kv_inpolygon(&inside, kLShape.data(), &count, &start), 1);
  EXPECT_EQ(start, 4);

  // Fewer than three vertices enclose nothing, even with start still at 4 from the L. The pair
  // below gives 0 although (5,5) lies on the segment between its points.
  const int32_t two = 2;
  EXPECT_EQ(kv_inpolygon(&inside, kSquare.data(), &two, &start), 0);
  const VertexList pair = vertexList({{0, 0}, {10, 10}});
  EXPECT_EQ(kv_inonpolygonl(&inside, pair.get()), 0);
  EXPECT_EQ(kv_inonpolygonl(&inside, nullptr), 0);
}

TEST(PointInPolygon, BoundaryAndMatches) {
  const VertexList square = vertexList(kSquare);
  // (0,5) lies on the edge from the last vertex back to the first, which the list doesn't spell
  // out.
  const pnt_2d onClosingEdge{0, 5}, onEdge{5, 10}, inside{5, 5};
  EXPECT_EQ(kv_onpolygonl(&onClosingEdge, square.get()), 1);
  EXPECT_EQ(kv_onpolygonl(&onEdge, square.get()), 1);
  EXPECT_EQ(kv_onpolygonl(&inside, square.get()), 0);
  EXPECT_EQ(kv_onpolygonl(&inside, nullptr), 0);

  // The result is a count of matches, not a position: both exact copies and the point 1e-8 away
  // make 3.
  const VertexList points = vertexList({{1, 1}, {2, 2}, {1, 1.00000001}, {1, 1}});
  const pnt_2d p{1, 1}, q{3, 3};
  EXPECT_EQ(kv_match_point(&p, points.get()), 3);
  EXPECT_EQ(kv_match_point(&q, points.get()), 0);
}

TEST(PointInPolygon, PointSetsKeepSequenceNumbers) {
  const VertexList square = vertexList(kSquare);
  // Numbered 0 to 4 by position: inside, on the boundary, outside, inside, corner.
  const VertexList points = vertexList({{5, 5}, {0, 5}, {20, 5}, {1, 9}, {10, 10}});
  // Starts with one vertex to show that the calls append: 1 + 2 + 2 + 4 gives the nine checked
  // below, while count holds the finds of the latest call alone.
  const VertexList out = vertexList({{99, 99}});
  int32_t count = -1;

  EXPECT_EQ(kv_pnts_inpolyl(points.get(), square.get(), &count, out.get()), 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(kv_pnts_onpolyl(points.get(), square.get(), &count, out.get()), 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(kv_pnts_inonpolyl(points.get(), square.get(), &count, out.get()), 1);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(verticesOf(out.get()), (std::vector<Vertex>{{0, 99, 99},
                                                        {0, 5, 5},
                                                        {3, 1, 9},
                                                        {1, 0, 5},
                                                        {4, 10, 10},
                                                        {0, 5, 5},
                                                        {1, 0, 5},
                                                        {3, 1, 9},
                                                        {4, 10, 10}}));

  // Counting alone, and nothing found.
  EXPECT_EQ(kv_pnts_inonpolyl(points.get(), square.get(), &count, nullptr), 1);
  EXPECT_EQ(count, 4);
  const VertexList far = vertexList({{50, 50}});
  // With nothing found the return value is 0 and count is reset from 4 to 0.
  EXPECT_EQ(kv_pnts_inpolyl(far.get(), square.get(), &count, out.get()), 0);
  EXPECT_EQ(count, 0);
  const VertexList line = vertexList({{0, 0}, {10, 0}});
  EXPECT_EQ(kv_pnts_onpolyl(points.get(), line.get(), &count, out.get()), 0);
}

}  // namespace
