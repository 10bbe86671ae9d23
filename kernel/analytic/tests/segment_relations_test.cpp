/*
 * Checks the codes and the geometry returned for pairs of plane segments: where one lies against
 * the other, how they cross or overlap, and which line halves the angle between them. Tables pair
 * segments with an expected code, and a failing case prints its label or its coordinates. The
 * codes depend on the order of each segment's ends, so some shapes appear again with their ends
 * swapped.
 */
#include "kernel/kvanalytic.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SegmentPosition, CodesOfOneSegmentAgainstAnother) {
  struct Case {
    const char* what;
    line_2d s1, s2;
    int32_t code;
  };
  // Swapping the first segment's ends turns 7 into 10: the line y = x meets (0, 0) in both cases,
  // though the other segment itself starts only at (1, 1).
  const Case cases[] = {
      {"crossing diagonals of a square", {{0, 0}, {1, 1}}, {{0, 1}, {1, 0}}, 1},
      {"both ends on one side", {{0, 2}, {4, 3}}, {{0, 0}, {4, 0}}, 2},
      {"first points meet, the second end off", {{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}, 4},
      {"first points meet, the second end on", {{0, 0}, {0, 0.5}}, {{0, 0}, {0, 1}}, 3},
      {"second end on the other segment", {{-1, 0}, {0, 0}}, {{0, -1}, {0, 1}}, 5},
      {"the other lies within", {{0, 0}, {3, 0}}, {{1, 0}, {2, 0}}, 6},
      {"the other's line through the first end", {{0, 0}, {2, 1}}, {{1, 1}, {2, 2}}, 7},
      {"the other's line through the second end", {{2, 1}, {0, 0}}, {{1, 1}, {2, 2}}, 10},
      {"collinear apart", {{0, 0}, {1, 0}}, {{2, 0}, {3, 0}}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(kv_lineloc(&c.s1, &c.s2), c.code) << c.what;
}

// The line through the point at the angle, as an equation to compare with.
bool passesThrough(const ile_2d& line, const pnt_2d& p) {
  // Dividing the sum by hypot(a, b) would give the point's distance from the line, so this bound
  // holds however the coefficients are scaled.
  return std::fabs(line.a * p.x + line.b * p.y + line.c) <= 1e-9 * std::hypot(line.a, line.b);
}

TEST(Bisector, HalvesTheAngleOrRunsMidwayBetweenParallels) {
  ile_2d out;
  const line_2d xAxis{{0, 0}, {1, 0}}, yAxis{{0, 0}, {0, 1}};
  ASSERT_EQ(kv_bisector_two_lines(&xAxis, &yAxis, &out), 1);
  EXPECT_TRUE(passesThrough(out, {0, 0}));
  EXPECT_TRUE(passesThrough(out, {3, 3}));

  // The segments need not reach their lines' crossing; a line given downwards
  // is turned to run upwards first.
  const line_2d steep{{2, 2 * std::sqrt(3.0)}, {1, std::sqrt(3.0)}}, level{{1, 0}, {2, 0}};
  // The steep line is y = sqrt(3) x, at 60 degrees. Used as given it would point to -120 degrees,
  // and the halfway line would lie at -60 instead of 30.
  ASSERT_EQ(kv_bisector_two_lines(&level, &steep, &out), 1);
  EXPECT_TRUE(passesThrough(out, {0, 0}));
  EXPECT_TRUE(passesThrough(out, {std::sqrt(3.0), 1}));  // 30 degrees

  const line_2d right{{0, 0}, {4, 0}}, left{{4, 2}, {0, 2}};
  ASSERT_EQ(kv_bisector_two_lines(&right, &left, &out), 2);
  EXPECT_TRUE(passesThrough(out, {0, 1}));
  EXPECT_TRUE(passesThrough(out, {9, 1}));

  out = {9, 9, 9};
  const line_2d sameWay{{0, 2}, {4, 2}};
  // Parallels running the same way give 0, and the 9 stored beforehand shows that a is not
  // written.
  EXPECT_EQ(kv_bisector_two_lines(&right, &sameWay, &out), 0);
  EXPECT_EQ(out.a, 9.0);
}

TEST(SegmentRelationship, CollinearTouchingAndCrossingCodes) {
  const line_2d base{{0, 0}, {4, 0}};
  struct Case {
    const char* what;
    line_2d other;
    int32_t code;
  };
  // P is the base's start and Q its end; A and B are the other's ends. From A = (2, -1), B at x =
  // 3 counts as forward (90) and B at x = 2 as square (91).
  const Case cases[] = {
      {"collinear, along", {{1, 0}, {2, 0}}, 120},
      {"collinear, against", {{2, 0}, {1, 0}}, 121},
      {"collinear beyond the end", {{5, 0}, {6, 0}}, 120},
      {"crossing inside, A below, forward", {{2, -1}, {3, 1}}, 90},
      {"crossing inside, A below, square", {{2, -1}, {2, 1}}, 91},
      {"crossing inside, A above, backward", {{2, 1}, {1, -1}}, 93},
      {"crossing inside, A above, forward", {{2, 1}, {3, -1}}, 95},
      {"A at P, B above and inwards", {{0, 0}, {1, 1}}, 50},
      {"A at P, B below and outwards", {{0, 0}, {-1, -1}}, 53},
      {"B at P, A above and square", {{0, 1}, {0, 0}}, 61},
      {"A at Q, B above and inwards", {{4, 0}, {3, 1}}, 30},
      {"B at Q, A below and outwards", {{5, -1}, {4, 0}}, 43},
      {"A inside, B below and square", {{2, 0}, {2, -1}}, 74},
      {"B inside, A above and backward", {{1, 1}, {2, 0}}, 82},
      {"crossing through Q, A below, square", {{4, -1}, {4, 1}}, 101},
      {"crossing through P, A above, forward", {{-1, 1}, {1, -1}}, 115},
      {"apart", {{5, 1}, {6, 2}}, 0},
  };
  for (const auto& c : cases) {
    pnt_2d out;
    EXPECT_EQ(kv_linerelationship(&base, &c.other, &out), c.code) << c.what;
  }

  // The crossing is written in the first segment's own frame.
  const line_2d tilted{{1, 1}, {4, 5}}, through{{4, 1}, {1, 5}};
  pnt_2d out;
  // Measured from (1, 1) along (0.6, 0.8), the other segment runs from (1.8, -2.4) to (3.2, 2.4),
  // so it crosses the axis at 2.5, upwards and forward.
  EXPECT_EQ(kv_linerelationship(&tilted, &through, &out), 90);
  EXPECT_NEAR(out.x, 2.5, 1e-9);
  EXPECT_NEAR(out.y, 0.0, 1e-9);
}

// Both ends lie on the line only within the tolerance, and not at one height:
// then the overlap codes tell where the ends lie.
TEST(SegmentRelationship, OverlapCodesWithinTheTolerance) {
  const line_2d base{{0, 0}, {4, 0}};
  struct Case {
    double xa, xb;
    int32_t code;
  };
  const Case cases[] = {
      {1, 3, 27}, {0, 3, 29}, {-1, 5, 23}, {1, 4, 28},    {5, 6, 125}, {-2, -1, 124},
      {3, 1, 17}, {5, 0, 12}, {4, 0, 13},  {-1, -2, 123}, {6, 5, 122},
  };
  for (const auto& c : cases) {
    // The ends differ in height by 1.8e-7, so the segment from 1 to 3 gets 27, while a level one
    // inside the base got 120 above.
    const line_2d other{{c.xa, 0.9e-7}, {c.xb, -0.9e-7}};
    pnt_2d out;
    EXPECT_EQ(kv_linerelationship(&base, &other, &out), c.code) << c.xa << " " << c.xb;
  }
}

}  // namespace
