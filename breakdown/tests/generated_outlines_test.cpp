// Generated floor plans, straight and with bulged sides, some with chamfered
// corners, run both ways round: their areas against an independent geometry
// library plus exact circular segments, and their pieces against the areas
// and the outlines.

#include "breakdown/areasplit.h"
#include "breakdown/tests/breakdown_test_support.h"
#include "kernel/tests/geometry_oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using areasplit_test::Chain;
using areasplit_test::Corner;
using areasplit_test::exactSegments;
using areasplit_test::FloorPlans;
using areasplit_test::Pieces;
using areasplit_test::reversed;

// Drops the bulges, leaving the polygon of the chords; the test adds the arcs' areas from
// exactSegments.
std::vector<pnt_2d> pointsOf(const std::vector<Corner>& corners) {
  std::vector<pnt_2d> points;
  for (const Corner& c : corners) points.push_back({c.x, c.y});
  return points;
}

// Not for circular segments: they would fall to the default branch, which reads a polygon's vertex
// list. expectPiecesFit skips them before it calls this.
std::vector<pnt_2d> cornersOf(const BreakdownPiece& piece) {
  switch (piece.kind) {
    case BREAKDOWN_FOUR_CORNER: {
      const pnt_2d* c = piece.geometry.four_corner.corners;
      return {c, c + 4};
    }
    case BREAKDOWN_TRIANGLE: {
      const pnt_2d* c = piece.geometry.triangle.corners;
      return {c, c + 3};
    }
    default: {
      std::vector<pnt_2d> points;
      for (const BreakdownVertex* v = piece.geometry.polygon.vertices; v; v = v->next)
        points.push_back({v->x, v->y});
      return points;
    }
  }
}

// Allows 0.2 percent of the area plus one: for an area of 99 the sum may be off by 0.2. The added
// one keeps the allowance above zero for tiny areas.
bool piecesAddUp(double sum, double area) {
  return std::fabs(sum - area) <= (std::fabs(area) + 1) * 0.002;
}

// The split pieces lie within the chord polygon, each with the area of its
// own corners; the circular segments add up to those of the bulged sides.
void expectPiecesFit(const Pieces& pieces, const geometry_oracle::Ring& chords,
                     double exactSegmentSum) {
  double segments = 0;
  for (const BreakdownPiece* piece : pieces.all()) {
    // A segment bowed outwards lies outside the chord polygon and one bowed inwards counts as
    // negative, so the checks below suit only the straight-sided pieces.
    if (piece->kind == BREAKDOWN_CIRCULAR_SEGMENT) {
      segments += piece->area;
      continue;
    }
    const geometry_oracle::Ring own = cornersOf(*piece);
    EXPECT_GT(piece->area, 0);
    EXPECT_NEAR(piece->area, geometry_oracle::area(own), 1e-9 * (piece->area + 1));
    // Cover alone says nothing about gaps between pieces; the caller's check of the sum of the
    // areas does.
    EXPECT_TRUE(geometry_oracle::coveredBy(own, chords))
        << geometry_oracle::wkt(own) << " outside " << geometry_oracle::wkt(chords);
  }
  // This holds only while no arc is halved. A half circle of radius 5 has a segment of 39.27, but
  // its two quarter segments make only 14.27, the rest going to the polygon between them.
  EXPECT_NEAR(segments, exactSegmentSum, 1e-6 * (std::fabs(exactSegmentSum) + 1));
}

TEST(BreakdownCrossCheck, GeneratedFloorPlansAddUp) {
  // The plans come from one random sequence, so an added, dropped or reordered call of next
  // changes the plans after it.
  FloorPlans plans(20240611);
  int outlines = 0, bulged = 0, arcPieces = 0;
  double worstAreaError = 0;
  for (int i = 0; i < 150; ++i) {
    for (const bool withBulges : {false, true}) {
      const bool withChamfers = i % 2 == 1;
      // Between 1 and 12 columns. Chamfers go with odd i, so chamfered plans have an even number
      // of columns.
      const std::vector<Corner> counterClockwise = plans.next(1 + i % 12, withBulges, withChamfers);
      const geometry_oracle::Ring chords = pointsOf(counterClockwise);
      // Taken once from the counter-clockwise outline and used for both directions: reversing
      // swaps the sign of each bulge along with the orientation, so the same arcs still add or
      // take away area.
      const double segments = exactSegments(counterClockwise);
      const double expected = geometry_oracle::area(chords) + segments;
      for (const bool clockwise : {false, true}) {
        const std::vector<Corner> corners =
            clockwise ? reversed(counterClockwise) : counterClockwise;
        SCOPED_TRACE(testing::Message()
                     << "plan " << i << (withBulges ? " bulged" : "")
                     << (withChamfers ? " chamfered" : "") << (clockwise ? " clockwise" : ""));
        const Chain chain(corners);
        const int32_t status = clockwise ? BREAKDOWN_CLOCKWISE : BREAKDOWN_COUNTER_CLOCKWISE;
        double area = 0;
        // A wrong status ends the whole test, as the area and pieces checked below would mean
        // nothing.
        ASSERT_EQ(CalcAreaSimple(chain.head(), &area), status);
        EXPECT_NEAR(area, expected, 1e-6 * (expected + 1));
        worstAreaError = std::max(worstAreaError, std::fabs(area - expected) / (expected + 1));

        Pieces pieces;
        ASSERT_EQ(CalcArea(chain.head(), pieces.list()), status);
        // Compared with the area from CalcAreaSimple, which has just been held to the independent
        // value far more tightly.
        EXPECT_TRUE(piecesAddUp(pieces.sumOfAreas(), area))
            << pieces.sumOfAreas() << " vs " << area;
        expectPiecesFit(pieces, chords, segments);
        for (const BreakdownPiece* piece : pieces.all())
          arcPieces += piece->kind == BREAKDOWN_CIRCULAR_SEGMENT;
        ++outlines;
        // Counts outlines, not sides: 300 of the 600. The check after the loops therefore asks for
        // one arc piece per bulged outline on average, not for one in each.
        bulged += withBulges;
      }
    }
  }
  // The bulged plans really reach the breakdown's arcs, not only its polygons.
  EXPECT_GE(arcPieces, bulged);
  std::printf("%d outlines, %d with bulges, %d arc pieces; worst relative area error %.3g\n",
              outlines, bulged, arcPieces, worstAreaError);
}

}  // namespace
