/*
 * Checks three clipping calls: a segment against an upright window, a segment against a polygon,
 * and a 3D polygon against a view volume. A helper for each call builds the arguments, starts the
 * outputs at values the tests don't expect back, and turns the results into vectors that compare
 * with == and print on failure. The tests then set these beside written-out expectations. Mode 0
 * asks for the part inside and mode 1 for the part outside; mode 2 stands for a mode the calls
 * don't know.
 */
#include "kernel/kvclip.h"
#include "kernel/polygons/tests/polygon_fixtures.h"
#include "kernel/support/list_walk.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Clipped {
  int32_t result;
  std::vector<Point> out1, out2;  // the two ends of each
};

Clipped clip(const rect_2d& window, const line_2d& segment, int32_t mode) {
  // Both outputs start at ones, so a comparison with kNothing passes only if the call itself wrote
  // the zeros.
  line_2d out1{{1, 1}, {1, 1}}, out2 = out1;
  const int32_t result = kv_clipwindow(&window, &segment, mode, &out1, &out2);
  return {result, pointsOf({out1.start, out1.end}), pointsOf({out2.start, out2.end})};
}

// An output without a piece has both ends at the origin.
const std::vector<Point> kNothing{{0, 0}, {0, 0}};

TEST(WindowClipping, VisiblePieceAndPiecesOutside) {
  const rect_2d window{0, 0, 10, 10};
  struct Case {
    const char* name;
    line_2d segment;
    Clipped visible, outside;
  };
  // The names number the regions row by row from the upper left: 1, 2, 3 above the window, 4 and 5
  // beside it, 6 at the lower left, 8 at the lower right. Outside pieces keep their place along
  // the segment: out1 is the piece before the window, out2 the one after, so a segment that starts
  // inside leaves out1 empty. A segment that misses the window comes back whole in out1. From {11,
  // 200} to {-1, -2} the line is still at y = 14.83 where x = 0, so it passes above the corner.
  const std::vector<Case> cases{
      {"inside", {{2, 2}, {8, 8}}, {1, {{2, 2}, {8, 8}}, kNothing}, {0, kNothing, kNothing}},
      {"on the edges within the tolerance",
       {{0, -1e-8}, {10.00000001, 10}},
       {1, {{0, 0}, {10, 10}}, kNothing},
       {0, kNothing, kNothing}},
      {"above, region 2 to 2",
       {{2, 12}, {8, 15}},
       {0, kNothing, kNothing},
       {1, {{2, 12}, {8, 15}}, kNothing}},
      {"left to right, region 4 to 5",
       {{-5, 5}, {15, 5}},
       {1, {{0, 5}, {10, 5}}, kNothing},
       {1, {{-5, 5}, {0, 5}}, {{10, 5}, {15, 5}}}},
      {"leaving through the top",
       {{5, 5}, {5, 15}},
       {1, {{5, 5}, {5, 10}}, kNothing},
       {1, kNothing, {{5, 10}, {5, 15}}}},
      {"entering through the bottom",
       {{5, -5}, {5, 5}},
       {1, {{5, 0}, {5, 5}}, kNothing},
       {1, {{5, -5}, {5, 0}}, kNothing}},
      {"region 3 to 6 beside the window",
       {{11, 200}, {-1, -2}},
       {0, kNothing, kNothing},
       {1, {{11, 200}, {-1, -2}}, kNothing}},
      {"region 3 to 6 through the right and bottom edges",
       {{20, 11}, {-1, -3}},
       {1, {{10, 4.333333}, {3.5, 0}}, kNothing},
       {1, {{20, 11}, {10, 4.333333}}, {{3.5, 0}, {-1, -3}}}},
      // Region 1 to 8 tries the bottom edge before the right one for its exit;
      // region 8 to 1 that enters by the right edge tries the top one first.
      {"region 1 to 8",
       {{-1, 12}, {13, -2}},
       {1, {{1, 10}, {10, 1}}, kNothing},
       {1, {{-1, 12}, {1, 10}}, {{10, 1}, {13, -2}}}},
      {"region 8 to 1",
       {{13, -2}, {-1, 12}},
       {1, {{10, 1}, {1, 10}}, kNothing},
       {1, {{13, -2}, {10, 1}}, {{1, 10}, {-1, 12}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Clipped visible = clip(window, c.segment, 0), outside = clip(window, c.segment, 1);
    EXPECT_EQ(visible.result, c.visible.result);
    EXPECT_EQ(visible.out1, c.visible.out1);
    // A segment has at most one piece inside a rectangle, so mode 0 must leave the second output
    // empty whatever the case says.
    EXPECT_EQ(visible.out2, kNothing);
    EXPECT_EQ(outside.result, c.outside.result);
    EXPECT_EQ(outside.out1, c.outside.out1);
    EXPECT_EQ(outside.out2, c.outside.out2);
  }
}

// A piece with both ends at the origin looks the same as no piece, so a tiny segment there gives
// result 0 although it lies inside the window.
TEST(WindowClipping, PiecesNearTheOriginCountAsNothing) {
  const rect_2d window{-1, -1, 1, 1};
  const Clipped tiny = clip(window, {{0, 0}, {1e-8, 1e-8}}, 0);
  EXPECT_EQ(tiny.result, 0);
  // This segment has parts both inside and outside the window, so the 0 comes from the mode; the
  // outputs are cleared all the same.
  const Clipped otherMode = clip(window, {{-5, 0.5}, {5, 0.5}}, 2);
  EXPECT_EQ(otherMode.result, 0);
  EXPECT_EQ(otherMode.out1, kNothing);
}

struct Cut {
  double x, y;
  // Edge i runs from vertex i to the next one, the last edge back to vertex 0; -1 marks an end of
  // the segment itself.
  int32_t edge;
  // Exact comparison of doubles works here because cutsOf rounds the coordinates first.
  bool operator==(const Cut&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Cut& c) {
  return out << "(" << c.x << "," << c.y << ")@" << c.edge;
}

std::vector<Cut> cutsOf(const std::vector<pnt_2d>& polygon, const line_2d& segment, int32_t mode) {
  const auto count = static_cast<int32_t>(polygon.size());
  // Four entries hold the longest answer expected here: the segment's start, two crossings and its
  // end.
  clip_pnt_2d out[4];
  // If the call fails and leaves the count alone, the loop below runs zero times and reads nothing
  // from out.
  int32_t written = -1;
  EXPECT_EQ(kv_clippolygon(polygon.data(), &count, &segment, mode, out, &written), 0);
  std::vector<Cut> cuts;
  for (int32_t i = 0; i < written; ++i)
    cuts.push_back({rounded(out[i].x), rounded(out[i].y), out[i].edge});
  return cuts;
}

TEST(SegmentClipping, AgainstASquare) {
  const std::vector<pnt_2d> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // Repeating the first vertex at the end must change neither the cuts nor the edge numbers.
  const std::vector<pnt_2d> closed{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  for (const auto& polygon : {square, closed}) {
    SCOPED_TRACE(polygon.size());
    EXPECT_EQ(cutsOf(polygon, {{-5, 5}, {15, 5}}, 0), (std::vector<Cut>{{0, 5, 3}, {10, 5, 1}}));
    EXPECT_EQ(cutsOf(polygon, {{-5, 5}, {15, 5}}, 1),
              (std::vector<Cut>{{-5, 5, -1}, {0, 5, 3}, {10, 5, 1}, {15, 5, -1}}));
    EXPECT_EQ(cutsOf(polygon, {{5, 5}, {15, 5}}, 1), (std::vector<Cut>{{10, 5, 1}, {15, 5, -1}}));
    EXPECT_EQ(cutsOf(polygon, {{5, 5}, {15, 5}}, 0), (std::vector<Cut>{{5, 5, -1}, {10, 5, 1}}));
    EXPECT_EQ(cutsOf(polygon, {{-5, 5}, {5, 5}}, 1), (std::vector<Cut>{{-5, 5, -1}, {0, 5, 3}}));
    EXPECT_EQ(cutsOf(polygon, {{2, 5}, {8, 5}}, 0), (std::vector<Cut>{{2, 5, -1}, {8, 5, -1}}));
    // Nothing of this segment lies outside, which is an empty answer and not an error: cutsOf
    // still expects the return value 0.
    EXPECT_EQ(cutsOf(polygon, {{2, 5}, {8, 5}}, 1), std::vector<Cut>{});
    EXPECT_EQ(cutsOf(polygon, {{-5, 20}, {15, 20}}, 0), std::vector<Cut>{});
    EXPECT_EQ(cutsOf(polygon, {{-5, 20}, {15, 20}}, 1),
              (std::vector<Cut>{{-5, 20, -1}, {15, 20, -1}}));
    // A diagonal meets two corners, each a vertex on the line.
    EXPECT_EQ(cutsOf(polygon, {{-5, -5}, {15, 15}}, 0), (std::vector<Cut>{{0, 0, 0}, {10, 10, 2}}));
  }

  const line_2d segment{{-5, 5}, {15, 5}};
  clip_pnt_2d out[4];
  int32_t written = -1;
  const int32_t two = 2;
  // Two vertices make no polygon: the call returns 41 and leaves the count untouched.
  EXPECT_EQ(kv_clippolygon(square.data(), &two, &segment, 0, out, &written), 41);
  EXPECT_EQ(written, -1);
  const int32_t four = 4;
  EXPECT_EQ(kv_clippolygon(square.data(), &four, &segment, 2, out, &written), 1);
}

// "First" means along the segment, not round the polygon: the cuts at x = 0 and x = 1 lie on edges
// 23 and 21, though edges 1 and 3, at x = 11 and x = 10, come earlier in the vertex order.
TEST(SegmentClipping, ManyCrossingsTakeTheFirstTwo) {
  // A comb of six teeth: a line across them meets twelve edges.
  std::vector<pnt_2d> comb{{0, 0}, {11, 0}};
  for (int k = 5; k >= 0; --k) {
    comb.push_back({2.0 * k + 1, 10});
    comb.push_back({2.0 * k, 10});
    if (k > 0) {
      comb.push_back({2.0 * k, 2});
      comb.push_back({2.0 * k - 1, 2});
    }
  }
  // The expected edge numbers 21 and 23 hold only for this vertex count: 2 on the base, 4 for each
  // of five teeth and 2 for the last.
  ASSERT_EQ(comb.size(), 24u);
  EXPECT_EQ(cutsOf(comb, {{-5, 5}, {20, 5}}, 0), (std::vector<Cut>{{0, 5, 23}, {1, 5, 21}}));
  EXPECT_EQ(cutsOf(comb, {{-5, 5}, {20, 5}}, 1),
            (std::vector<Cut>{{-5, 5, -1}, {0, 5, 23}, {1, 5, 21}, {20, 5, -1}}));
}

struct Vertex3 {
  int32_t seqnr;
  double x, y, z;
  bool operator==(const Vertex3&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Vertex3& v) {
  return out << "#" << v.seqnr << "(" << v.x << "," << v.y << "," << v.z << ")";
}

// Copies the clipped vertices out of the list, so the returned values outlive both lists. The
// input list is still the caller's after the call and is purged here.
std::vector<Vertex3> clipToVolume(const std::vector<pnt_3d>& polygon, int32_t* result) {
  // The x and y limits apply at depth 0 and widen with distance from the eye, 10 in front of it:
  // at depth 50 the left limit is -10 * (50 + 10) / 10 = -60.
  const double volume[6] = {-10, 10, -10, 10, 0, 100};
  list_hdr* input =
      kv_pnt3d_array_to_list(polygon.data(), static_cast<int32_t>(polygon.size()), LL_POLY_3D);
  const VertexList out = vertexList({{7, 7}});  // former items are freed
  int32_t flag = -1;
  *result = kv_clipline3d(input, 10, volume, out.get(), &flag);
  EXPECT_EQ(flag, *result);
  std::vector<Vertex3> vertices;
  vorn::forEachItem(out.get(), [&](const list_item& item) {
    EXPECT_EQ(item.datatype, LL_POLY_3D);
    const auto* v = static_cast<const poly_3d*>(item.data);
    vertices.push_back({v->seqnr, rounded(v->x), rounded(v->y), rounded(v->z)});
  });
  kv_purge_polygon(input);
  return vertices;
}

// Output vertices are numbered afresh from 0. In the far plane case the list opens with the cut on
// the closing edge, from depth 150 back to 50 at {0, 0, 100}, and ends with the cut halfway along
// the edge from {5, 0, 50}, at {2.5, 0, 100}.
TEST(ViewVolumeClipping, Polygons) {
  int32_t result = -1;
  EXPECT_EQ(clipToVolume({{0, 0, 10}, {5, 0, 10}, {0, 5, 20}}, &result),
            (std::vector<Vertex3>{{0, 0, 0, 10}, {1, 5, 0, 10}, {2, 0, 5, 20}}));
  EXPECT_EQ(result, 1);

  EXPECT_EQ(clipToVolume({{0, 0, 200}, {5, 0, 200}, {0, 5, 210}}, &result), std::vector<Vertex3>{});
  EXPECT_EQ(result, 0);

  // One vertex beyond the far plane: two new vertices on it.
  EXPECT_EQ(clipToVolume({{0, 0, 50}, {5, 0, 50}, {0, 0, 150}}, &result),
            (std::vector<Vertex3>{{0, 0, 0, 100}, {1, 0, 0, 50}, {2, 5, 0, 50}, {3, 2.5, 0, 100}}));
  EXPECT_EQ(result, 1);

  // A vertex on the far plane comes out once.
  EXPECT_EQ(clipToVolume({{0, 0, 50}, {5, 0, 50}, {0, 0, 100}}, &result),
            (std::vector<Vertex3>{{0, 0, 0, 50}, {1, 5, 0, 50}, {2, 0, 0, 100}}));

  // The side planes spread from the eye: at depth 50 the left one lies at
  // x = -60, so a vertex at -70 is cut off there.
  const std::vector<Vertex3> cut = clipToVolume({{0, 0, 50}, {-70, 0, 50}, {0, 5, 50}}, &result);
  // The vertex at -70 gives way to two cuts, one on each of its edges, so three vertices become
  // four; the assertion also guards the indexing below.
  ASSERT_EQ(cut.size(), 4u);
  EXPECT_EQ(cut[1].x, -60);
  EXPECT_EQ(cut[2].x, -60);

  int32_t flag = 5;
  const double volume[6] = {-10, 10, -10, 10, 0, 100};
  // Without an input list the flag keeps its 5, unlike a polygon clipped away entirely, which sets
  // it to 0.
  EXPECT_EQ(kv_clipline3d(nullptr, 10, volume, nullptr, &flag), 0);
  EXPECT_EQ(flag, 5);
}

}  // namespace
