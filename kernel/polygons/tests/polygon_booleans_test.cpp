// The Boolean operations on crossing, touching and nested polygons, checked
// against an independent geometry library for area and vertices.

#include "kernel/kvclip.h"
#include "kernel/polygons/tests/polygon_fixtures.h"
#include "kernel/tests/geometry_oracle.h"
#include "kernel/support/list_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

namespace {

enum Operation { kUnion = 0, kIntersection = 1, kSubjectLessClip = 2, kClipLessSubject = 3 };

geometry_oracle::Polygons expected(const std::vector<pnt_2d>& subject,
                                   const std::vector<pnt_2d>& clip, Operation operation) {
  switch (operation) {
    case kIntersection: return geometry_oracle::intersection(subject, clip);
    case kSubjectLessClip: return geometry_oracle::difference(subject, clip);
    case kClipLessSubject: return geometry_oracle::difference(clip, subject);
    case kUnion: return geometry_oracle::unite(subject, clip);
  }
  return {};
}

// The corners of a result: its vertices without those where the outline
// runs straight on, which one library keeps and another may drop.
std::set<Point> cornersOf(const std::vector<std::vector<Point>>& outlines) {
  std::set<Point> corners;
  for (const auto& outline : outlines)
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const Point& p = outline[(i + outline.size() - 1) % outline.size()];
      const Point& v = outline[i];
      const Point& q = outline[(i + 1) % outline.size()];
      if (std::fabs((v.x - p.x) * (q.y - v.y) - (v.y - p.y) * (q.x - v.x)) > 1e-9)
        corners.insert(v);
    }
  return corners;
}

std::vector<std::vector<Point>> outlinesOf(const geometry_oracle::Polygons& polygons) {
  std::vector<std::vector<Point>> outlines;
  for (const geometry_oracle::Polygon& polygon : polygons) {
    outlines.push_back(pointsOf(polygon.outer));
    for (const geometry_oracle::Ring& hole : polygon.holes) outlines.push_back(pointsOf(hole));
  }
  return outlines;
}

double signedArea(const std::vector<Point>& outline) {
  double twice = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Point& p = outline[i];
    const Point& q = outline[(i + 1) % outline.size()];
    twice += p.x * q.y - q.x * p.y;
  }
  return twice / 2;
}

// The outlines kv_clippoly_2d gives, split by its counts.
std::vector<std::vector<Point>> boolean(const std::vector<pnt_2d>& subject,
                                        const std::vector<pnt_2d>& clip, int32_t operation,
                                        int32_t* result) {
  const VertexList a = vertexList(subject), b = vertexList(clip), out = vertexList({});
  int32_t counts[16] = {};
  *result = kv_clippoly_2d(a.get(), b.get(), operation, out.get(), counts);
  const std::vector<Vertex> vertices = verticesOf(out.get());
  std::vector<std::vector<Point>> outlines;
  std::size_t at = 0;
  for (int32_t k = 0; k < *result; ++k) {
    std::vector<Point> outline;
    for (int32_t i = 0; i < counts[k]; ++i, ++at) {
      EXPECT_EQ(vertices[at].seqnr, static_cast<int32_t>(at));
      outline.push_back({vertices[at].x, vertices[at].y});
    }
    outlines.push_back(outline);
  }
  EXPECT_EQ(at, vertices.size());
  return outlines;
}

struct Pair {
  const char* name;
  std::vector<pnt_2d> subject, clip;
};

const std::vector<pnt_2d> kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

const std::vector<Pair> kPairs{
    {"crossing squares", kSquare, {{5, 5}, {15, 5}, {15, 15}, {5, 15}}},
    {"crossing rectangles",
     {{-5, 3}, {15, 3}, {15, 7}, {-5, 7}},
     {{3, -5}, {7, -5}, {7, 15}, {3, 15}}},
    {"crossing, clockwise clip", kSquare, {{5, 15}, {15, 15}, {15, 5}, {5, 5}}},
    {"triangle across an L",
     {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}},
     {{2, 2}, {14, 8}, {8, 14}}},
    {"sharing a side", kSquare, {{10, 0}, {20, 0}, {20, 10}, {10, 10}}},
    {"sharing part of a side", kSquare, {{10, 4}, {20, 4}, {20, 14}, {10, 14}}},
    {"touching at a corner", kSquare, {{10, 10}, {20, 10}, {20, 20}, {10, 20}}},
    {"overlapping along a side", kSquare, {{4, 0}, {14, 0}, {14, 6}, {4, 6}}},
    {"clip within subject", kSquare, {{2, 2}, {6, 2}, {6, 6}, {2, 6}}},
    {"subject within clip", {{2, 2}, {6, 2}, {6, 6}, {2, 6}}, kSquare},
    {"within, touching a side", kSquare, {{0, 2}, {6, 2}, {6, 6}, {0, 6}}},
    {"apart", kSquare, {{20, 0}, {30, 0}, {25, 8}}},
};

TEST(PolygonBooleans, AgreeWithAnIndependentLibrary) {
  for (const Pair& pair : kPairs)
    for (const Operation operation : {kIntersection, kSubjectLessClip, kClipLessSubject, kUnion}) {
      SCOPED_TRACE(testing::Message() << pair.name << ", operation " << operation);
      int32_t result = -9;
      const auto outlines = boolean(pair.subject, pair.clip, operation, &result);
      const geometry_oracle::Polygons reference = expected(pair.subject, pair.clip, operation);
      double area = 0;
      for (const auto& outline : outlines) area += signedArea(outline);
      EXPECT_NEAR(area, geometry_oracle::area(reference), 1e-9);
      EXPECT_EQ(cornersOf(outlines), cornersOf(outlinesOf(reference)));
      EXPECT_EQ(result, static_cast<int32_t>(outlines.size()));
    }
}

TEST(PolygonBooleans, OutlinesAndTheirNumbers) {
  int32_t result = -9;
  // The common square of two crossing squares, from its lowest vertex.
  EXPECT_EQ(boolean(kSquare, {{5, 5}, {15, 5}, {15, 15}, {5, 15}}, kIntersection, &result),
            (std::vector<std::vector<Point>>{{{5, 5}, {10, 5}, {10, 10}, {5, 10}}}));
  // Two squares side by side: one rectangle, the ends of the shared side on it.
  EXPECT_EQ(
      boolean(kSquare, {{10, 0}, {20, 0}, {20, 10}, {10, 10}}, kUnion, &result),
      (std::vector<std::vector<Point>>{{{0, 0}, {10, 0}, {20, 0}, {20, 10}, {10, 10}, {0, 10}}}));
  EXPECT_EQ(boolean(kSquare, {{10, 0}, {20, 0}, {20, 10}, {10, 10}}, kIntersection, &result),
            std::vector<std::vector<Point>>{});
  EXPECT_EQ(result, 0);

  // A square less a square within it: the outline and, clockwise, its hole.
  // The second polygon's vertices are numbered on from the first's.
  EXPECT_EQ(boolean(kSquare, {{2, 2}, {6, 2}, {6, 6}, {2, 6}}, kSubjectLessClip, &result),
            (std::vector<std::vector<Point>>{{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                                             {{2, 2}, {2, 6}, {6, 6}, {6, 2}}}));
  EXPECT_EQ(result, 2);

  // Any operation but 1 to 3 is the union.
  const std::vector<pnt_2d> crossing{{5, 5}, {15, 5}, {15, 15}, {5, 15}};
  int32_t unionResult = 0;
  EXPECT_EQ(boolean(kSquare, crossing, 7, &result),
            boolean(kSquare, crossing, kUnion, &unionResult));
  EXPECT_EQ(result, unionResult);
}

TEST(PolygonBooleans, InputsAndErrors) {
  const std::vector<pnt_2d> bowTie{{0, 0}, {10, 10}, {10, 0}, {0, 10}};
  const std::vector<pnt_2d> repeated{{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  const VertexList out = vertexList({});
  int32_t counts[4];

  // A self-crossing subject comes first, even when the clip crosses itself too;
  // the inputs keep their repeated vertices then.
  const VertexList subject = vertexList(repeated), crossingSubject = vertexList(bowTie);
  const VertexList crossingClip = vertexList(bowTie);
  EXPECT_EQ(kv_clippoly_2d(crossingSubject.get(), crossingClip.get(), 1, out.get(), counts), -1);
  EXPECT_EQ(kv_clippoly_2d(subject.get(), crossingClip.get(), 1, out.get(), counts), -2);
  EXPECT_EQ(subject->count, 6);
  EXPECT_EQ(out->count, 0);

  // On success the repeats are gone from the caller's list.
  const VertexList clip = vertexList({{5, 5}, {15, 5}, {15, 15}, {5, 15}});
  EXPECT_EQ(kv_clippoly_2d(subject.get(), clip.get(), 1, out.get(), counts), 1);
  EXPECT_EQ(pointsOf(subject.get()), (std::vector<Point>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  EXPECT_EQ(counts[0], 4);

  // The same wherever the crossings lie: the clip polygon's bow tie left of
  // the subject's, where a sweep along x meets it first, or polygons with
  // more edges, none of them repeated points of the other.
  const std::vector<pnt_2d> leftBowTie{{-30, 0}, {-20, 10}, {-20, 0}, {-30, 10}};
  const std::vector<pnt_2d> crossedStar{{0, 0}, {10, 0}, {10, 10}, {4, -3}, {6, -3}, {0, 10}};
  const std::vector<pnt_2d> square{{1, 1}, {9, 1}, {9, 9}, {1, 9}};
  const struct {
    std::vector<pnt_2d> subject, clip;
    int32_t result;
  } refused[] = {
      {bowTie, leftBowTie, -1},  {square, leftBowTie, -2},      {crossedStar, square, -1},
      {square, crossedStar, -2}, {crossedStar, leftBowTie, -1},
  };
  kv_clear_polygon(out.get());
  for (const auto& [subjectPoints, clipPoints, result] : refused) {
    EXPECT_EQ(kv_clippoly_2d(vertexList(subjectPoints).get(), vertexList(clipPoints).get(), 4,
                             out.get(), counts),
              result);
    EXPECT_EQ(kv_clippoly_2dl(vertexList(subjectPoints).get(), vertexList(clipPoints).get(), 4),
              nullptr);
  }
  EXPECT_EQ(out->count, 0);

  // A clip polygon's repeats go too, whether or not it shares a vertex with
  // the subject.
  for (const pnt_2d& corner : {pnt_2d{5, 5}, pnt_2d{10, 10}}) {
    const VertexList repeatingClip =
        vertexList({corner, {15, corner.y}, {15, corner.y}, {15, 15}, {corner.x, 15}, corner});
    const VertexList square10 = vertexList({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_EQ(kv_clippoly_2d(square10.get(), repeatingClip.get(), 3, out.get(), counts), 1);
    EXPECT_EQ(pointsOf(repeatingClip.get()),
              (std::vector<Point>{{corner.x, corner.y}, {15, corner.y}, {15, 15}, {corner.x, 15}}));
    EXPECT_EQ(counts[0], corner.x == 5 ? 6 : 4);
    kv_clear_polygon(out.get());
  }

  EXPECT_EQ(kv_clippoly_2d(nullptr, clip.get(), 1, out.get(), counts), 0);
  EXPECT_EQ(kv_clippoly_2d(subject.get(), clip.get(), 1, nullptr, counts), 0);
  EXPECT_EQ(kv_clippoly_2dl(subject.get(), crossingClip.get(), 1), nullptr);
  EXPECT_EQ(kv_clippoly_2dl(nullptr, clip.get(), 1), nullptr);
}

// The operations refuse exactly the polygons that cross themselves, the
// subject first, on polygons of random points on a small grid and off it:
// crossings, touching vertices and edges running along one another.
TEST(PolygonBooleans, RefuseExactlyThePolygonsThatCrossThemselves) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> onGrid(0, 4), size(4, 9);
  std::uniform_real_distribution<double> offGrid(0.0, 4.0);
  const auto polygon = [&](bool grid) {
    std::vector<pnt_2d> points;
    const int count = size(random);
    while (static_cast<int>(points.size()) < count) {
      const pnt_2d p = grid ? pnt_2d{double(onGrid(random)), double(onGrid(random))}
                            : pnt_2d{offGrid(random), offGrid(random)};
      if (std::none_of(points.begin(), points.end(),
                       [&](const pnt_2d& q) { return q.x == p.x && q.y == p.y; }))
        points.push_back(p);
    }
    return points;
  };
  const auto crosses = [](const std::vector<pnt_2d>& points) {
    return kv_self_intersecting_polygon(vertexList(points).get(), 0) != 0;
  };
  int refusedSubjects = 0, refusedClips = 0, accepted = 0;
  for (int k = 0; k < 400; ++k) {
    const std::vector<pnt_2d> subject = polygon(k % 2 == 0), clip = polygon(k % 4 < 2);
    const int32_t expected = crosses(subject) ? -1 : crosses(clip) ? -2 : 0;
    const VertexList out = vertexList({});
    int32_t counts[64];
    const int32_t result =
        kv_clippoly_2d(vertexList(subject).get(), vertexList(clip).get(), 4, out.get(), counts);
    ASSERT_EQ(result < 0 ? result : 0, expected) << k;
    (expected == -1 ? refusedSubjects : expected == -2 ? refusedClips : accepted)++;
  }
  // The random polygons reach every answer.
  EXPECT_GT(refusedSubjects, 0);
  EXPECT_GT(refusedClips, 0);
  EXPECT_GT(accepted, 0);
}

TEST(PolygonBooleans, ListsOfOutlines) {
  const VertexList subject = vertexList(kSquare, LL_PNT_3D);
  const VertexList clip = vertexList({{2, 2}, {6, 2}, {6, 6}, {2, 6}}, LL_PNT_2D);
  const NestedList lists(kv_clippoly_2dl(subject.get(), clip.get(), kSubjectLessClip));
  ASSERT_NE(lists, nullptr);
  std::vector<std::vector<Point>> outlines;
  vorn::forEachItem(lists.get(), [&](const list_item& item) {
    EXPECT_EQ(item.datatype, LL_LIST);
    const auto* outline = static_cast<const list_hdr*>(item.data);
    EXPECT_EQ(ll_get_datatype(outline), LL_PNT_2D);
    outlines.push_back(pointsOf(outline));
  });
  EXPECT_EQ(outlines, (std::vector<std::vector<Point>>{{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                                                       {{2, 2}, {2, 6}, {6, 6}, {6, 2}}}));
  EXPECT_EQ(kv_clippoly_2dl(subject.get(), clip.get(), kClipLessSubject), nullptr);
}

}  // namespace
