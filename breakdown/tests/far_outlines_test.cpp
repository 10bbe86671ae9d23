// Outlines far from the origin, as a survey drawing's coordinates put them, measure and
// break down as the same outlines at the origin.

#include "breakdown/areasplit.h"
#include "breakdown/tests/breakdown_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

using areasplit_test::Chain;
using areasplit_test::Corner;
using areasplit_test::FloorPlans;
using areasplit_test::Pieces;

std::vector<Corner> regularOctagon(double side) {
  const double radius = side / (2 * std::sin(std::numbers::pi / 8));
  std::vector<Corner> corners;
  for (int i = 0; i < 8; ++i) {
    const double angle = std::numbers::pi / 8 + i * std::numbers::pi / 4;
    corners.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return corners;
}

struct Figure {
  std::string name;
  std::vector<Corner> corners;
  double area;  // at the origin
};

std::ostream& operator<<(std::ostream& out, const Figure& figure) { return out << figure.name; }

const double kOctagonArea = 2 * (1 + std::numbers::sqrt2) * 16;
// A 20 by 15 room whose north side bows out by a quarter circle's bulge.
const double kBayBulge = std::tan(std::numbers::pi / 8);
const double kBayRadius = 10 / std::sin(std::numbers::pi / 4);
const double kBayArea =
    300 + kBayRadius * kBayRadius / 2 * (std::numbers::pi / 2 - std::sin(std::numbers::pi / 2));

const Figure kFigures[] = {
    {"Lot", {{0, 0}, {100, 0}, {100, 150}, {0, 150}}, 15000},
    {"House", {{0, 0}, {30, 0}, {30, 40}, {0, 40}}, 1200},
    {"LRoom", {{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 30}, {0, 30}}, 600},
    {"Room12By10", {{0, 0}, {12, 0}, {12, 10}, {0, 10}}, 120},
    {"Octagon", regularOctagon(4), kOctagonArea},
    {"BayRoom", {{0, 0}, {20, 0}, {20, 15, kBayBulge}, {0, 15}}, kBayArea},
};

std::vector<Corner> moved(std::vector<Corner> corners, double dx, double dy) {
  for (Corner& c : corners) {
    c.x += dx;
    c.y += dy;
  }
  return corners;
}

struct Breakdown {
  int32_t simpleStatus;
  double simpleArea;
  int32_t status;
  std::vector<const BreakdownPiece*> pieces;
  double sum;
};

// The first corner of every piece, made relative again to the outline's move.
std::vector<pnt_2d> firstCorners(const std::vector<const BreakdownPiece*>& pieces, double dx,
                                 double dy) {
  std::vector<pnt_2d> corners;
  for (const BreakdownPiece* piece : pieces) {
    pnt_2d at{};
    switch (piece->kind) {
      case BREAKDOWN_FOUR_CORNER: at = piece->geometry.four_corner.corners[0]; break;
      case BREAKDOWN_TRIANGLE: at = piece->geometry.triangle.corners[0]; break;
      case BREAKDOWN_CIRCULAR_SEGMENT: at = piece->geometry.segment.start; break;
      case BREAKDOWN_POLYGON:
        at = {piece->geometry.polygon.vertices->x, piece->geometry.polygon.vertices->y};
        break;
    }
    corners.push_back({at.x - dx, at.y - dy});
  }
  return corners;
}

class FarOutlines : public testing::TestWithParam<Figure> {};

// Offsets of survey drawings (state-plane feet and more), one of them a whole number of
// the grid the breakdown measures from; a move by that is measured bit for bit alike.
TEST_P(FarOutlines, MeasureAsAtTheOrigin) {
  const Figure& figure = GetParam();
  const auto breakDown = [](const std::vector<Corner>& corners, Pieces& pieces) {
    const Chain chain(corners);
    Breakdown result{};
    result.simpleStatus = CalcAreaSimple(chain.head(), &result.simpleArea);
    result.status = CalcArea(chain.head(), pieces.list());
    result.pieces = pieces.all();
    result.sum = pieces.sumOfAreas();
    return result;
  };
  Pieces atOrigin;
  const Breakdown origin = breakDown(figure.corners, atOrigin);
  ASSERT_EQ(origin.simpleStatus, BREAKDOWN_COUNTER_CLOCKWISE);
  ASSERT_EQ(origin.status, BREAKDOWN_COUNTER_CLOCKWISE);
  ASSERT_NEAR(origin.simpleArea, figure.area, 1e-9 * figure.area);
  ASSERT_NEAR(origin.sum, figure.area, 1e-9 * figure.area);

  const struct {
    double dx, dy;
    bool wholeGrid;
  } offsets[] = {{1e5, 1e5, false},
                 {2e6, 5e5, false},
                 {1e8, 1e8, false},
                 {-2e6, 1e5, false},
                 {1952 * 1024.0, 488 * 1024.0, true}};
  for (const auto& offset : offsets) {
    SCOPED_TRACE(testing::Message() << "moved by " << offset.dx << ", " << offset.dy);
    Pieces far;
    const Breakdown moved_ = breakDown(moved(figure.corners, offset.dx, offset.dy), far);
    EXPECT_EQ(moved_.simpleStatus, origin.simpleStatus);
    EXPECT_EQ(moved_.status, origin.status);
    // A figure of whole feet moves without rounding; far out the octagon's corners are
    // rounded to the coordinates' units in the last place, some 1e-8 ft at 1e8, and of
    // its cuts, all alike, another may then come first.
    const bool exactMove = figure.name != "Octagon";
    const double allowed = offset.wholeGrid && exactMove ? 0 : 1e-8 * figure.area;
    EXPECT_NEAR(moved_.simpleArea, origin.simpleArea, allowed);
    EXPECT_NEAR(moved_.sum, origin.sum, allowed);
    ASSERT_EQ(moved_.pieces.size(), origin.pieces.size());
    if (!exactMove) continue;
    const std::vector<pnt_2d> expected = firstCorners(origin.pieces, 0, 0);
    const std::vector<pnt_2d> found = firstCorners(moved_.pieces, offset.dx, offset.dy);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(moved_.pieces[i]->kind, origin.pieces[i]->kind) << "piece " << i;
      EXPECT_NEAR(found[i].x, expected[i].x, 1e-6) << "piece " << i;
      EXPECT_NEAR(found[i].y, expected[i].y, 1e-6) << "piece " << i;
      if (offset.wholeGrid) {
        EXPECT_EQ(moved_.pieces[i]->area, origin.pieces[i]->area);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Figures, FarOutlines, testing::ValuesIn(kFigures),
                         [](const auto& info) { return info.param.name; });

// Generated floor plans, with arcs and chamfers, anywhere out to a hundred million feet:
// each keeps its status, its area and its number of pieces.
TEST(FarFloorPlans, KeepTheirStatusAreaAndPieces) {
  FloorPlans plans(139);
  std::mt19937_64 random(41);
  std::uniform_real_distribution<double> anywhere(-1e8, 1e8);
  for (int n = 0; n < 300; ++n) {
    const std::vector<Corner> plan = plans.next(2 + n % 5, n % 2 == 1, n % 3 == 0);
    const double dx = anywhere(random), dy = anywhere(random);
    const Chain near(plan), far(moved(plan, dx, dy));
    double nearArea = 0, farArea = 0;
    const int32_t status = CalcAreaSimple(near.head(), &nearArea);
    ASSERT_EQ(CalcAreaSimple(far.head(), &farArea), status) << "plan " << n;
    EXPECT_NEAR(farArea, nearArea, 1e-7 * (nearArea + 1)) << "plan " << n;
    Pieces nearPieces, farPieces;
    ASSERT_EQ(CalcArea(near.head(), nearPieces.list()), CalcArea(far.head(), farPieces.list()))
        << "plan " << n;
    EXPECT_EQ(farPieces.all().size(), nearPieces.all().size()) << "plan " << n;
    EXPECT_NEAR(farPieces.sumOfAreas(), nearPieces.sumOfAreas(),
                1e-7 * (std::fabs(nearPieces.sumOfAreas()) + 1))
        << "plan " << n;
  }
}

}  // namespace
