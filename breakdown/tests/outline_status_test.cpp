// The status and area of outlines, good and bad, from CalcAreaSimple and
// CalcArea.

#include "breakdown/areasplit.h"
#include "breakdown/tests/breakdown_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using areasplit_test::Chain;
using areasplit_test::Corner;
using areasplit_test::kDefaultOptions;
using areasplit_test::Pieces;
using areasplit_test::reversed;
using areasplit_test::ScopedOptions;

const std::vector<Corner> kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};

struct OutlineCase {
  std::string name;
  std::vector<Corner> corners;
  int32_t status;
  double area;
};

std::ostream& operator<<(std::ostream& out, const OutlineCase& c) { return out << c.name; }

class BreakdownOutlineStatus : public testing::TestWithParam<OutlineCase> {};

TEST_P(BreakdownOutlineStatus, CalcAreaSimpleGivesStatusAndArea) {
  const OutlineCase& c = GetParam();
  const Chain chain(c.corners);
  double area = -1.0;
  EXPECT_EQ(CalcAreaSimple(chain.head(), &area), c.status);
  EXPECT_NEAR(area, c.area, 1e-6 * (c.area + 1));
}

// CalcArea reports the same status; a rejected outline leaves the caller's
// list untouched, and the pieces of one without a tolerated crossing add up.
TEST_P(BreakdownOutlineStatus, CalcAreaAgreesWithCalcAreaSimple) {
  const OutlineCase& c = GetParam();
  const Chain chain(c.corners);
  Pieces pieces;
  EXPECT_EQ(CalcArea(chain.head(), pieces.list()), c.status);
  if (c.status == BREAKDOWN_REJECTED) {
    EXPECT_EQ(*pieces.list(), nullptr);
  } else if (c.status == BREAKDOWN_COUNTER_CLOCKWISE || c.status == BREAKDOWN_CLOCKWISE) {
    EXPECT_NEAR(pieces.sumOfAreas(), c.area, 1e-6 * (c.area + 1));
  }
}

constexpr double kHalfPi = std::numbers::pi / 2;

INSTANTIATE_TEST_SUITE_P(
    Outlines, BreakdownOutlineStatus,
    testing::Values(
        OutlineCase{"SquareCounterClockwise", kSquare, 10, 100},
        OutlineCase{"SquareClockwise", reversed(kSquare), 20, 100},
        OutlineCase{
            "SquareWithClosingVertex", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 10, 100},
        OutlineCase{"Triangle", {{0, 0}, {4, 0}, {0, 3}}, 10, 6},
        OutlineCase{"NoVertex", {}, -1, 0}, OutlineCase{"OneVertex", {{1, 1}}, -1, 0},
        OutlineCase{"TwoVertices", {{0, 0}, {5, 5}}, -1, 0},
        OutlineCase{"TwoVerticesAndClosingVertex", {{0, 0}, {5, 5}, {0, 0}}, -1, 0},
        OutlineCase{"Collinear", {{0, 0}, {1, 0}, {2, 0}}, -1, 0},
        // The sides next to a side without length meet away from a shared vertex.
        OutlineCase{"RepeatedVertex", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, -1, 0},
        OutlineCase{"RepeatedHead", {{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 10}}, -1, 0},
        OutlineCase{"ZeroLengthArc", {{0, 0, 0.5}, {0, 0}, {10, 0}, {10, 10}, {0, 10}}, -1, 0},
        // In a triangle the side after a repeated vertex is the last-but-one side,
        // whose crossing with the first side is tolerated.
        OutlineCase{"TriangleWithRepeatedVertex", {{0, 0}, {4, 0}, {4, 0}, {0, 3}}, 11, 6},
        // The first and third sides cross.
        OutlineCase{"FigureEight", {{0, 0}, {10, 0}, {10, 10}, {5, -5}, {0, 10}}, -1, 0},
        OutlineCase{
            "SecondAndFourthSidesCross", {{0, 0}, {10, 0}, {0, 10}, {2, 2}, {10, 8}}, -1, 0},
        // First and last-but-one sides cross: tolerated, the status raised.
        OutlineCase{"FirstSideCrossed", {{0, 0}, {10, 10}, {10, 0}, {0, 20}}, 11, 50},
        OutlineCase{"FirstSideCrossedClockwise", reversed({{0, 0}, {10, 10}, {10, 0}, {0, 20}}), 21,
                    50},
        // Its chord polygon has no area: rejected although the crossing is tolerated.
        OutlineCase{"SymmetricBowTie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, -1, 0},
        // A half circle below the chord: added counter-clockwise, taken away
        // clockwise.
        OutlineCase{"HalfCircleOutward", {{0, 0, 1}, {2, 0}, {2, 2}, {0, 2}}, 10, 4 + kHalfPi},
        OutlineCase{"HalfCircleInward", {{0, 0}, {0, 2}, {2, 2}, {2, 0, 1}}, 20, 4 - kHalfPi},
        // A bulge that is 0 within the tolerance makes a straight side.
        OutlineCase{"NearZeroBulge", {{0, 0}, {10, 0}, {10, 10, 1e-9}, {0, 10}}, 10, 100},
        // The second side, an inward half circle, reaches over the fourth.
        OutlineCase{"ArcCrossingSide", {{0, 4}, {0, 0, -1}, {10, 0}, {10, 4}}, -1, 0},
        // Sizes no floor plan has: refused at once rather than halved for hours.
        OutlineCase{"FarVertexWithHugeBulge",
                    {{0, 0}, {10, 0}, {10, 10, 1.7e200}, {-1.99e62, 10, 1.7e200}},
                    -1,
                    0},
        OutlineCase{"ArcRoundAHugeCircle", {{0, 0}, {10, 0, 1e12}, {10, 10}, {0, 10}}, -1, 0},
        OutlineCase{"InfiniteBulge", {{0, 0}, {10, 0, HUGE_VAL}, {10, 10}, {0, 10}}, -1, 0},
        OutlineCase{"NotANumber", {{0, 0}, {10, 0}, {10, NAN}, {0, 10}}, -1, 0},
        OutlineCase{"FarVertex", {{0, 0}, {1e10, 0}, {10, 10}, {0, 10}}, -1, 0}));

// The chord of the half circle below (0,0)-(10,0) cuts through the side from
// (8,-1) up to (8,5), the arc does not: the arc is halved before the area is
// taken. The outline's area is still its first chord polygon's, 39, plus the
// half circle's segment.
TEST(BreakdownArcSubdivision, ChordCuttingAcrossASideIsHalved) {
  const Chain chain({{0, 0, 1}, {10, 0}, {8, -1}, {8, 5}, {0, 5}});
  const double expected = 39 + 12.5 * std::numbers::pi;
  double area = 0.0;
  EXPECT_EQ(CalcAreaSimple(chain.head(), &area), 10);
  EXPECT_NEAR(area, expected, 1e-4);

  // Two quarter-circle segments, not one half-circle segment.
  Pieces pieces;
  EXPECT_EQ(CalcArea(chain.head(), pieces.list()), 10);
  int segments = 0;
  for (const BreakdownPiece* p : pieces.all()) {
    if (p->kind != BREAKDOWN_CIRCULAR_SEGMENT) continue;
    ++segments;
    EXPECT_NEAR(p->geometry.segment.bulge, std::tan(std::numbers::pi / 8), 1e-9);
    EXPECT_NEAR(p->area, 12.5 * (std::numbers::pi / 2 - 1), 1e-4);
  }
  EXPECT_EQ(segments, 2);
  EXPECT_NEAR(pieces.sumOfAreas(), expected, 1e-4);
}

// The last side's arc starts where the second side starts, so every shorter
// chord still meets that side; the halving stops once the halves are too
// flat to be arcs, and both calls agree.
TEST(BreakdownArcSubdivision, HalvingEndsWhenTheHalvesGrowFlat) {
  const Chain chain({{5, 3}, {0, 3}, {1, 5}, {4, 5, 2}, {0, 3, 0.3}});
  double area = 0.0;
  const int32_t status = CalcAreaSimple(chain.head(), &area);
  EXPECT_GT(status, 0);
  Pieces pieces;
  EXPECT_EQ(CalcArea(chain.head(), pieces.list()), status);
  EXPECT_NEAR(pieces.sumOfAreas(), area, 0.002 * (area + 1));
}

// The joints of straight sides are tested where the tolerance is too fine to take them
// for granted: the fourth side, from x 3.3 back to 0.1, ends at 3.3 + (0.1 - 3.3), a
// rounding off 0.1, so that under no tolerance its crossing with the first side is not
// their joint.
TEST(BreakdownOutlineStatus, StraightJointsAreTestedUnderAFineTolerance) {
  const Chain chain({{0.1, 0}, {3.3, 0}, {3.3, 2}, {0.1, 2}});
  double area = 0.0;
  EXPECT_EQ(CalcAreaSimple(chain.head(), &area), BREAKDOWN_COUNTER_CLOCKWISE);
  EXPECT_NEAR(area, 6.4, 1e-12);
  const ScopedOptions exact(
      {kDefaultOptions.cut_flags, kDefaultOptions.depth_limit, kDefaultOptions.third_option, 0.0});
  EXPECT_EQ(CalcAreaSimple(chain.head(), &area), BREAKDOWN_REJECTED);
}

}  // namespace
