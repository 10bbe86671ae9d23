// The measures of a polygon: orientation, area, kind, longest side and the
// second measure.

#include "breakdown/polygon_measures.h"
#include "breakdown/areasplit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using areasplit::Measures;
using areasplit::Ring;
using vorn::Tolerance;

constexpr vorn::Tolerance kMeasureTol{1e-5};

Measures measureOf(const std::vector<pnt_2d>& points) {
  Ring ring;
  for (const pnt_2d& p : points) ring.append(p);
  return areasplit::measure(ring, kMeasureTol);
}

// The table fills these fields by position, so their order is part of every row. longestStart
// indexes the vertex where the longest side begins: (0,0), (4,0), (0,3) has sides 4, 5 and 3, so
// it is 1.
struct MeasureCase {
  const char* name;
  std::vector<pnt_2d> points;
  // In the table orientation is -1 for counter-clockwise points (y upwards), 1 for clockwise ones
  // and 0 where the area is 0.
  int32_t orientation, kind;
  double area, longest;
  std::size_t longestStart;
  // Height over the longest side for a triangle, 2 * 6 / 5 = 2.4 in the first row; 0 for the
  // pentagon.
  double second;
};

TEST(BreakdownPolygonMeasures, Table) {
  const MeasureCase cases[] = {
      {"Triangle", {{0, 0}, {4, 0}, {0, 3}}, -1, BREAKDOWN_TRIANGLE, 6, 5, 1, 2.4},
      {"TriangleOnLevelBase", {{0, 0}, {10, 0}, {3, 2}}, -1, BREAKDOWN_TRIANGLE, 10, 10, 0, 2},
      {"TriangleOnUprightBase", {{0, 0}, {1, 4}, {0, 10}}, -1, BREAKDOWN_TRIANGLE, 5, 10, 2, 1},
      {"SquareClockwise",
       {{0, 0}, {0, 10}, {10, 10}, {10, 0}},
       1,
       BREAKDOWN_FOUR_CORNER,
       100,
       10,
       0,
       10},
      // The first longest side wins; the second measure is the side before it.
      {"Rectangle", {{0, 0}, {4, 0}, {4, 10}, {0, 10}}, -1, BREAKDOWN_FOUR_CORNER, 40, 10, 1, 4},
      {"Pentagon", {{0, 0}, {4, 0}, {4, 4}, {2, 6}, {0, 4}}, -1, BREAKDOWN_POLYGON, 20, 4, 0, 0},
      {"TwoVertices", {{0, 0}, {3, 4}}, 0, 2, 0, 5, 0, 0},
      {"Flat", {{0, 0}, {1, 0}, {2, 0}}, 0, BREAKDOWN_TRIANGLE, 0, 2, 2, 0},
  };
  for (const MeasureCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Measures m = measureOf(c.points);
    EXPECT_EQ(m.orientation, c.orientation);
    EXPECT_EQ(m.kind, c.kind);
    EXPECT_DOUBLE_EQ(m.area, c.area);
    EXPECT_DOUBLE_EQ(m.longest_side, c.longest);
    EXPECT_EQ(m.longest_start, c.longestStart);
    // An absolute margin, wider at these sizes than the four units in the last place
    // EXPECT_DOUBLE_EQ allows.
    EXPECT_NEAR(m.second_measure, c.second, 1e-12);
  }
}

}  // namespace
