#include "kernel/kvclip.h"
#include "kernel/polygons/tests/polygon_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const std::vector<pnt_2d> kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const std::vector<pnt_2d> kUShape{{0, 0}, {6, 0}, {6, 6}, {4, 6}, {4, 3}, {2, 3}, {2, 6}, {0, 6}};

std::vector<pnt_2d> circle(double radius, int32_t n) {
  std::vector<pnt_2d> points;
  for (int32_t i = 0; i < n; ++i)
    points.push_back({radius * std::cos(2 * M_PI * i / n), radius * std::sin(2 * M_PI * i / n)});
  return points;
}

std::vector<Point> clipToWindow(const std::vector<pnt_2d>& polygon,
                                const std::vector<pnt_2d>& window) {
  std::vector<pnt_2d> out(polygon.size() * (window.size() + 3));
  int32_t count = -1;
  const int32_t written =
      kv_clip_polywindow(polygon.data(), static_cast<int32_t>(polygon.size()), window.data(),
                         static_cast<int32_t>(window.size()), out.data(), &count);
  EXPECT_EQ(written, count);
  out.resize(static_cast<std::size_t>(written));
  return pointsOf(out);
}

TEST(PolygonClipping, ToAConvexWindow) {
  EXPECT_EQ(clipToWindow(kSquare, {{5, -5}, {15, -5}, {15, 15}, {5, 15}}),
            (std::vector<Point>{{10, 0}, {10, 10}, {5, 10}, {5, 0}}));
  EXPECT_EQ(clipToWindow(kSquare, {{5, -5}, {5, 15}, {15, 15}, {15, -5}}), std::vector<Point>{});
  // Touching the window only along an edge leaves two points.
  EXPECT_EQ(clipToWindow(kSquare, {{10, 0}, {20, 0}, {20, 10}, {10, 10}}), std::vector<Point>{});
  EXPECT_EQ(clipToWindow(kSquare, {}), pointsOf(kSquare));
  EXPECT_EQ(clipToWindow({}, kSquare), std::vector<Point>{});

  // Polygons of any size: half a circle of 2000 vertices keeps the 1001 with
  // x >= 0, the two on the window's edge among them.
  const std::vector<Point> half =
      clipToWindow(circle(10, 2000), {{0, -20}, {20, -20}, {20, 20}, {0, 20}});
  EXPECT_EQ(half.size(), 1001u);
  EXPECT_TRUE(std::all_of(half.begin(), half.end(), [](const Point& p) { return p.x >= 0; }));
}

std::vector<std::vector<Vertex>> cutByLine(const std::vector<pnt_2d>& polygon,
                                           const line_2d& line) {
  const NestedList pieces(
      kv_clip_poly_line(polygon.data(), static_cast<int32_t>(polygon.size()), &line));
  EXPECT_NE(pieces, nullptr);
  return pieces ? piecesOf(pieces.get()) : std::vector<std::vector<Vertex>>{};
}

TEST(PolygonClipping, CutByALine) {
  using Pieces = std::vector<std::vector<Vertex>>;
  // The side right of the line; each piece begins at its first vertex there.
  EXPECT_EQ(cutByLine(kSquare, {{5, -5}, {5, 15}}),
            (Pieces{{{0, 10, 0}, {1, 10, 10}, {2, 5, 10}, {3, 5, 0}}}));
  EXPECT_EQ(cutByLine(kSquare, {{5, 15}, {5, -5}}),
            (Pieces{{{0, 0, 0}, {1, 5, 0}, {2, 5, 10}, {3, 0, 10}}}));
  // Wholly left of the line, then wholly right of it.
  EXPECT_EQ(cutByLine(kSquare, {{-5, 15}, {-5, -5}}), Pieces{});
  EXPECT_EQ(cutByLine(kSquare, {{-5, -5}, {-5, 15}}),
            (Pieces{{{0, 0, 0}, {1, 10, 0}, {2, 10, 10}, {3, 0, 10}}}));
  // Across both arms of a U: two pieces, numbered on from each other.
  EXPECT_EQ(cutByLine(kUShape, {{7, 5}, {-1, 5}}),
            (Pieces{{{0, 6, 6}, {1, 4, 6}, {2, 4, 5}, {3, 6, 5}},
                    {{4, 2, 6}, {5, 0, 6}, {6, 0, 5}, {7, 2, 5}}}));
  // A clockwise polygon is walked its own way round.
  std::vector<pnt_2d> clockwise(kSquare.rbegin(), kSquare.rend());
  EXPECT_EQ(cutByLine(clockwise, {{5, -5}, {5, 15}}),
            (Pieces{{{0, 10, 10}, {1, 10, 0}, {2, 5, 0}, {3, 5, 10}}}));
  // A vertex of the piece touching the line: two pieces that meet there.
  EXPECT_EQ(cutByLine({{0, -10}, {4, -10}, {5, 0}, {6, -10}, {10, -10}, {10, 5}, {0, 5}},
                      {{-5, 0}, {15, 0}}),
            (Pieces{{{0, 0, -10}, {1, 4, -10}, {2, 5, 0}, {3, 0, 0}},
                    {{4, 6, -10}, {5, 10, -10}, {6, 10, 0}, {7, 5, 0}}}));
}

struct Piece3 {
  int32_t count;
  std::vector<pnt_3d> points;
};

std::vector<Piece3> cutByPlane(const std::vector<pnt_3d>& a, const std::vector<pnt_3d>& b) {
  const auto coordinates = [](const std::vector<pnt_3d>& p, double pnt_3d::*axis) {
    std::vector<double> values;
    for (const pnt_3d& q : p) values.push_back(q.*axis);
    return values;
  };
  const auto ax = coordinates(a, &pnt_3d::x), ay = coordinates(a, &pnt_3d::y),
             az = coordinates(a, &pnt_3d::z);
  const auto bx = coordinates(b, &pnt_3d::x), by = coordinates(b, &pnt_3d::y),
             bz = coordinates(b, &pnt_3d::z);
  std::vector<double> ox(32), oy(32), oz(32);
  std::vector<int32_t> counts(8);
  const int32_t pieces = kv_clippoly_3d(
      ax.data(), ay.data(), az.data(), static_cast<int32_t>(a.size()), bx.data(), by.data(),
      bz.data(), static_cast<int32_t>(b.size()), ox.data(), oy.data(), oz.data(), counts.data());
  std::vector<Piece3> result;
  std::size_t at = 0;
  for (int32_t k = 0; k < pieces; ++k) {
    Piece3 piece{counts[k], {}};
    for (int32_t i = 0; i < std::abs(counts[k]); ++i, ++at)
      piece.points.push_back({rounded(ox[at]), rounded(oy[at]), rounded(oz[at])});
    result.push_back(piece);
  }
  return result;
}

TEST(PolygonClipping, CutByAPlane) {
  const std::vector<pnt_3d> a{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  const std::vector<pnt_3d> b{{5, 2, -5}, {5, 8, -5}, {5, 8, 5}, {5, 2, 5}};
  const std::vector<Piece3> pieces = cutByPlane(a, b);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(std::abs(pieces[0].count), 4);
  EXPECT_EQ(pieces[0].count, -pieces[1].count);
  for (const Piece3& piece : pieces) {
    const auto has = [&](pnt_3d p) {
      return std::any_of(piece.points.begin(), piece.points.end(),
                         [&](const pnt_3d& q) { return q.x == p.x && q.y == p.y && q.z == p.z; });
    };
    EXPECT_TRUE(has({5, 8, 0}) && has({5, 2, 0}));
    for (const pnt_3d& p : piece.points) EXPECT_TRUE(piece.count > 0 ? p.z >= 0 : p.z <= 0) << p.z;
  }

  EXPECT_TRUE(cutByPlane(a, {{5, 2, 1}, {5, 8, 1}, {5, 8, 5}, {5, 2, 5}}).empty());
  // Crossing the plane outside A.
  EXPECT_TRUE(cutByPlane(a, {{20, 2, -5}, {20, 8, -5}, {20, 8, 5}, {20, 2, 5}}).empty());
  EXPECT_TRUE(cutByPlane({{0, 0, 0}, {10, 0, 0}}, b).empty());

  // A U standing across A's plane is cut into its base and two arms.
  const std::vector<pnt_3d> u{{2, 5, -6}, {8, 5, -6}, {8, 5, 6}, {6, 5, 6},
                              {6, 5, -3}, {4, 5, -3}, {4, 5, 6}, {2, 5, 6}};
  const std::vector<Piece3> arms = cutByPlane(a, u);
  ASSERT_EQ(arms.size(), 3u);
  int32_t above = 0, below = 0;
  for (const Piece3& piece : arms) (piece.count > 0 ? above : below) += std::abs(piece.count);
  EXPECT_EQ(above, 8);  // two arms of four
  EXPECT_EQ(below, 8);  // the base: four vertices below and four crossings
}

TEST(PolygonClipping, ProtrusionsFromTheBoundingBox) {
  const auto protrusions = [](const std::vector<pnt_2d>& polygon) {
    const NestedList pieces(
        kv_clip_protrusions(polygon.data(), static_cast<int32_t>(polygon.size())));
    return pieces ? piecesOf(pieces.get()) : std::vector<std::vector<Vertex>>{{{-1, 0, 0}}};
  };
  using Pieces = std::vector<std::vector<Vertex>>;
  const Pieces lPiece{{{0, 10, 5}, {1, 5, 5}, {2, 5, 10}, {3, 10, 10}}};
  EXPECT_EQ(protrusions({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}), lPiece);
  // Beginning inside the run of inner vertices: the piece is still whole.
  EXPECT_EQ(protrusions({{5, 5}, {5, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 5}}), lPiece);
  EXPECT_EQ(protrusions({{0, 0}, {8, 0}, {10, 2}, {10, 10}, {0, 10}}),
            (Pieces{{{0, 8, 0}, {1, 10, 0}, {2, 10, 2}}}));
  // A diamond leaves the four corners.
  EXPECT_EQ(protrusions({{5, 0}, {10, 5}, {5, 10}, {0, 5}}).size(), 4u);
  // A rectangle fills its box: null.
  EXPECT_EQ(protrusions(kSquare), (Pieces{{{-1, 0, 0}}}));
}

TEST(PolygonClipping, OrientingAPair) {
  const VertexList clip = vertexList({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
  const VertexList subject = vertexList({{5, 8}, {15, 5}, {5, 1}, {1, 1}});
  EXPECT_EQ(kv_orient_clip_polygon(subject.get(), clip.get()), 0);
  // Ordered it runs (1,1), (5,1), (15,5), (5,8); it now begins at (15,5).
  EXPECT_EQ(pointsOf(subject.get()), (std::vector<Point>{{15, 5}, {5, 8}, {1, 1}, {5, 1}}));
  EXPECT_EQ(pointsOf(clip.get()), (std::vector<Point>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));

  const VertexList within = vertexList({{2, 2}, {4, 2}, {4, 4}});
  EXPECT_EQ(kv_orient_clip_polygon(within.get(), clip.get()), 1);
  const VertexList empty = vertexList({});
  EXPECT_EQ(kv_orient_clip_polygon(empty.get(), clip.get()), 40);
  EXPECT_EQ(kv_orient_clip_polygon(nullptr, clip.get()), 40);
}

}  // namespace
