// The pieces of CalcArea: their kinds, geometry, order and areas, and how the
// options steer the split.

#include "breakdown/areasplit.h"
#include "breakdown/tests/breakdown_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using areasplit_test::Chain;
using areasplit_test::Corner;
using areasplit_test::kDefaultOptions;
using areasplit_test::Pieces;
using areasplit_test::ScopedOptions;

const std::vector<Corner> kLShape{{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};

BreakdownOptions withFlags(int32_t flags) {
  BreakdownOptions options = kDefaultOptions;
  options.cut_flags = flags;
  return options;
}

BreakdownOptions withDepth(int32_t depth) {
  BreakdownOptions options = kDefaultOptions;
  options.depth_limit = depth;
  return options;
}

void expectCorners(const BreakdownPiece& piece, const std::vector<Corner>& corners) {
  const pnt_2d* actual = piece.kind == BREAKDOWN_TRIANGLE ? piece.geometry.triangle.corners
                                                          : piece.geometry.four_corner.corners;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    EXPECT_EQ(actual[i].x, corners[i].x) << "corner " << i;
    EXPECT_EQ(actual[i].y, corners[i].y) << "corner " << i;
  }
}

TEST(BreakdownPieces, SquareIsOneFourCornerPiece) {
  for (const std::vector<Corner>& square :
       {std::vector<Corner>{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
        std::vector<Corner>{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}}) {
    const Chain chain(square);
    Pieces pieces;
    EXPECT_EQ(CalcArea(chain.head(), pieces.list()), 10);
    const auto all = pieces.all();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->kind, BREAKDOWN_FOUR_CORNER);
    EXPECT_DOUBLE_EQ(all[0]->area, 100);
    expectCorners(*all[0], {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_DOUBLE_EQ(all[0]->geometry.four_corner.longest_side, 10);
    EXPECT_DOUBLE_EQ(all[0]->geometry.four_corner.adjoining_side, 10);
  }
}

TEST(BreakdownPieces, TriangleKeepsBaseAndHeight) {
  const Chain chain({{0, 0}, {4, 0}, {0, 3}});
  Pieces pieces;
  EXPECT_EQ(CalcArea(chain.head(), pieces.list()), 10);
  const auto all = pieces.all();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->kind, BREAKDOWN_TRIANGLE);
  EXPECT_DOUBLE_EQ(all[0]->area, 6);
  expectCorners(*all[0], {{0, 0}, {4, 0}, {0, 3}});
  EXPECT_DOUBLE_EQ(all[0]->geometry.triangle.base, 5);
  EXPECT_NEAR(all[0]->geometry.triangle.height, 2.4, 1e-12);
}

// One cut from (10,10) straight down to (10,0), under either set of flags:
// the cut-off part first, then the remainder.
TEST(BreakdownPieces, LShapeIsCutOnceDownFromItsInwardCorner) {
  for (const int32_t flags : {0x30, 0x0A}) {
    SCOPED_TRACE(flags);
    const ScopedOptions options(withFlags(flags));
    const Chain chain(kLShape);
    Pieces pieces;
    EXPECT_EQ(CalcArea(chain.head(), pieces.list()), 10);
    const auto all = pieces.all();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->kind, BREAKDOWN_FOUR_CORNER);
    EXPECT_DOUBLE_EQ(all[0]->area, 200);
    expectCorners(*all[0], {{10, 0}, {0, 0}, {0, 20}, {10, 20}});
    EXPECT_DOUBLE_EQ(all[0]->geometry.four_corner.longest_side, 20);
    EXPECT_DOUBLE_EQ(all[0]->geometry.four_corner.adjoining_side, 10);
    EXPECT_EQ(all[1]->kind, BREAKDOWN_FOUR_CORNER);
    EXPECT_DOUBLE_EQ(all[1]->area, 100);
    expectCorners(*all[1], {{10, 10}, {10, 0}, {20, 0}, {20, 10}});
    EXPECT_DOUBLE_EQ(all[1]->geometry.four_corner.longest_side, 10);
    EXPECT_DOUBLE_EQ(all[1]->geometry.four_corner.adjoining_side, 10);
  }
}

// Depth 0 leaves the outline whole, as a polygon piece with its own chain.
TEST(BreakdownPieces, DepthZeroGivesTheWholeOutline) {
  const ScopedOptions options(withDepth(0));
  const Chain chain(kLShape);
  Pieces pieces;
  EXPECT_EQ(CalcArea(chain.head(), pieces.list()), 10);
  const auto all = pieces.all();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->kind, BREAKDOWN_POLYGON);
  EXPECT_DOUBLE_EQ(all[0]->area, 300);
  std::size_t i = 0;
  for (const BreakdownVertex* v = all[0]->geometry.polygon.vertices; v; v = v->next, ++i) {
    ASSERT_LT(i, kLShape.size());
    EXPECT_EQ(v->x, kLShape[i].x);
    EXPECT_EQ(v->y, kLShape[i].y);
    EXPECT_EQ(v->bulge, 0.0);
  }
  EXPECT_EQ(i, kLShape.size());
}

// A U needs two cuts: depth 1 makes only the first and leaves a part that
// still has an inward corner.
TEST(BreakdownPieces, DepthLimitStopsTheSplit) {
  const Chain chain({{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
  const auto kinds = [&](int32_t depth) {
    const ScopedOptions options(withDepth(depth));
    Pieces pieces;
    EXPECT_EQ(CalcArea(chain.head(), pieces.list()), 10);
    EXPECT_DOUBLE_EQ(pieces.sumOfAreas(), 500);
    std::vector<int32_t> result;
    for (const BreakdownPiece* p : pieces.all()) result.push_back(p->kind);
    return result;
  };
  const std::vector<int32_t> once = kinds(1);
  EXPECT_EQ(once.size(), 2u);
  EXPECT_EQ(std::count(once.begin(), once.end(), BREAKDOWN_POLYGON), 1);
  EXPECT_EQ(kinds(2), std::vector<int32_t>(3, BREAKDOWN_FOUR_CORNER));
}

// Four-corner outlines: a rhombus whose sides mirror each other across its
// diagonal is left whole, a plain parallelogram loses a triangle at each end,
// and a triangle with a vertex in the middle of a side is halved.
TEST(BreakdownPieces, FourCornerOutlines) {
  struct Case {
    const char* name;
    std::vector<Corner> corners;
    std::vector<int32_t> kinds;
    double area;
  };
  const Case cases[] = {
      {"Rhombus", {{0, 0}, {2, 1}, {3, 3}, {1, 2}}, {BREAKDOWN_FOUR_CORNER}, 3},
      {"Parallelogram",
       {{0, 0}, {3, 0}, {4, 2}, {1, 2}},
       {BREAKDOWN_TRIANGLE, BREAKDOWN_TRIANGLE, BREAKDOWN_FOUR_CORNER},
       6},
      {"TriangleWithMiddleVertex",
       {{0, 0}, {5, 0}, {10, 0}, {5, 5}},
       {BREAKDOWN_TRIANGLE, BREAKDOWN_TRIANGLE},
       25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Chain chain(c.corners);
    Pieces pieces;
    EXPECT_EQ(CalcArea(chain.head(), pieces.list()), 10);
    std::vector<int32_t> kinds;
    for (const BreakdownPiece* p : pieces.all()) kinds.push_back(p->kind);
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_DOUBLE_EQ(pieces.sumOfAreas(), c.area);
  }
}

// The arc's segment follows the split pieces; clockwise its arc bulges into
// the outline and its area counts against it.
TEST(BreakdownPieces, BulgedSideGivesACircularSegment) {
  struct Case {
    std::vector<Corner> corners;
    int32_t status;
    double segmentArea;
  };
  const double halfPi = std::numbers::pi / 2;
  for (const Case& c : {Case{{{0, 0, 1}, {2, 0}, {2, 2}, {0, 2}}, 10, halfPi},
                        Case{{{0, 0}, {0, 2}, {2, 2}, {2, 0, 1}}, 20, -halfPi}}) {
    const Chain chain(c.corners);
    Pieces pieces;
    EXPECT_EQ(CalcArea(chain.head(), pieces.list()), c.status);
    const auto all = pieces.all();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->kind, BREAKDOWN_FOUR_CORNER);
    EXPECT_DOUBLE_EQ(all[0]->area, 4);
    ASSERT_EQ(all[1]->kind, BREAKDOWN_CIRCULAR_SEGMENT);
    EXPECT_NEAR(all[1]->area, c.segmentArea, 1e-6);
    const BreakdownSegment& segment = all[1]->geometry.segment;
    EXPECT_EQ(segment.bulge, 1.0);
    EXPECT_DOUBLE_EQ(segment.chord, 2);
    EXPECT_EQ(std::fabs(segment.start.x - segment.end.x), 2.0);
    EXPECT_EQ(segment.start.y, 0.0);
    EXPECT_EQ(segment.end.y, 0.0);
  }
}

// The options hold until they are set again: a later call without SetOptions
// splits under them.
TEST(BreakdownPieces, OptionsHoldForLaterCalls) {
  const Chain chain(kLShape);
  const auto pieceCount = [&] {
    Pieces pieces;
    CalcArea(chain.head(), pieces.list());
    return pieces.all().size();
  };
  {
    const BreakdownOptions whole = withDepth(0);
    EXPECT_EQ(SetOptions(&whole), 1);
    EXPECT_EQ(pieceCount(), 1u);
    EXPECT_EQ(pieceCount(), 1u);
  }
  EXPECT_EQ(SetOptions(&kDefaultOptions), 1);
  EXPECT_EQ(pieceCount(), 2u);
  EXPECT_EQ(SetOptions(nullptr), 0);
  EXPECT_EQ(pieceCount(), 2u);
}

}  // namespace
