/*
 * Checks how two polygons, or a segment and a polyline, lie to each other, and whether a polygon
 * crosses itself. The relation tests run tables of cases, building fresh lists for each and
 * tracing failures by the case's name. Points that a call finds are read back rounded, from a list
 * that grows over several calls, or from a table of vertex records that the test has to free.
 */
#include "kernel/kvpolygon.h"
#include "kernel/polygons/tests/polygon_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const std::vector<pnt_2d> kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

// The value check sums up the relation of the first polygon to the second: 1 the same, 3 the first
// within the second, 2 apart, 0 anything else. The other three are the expected answers of the
// single questions.
struct Relation {
  const char* name;
  std::vector<pnt_2d> first, second;
  int32_t check, same, inside, outside;
};

TEST(PolygonRelations, OfTwoPolygons) {
  // The roles are not symmetric: a small square within a large one gives 3, but the large one
  // round the small gives 0. Contact along a border does not count as overlap, so polygons sharing
  // a side or a corner are still outside each other. Equal polygons count as inside each other as
  // well.
  const std::vector<Relation> relations{
      {"copy", kSquare, kSquare, 1, 1, 1, 0},
      {"from another vertex, the other way round",
       kSquare,
       {{10, 10}, {10, 0}, {0, 0}, {0, 10}},
       1,
       1,
       1,
       0},
      {"with a vertex on a side",
       kSquare,
       {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}},
       1,
       1,
       1,
       0},
      {"small within large", {{2, 2}, {4, 2}, {4, 4}, {2, 4}}, kSquare, 3, 0, 1, 0},
      {"large round small", kSquare, {{2, 2}, {4, 2}, {4, 4}, {2, 4}}, 0, 0, 0, 0},
      {"within, touching a side", {{0, 2}, {4, 2}, {4, 4}, {0, 4}}, kSquare, 3, 0, 1, 0},
      {"apart", kSquare, {{20, 0}, {30, 0}, {30, 10}}, 2, 0, 0, 1},
      {"sharing a side", kSquare, {{10, 0}, {20, 0}, {20, 10}, {10, 10}}, 2, 0, 0, 1},
      {"touching at a corner", kSquare, {{10, 10}, {20, 10}, {20, 20}}, 2, 0, 0, 1},
      {"overlapping", kSquare, {{5, 5}, {15, 5}, {15, 15}, {5, 15}}, 0, 0, 0, 0},
      // Laid across each other, no vertex of either inside the other.
      {"crossing rectangles",
       {{-5, 3}, {15, 3}, {15, 7}, {-5, 7}},
       {{3, -5}, {7, -5}, {7, 15}, {3, 15}},
       0,
       0,
       0,
       0},
      // Every vertex of the square lies on the diamond, which holds it.
      {"square in a diamond", kSquare, {{5, -5}, {15, 5}, {5, 15}, {-5, 5}}, 3, 0, 1, 0},
  };
  for (const Relation& r : relations) {
    SCOPED_TRACE(r.name);
    const VertexList first = vertexList(r.first), second = vertexList(r.second);
    EXPECT_EQ(kv_check_poly(first.get(), second.get()), r.check);
    EXPECT_EQ(kv_same_poly(first.get(), second.get()), r.same);
    EXPECT_EQ(kv_inside_poly(first.get(), second.get()), r.inside);
    EXPECT_EQ(kv_outside_poly(first.get(), second.get()), r.outside);
  }
  const VertexList square = vertexList(kSquare);
  // Only kv_check_poly has a code of its own for a missing polygon; kv_same_poly answers 0, as it
  // does for polygons that differ.
  EXPECT_EQ(kv_check_poly(square.get(), nullptr), -1);
  EXPECT_EQ(kv_same_poly(nullptr, square.get()), 0);
}

TEST(PolygonRelations, EdgesThatCross) {
  const VertexList square = vertexList(kSquare);
  const VertexList crossing = vertexList({{5, 5}, {15, 5}, {15, 15}});
  const VertexList apart = vertexList({{20, 0}, {30, 0}, {30, 10}});
  // Crosses the square only on its own closing edge, from (20,8) to (5,8).
  const VertexList closingEdge = vertexList({{5, 8}, {20, 12}, {20, 8}});
  // Lies along the square's bottom side: edges of one direction never meet.
  const VertexList alongSide = vertexList({{2, 0}, {8, 0}});
  // The edge from (5,5) to (15,5) cuts the right side of the square at (10,5).
  EXPECT_EQ(kv_intersect_poly(square.get(), crossing.get()), 1);
  EXPECT_EQ(kv_intersect_poly(square.get(), apart.get()), 0);
  EXPECT_EQ(kv_intersect_poly(square.get(), closingEdge.get()), 1);
  // The square's upright sides, at x = 0 and x = 10, lie beyond the ends of this segment, which
  // runs from 2 to 8, so they cannot meet it either.
  EXPECT_EQ(kv_intersect_poly(square.get(), alongSide.get()), 0);
  EXPECT_EQ(kv_intersect_poly(square.get(), nullptr), 0);
}

TEST(PolygonRelations, SelfIntersection) {
  struct Case {
    const char* name;
    std::vector<pnt_2d> polygon;
    int32_t flag, expected;
  };
  // The flag set to 1 accepts a last vertex that repeats the first; with 0 the same closed square
  // counts as touching itself. Contact is enough for a hit: in the case touching itself, (5,0)
  // lies on the first side without crossing it. Three points on one line count too, as their edges
  // run back over each other.
  const std::vector<Case> cases{
      {"bow-tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, 0, 1},
      {"square", kSquare, 0, 0},
      {"closed square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 0, 1},
      {"closed square allowed", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 1, 0},
      {"three collinear", {{0, 0}, {5, 5}, {10, 10}}, 0, 1},
      {"three collinear, level", {{0, 3}, {10, 3}, {5, 3}}, 0, 1},
      {"triangle", {{0, 0}, {10, 0}, {5, 5}}, 0, 0},
      {"crossing its closing edge", {{0, 0}, {10, 0}, {0, 10}, {10, 10}}, 0, 1},
      {"touching itself", {{0, 0}, {10, 0}, {10, 10}, {5, 0.0}, {0, 10}}, 0, 1},
      {"two points", {{0, 0}, {10, 0}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const VertexList list = vertexList(c.polygon);
    // Put at the tail on purpose, so that finding it at the head afterwards shows that the call
    // moved it. That is checked only for polygons without a hit.
    list->current = list->tail;
    EXPECT_EQ(kv_self_intersecting_polygon(list.get(), c.flag), c.expected);
    if (c.expected == 0) {
      EXPECT_EQ(list->current, list->head);
    }
  }
  // A missing polygon gives 0, the same answer as one that does not cross itself.
  EXPECT_EQ(kv_self_intersecting_polygon(nullptr, 0), 0);
}

TEST(PolygonRelations, SegmentAgainstVertexList) {
  // A polyline: the edge from the last vertex back to the first is not one.
  const VertexList polyline = vertexList({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const VertexList out = vertexList({{99, 99}});
  int32_t count = -1;

  const line_2d across{{5, -5}, {5, 15}};
  // The segment cuts the bottom side at (5,0) and the top side at (5,10). Both are appended behind
  // the (99,99) already in the list and numbered from 0, and count covers this call alone.
  EXPECT_EQ(kv_intlnpoly_2d(&across, polyline.get(), &count, out.get()), 1);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(verticesOf(out.get()), (std::vector<Vertex>{{0, 99, 99}, {0, 5, 0}, {1, 5, 10}}));

  // (10,0) is the end of one edge and the start of the next: one point.
  const line_2d throughCorner{{5, -5}, {15, 5}};
  EXPECT_EQ(kv_intlnpoly_2d(&throughCorner, polyline.get(), &count, out.get()), 1);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(verticesOf(out.get()).back(), (Vertex{0, 10, 0}));

  // Meets the outline only at (0,5), on the line from (0,10) back to (0,0), which a polyline does
  // not have.
  const line_2d acrossClosingEdge{{-5, 5}, {5, 5}};
  EXPECT_EQ(kv_intlnpoly_2d(&acrossClosingEdge, polyline.get(), &count, out.get()), 0);
  EXPECT_EQ(count, 0);
  // The first vertex, two points from the first call, one from the second and none from the third.
  EXPECT_EQ(out->count, 4);
}

TEST(PolygonRelations, CommonRegionOfConvexPolygons) {
  std::vector<poly_2d> clipRecords{{0, 0, 0}, {1, 10, 0}, {2, 10, 10}, {3, 0, 10}};
  // kv_int_poly2d takes tables of pointers. These point into clipRecords, which must not grow or
  // go away while they are in use.
  std::vector<poly_2d*> clip;
  for (poly_2d& v : clipRecords) clip.push_back(&v);
  // Clips a subject against the square and returns the result code with the vertices found. The
  // subject is taken by value, so the pointers to its records hold until the call is over.
  const auto region = [&](std::vector<poly_2d> subjectRecords, int32_t* count) {
    std::vector<poly_2d*> subject;
    for (poly_2d& v : subjectRecords) subject.push_back(&v);
    // Room for the vertices of both polygons together, the most that the common region of two
    // convex polygons can have.
    std::vector<poly_2d*> out(subjectRecords.size() + clip.size(), nullptr);
    const int32_t result = kv_int_poly2d(clip.data(), 4, subject.data(),
                                         static_cast<int32_t>(subject.size()), out.data(), count);
    std::vector<Vertex> vertices;
    for (int32_t i = 0; i < *count; ++i) {
      vertices.push_back({out[i]->seqnr, rounded(out[i]->x), rounded(out[i]->y)});
      // The records in the output table belong to the caller, so each is freed once its values
      // have been copied.
      kv_purge_poly_2d(out[i]);
    }
    return std::pair{result, vertices};
  };

  int32_t count = -1;
  const auto [overlap, common] = region({{0, 5, 5}, {1, 15, 5}, {2, 15, 15}, {3, 5, 15}}, &count);
  EXPECT_EQ(overlap, 1);
  EXPECT_EQ(common, (std::vector<Vertex>{{0, 5, 5}, {1, 10, 5}, {2, 10, 10}, {3, 5, 10}}));

  const auto [apart, none] = region({{0, 20, 0}, {1, 30, 0}, {2, 30, 10}}, &count);
  EXPECT_EQ(apart, 0);
  EXPECT_EQ(count, 0);

  // A subject of 48 vertices, more than a table of 20 would hold: a circle of
  // radius 6 about the square's centre, whose sides cut it twice each. Of its
  // vertices (every 7.5 degrees) those at 37.5, 45 and 52.5 degrees of each
  // quadrant lie within the square.
  std::vector<poly_2d> circle;
  for (int32_t i = 0; i < 48; ++i)
    circle.push_back({i, 5 + 6 * std::cos(i * M_PI / 24), 5 + 6 * std::sin(i * M_PI / 24)});
  const auto [clipped, inside] = region(circle, &count);
  EXPECT_EQ(clipped, 1);
  // Three vertices of the circle per quadrant make 12, and two cuts on each of the four sides make
  // 8, together 20.
  EXPECT_EQ(inside.size(), 4u * 3u + 4u * 2u);
  // The values were rounded in region, so a cut that misses a side by a tiny remainder still
  // passes the exact limits 0 and 10.
  for (const Vertex& v : inside) {
    EXPECT_GE(v.x, 0);
    EXPECT_LE(v.x, 10);
    EXPECT_GE(v.y, 0);
    EXPECT_LE(v.y, 10);
  }

  count = 7;
  poly_2d* out[4];
  // Called directly and not through region, because a polygon without vertices leaves count as it
  // was, and region would then read seven results that were not made.
  EXPECT_EQ(kv_int_poly2d(clip.data(), 0, clip.data(), 4, out, &count), 0);
  EXPECT_EQ(count, 7);
}

}  // namespace
