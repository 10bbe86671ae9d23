/*
 * Checks the tolerance comparisons and the small scalar helpers built around them. Two-value
 * comparisons use an allowance that grows with the second value, while tests against zero use eps
 * unchanged. Many cases sit on the edge of an allowance or just past it, since that is where a
 * strict and an inclusive comparison part. The remaining tests fix what the helpers answer for
 * near-zero, reversed, negative or null input.
 */
#include "kernel/kvmath.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Comparison = int32_t (*)(double, double, double);
using ZeroTest = int32_t (*)(double, double);

TEST(ToleranceComparisons, AllowanceGrowsWithTheSecondValue) {
  // The values fit an allowance of eps * (1 + |b|): for b = 1000 that is 0.0001001, so a
  // difference of 0.0001 is equal and 0.0002 is not.
  EXPECT_EQ(kv_parmeq(1000.0001, 1000.0, 1e-7), 1);
  EXPECT_EQ(kv_parmeq(1000.0, 1000.0001, 1e-7), 1);
  EXPECT_EQ(kv_parmeq(1000.0002, 1000.0, 1e-7), 0);
  EXPECT_EQ(kv_parmne(1000.0002, 1000.0, 1e-7), 1);
  EXPECT_EQ(kv_parmne(1000.0001, 1000.0, 1e-7), 0);
  // Near zero the allowance is eps itself.
  EXPECT_EQ(kv_parmeq(1e-7, 0.0, 1e-7), 1);
  EXPECT_EQ(kv_parmeq(1.5e-7, 0.0, 1e-7), 0);
}

TEST(ToleranceComparisons, OrderingsMoveTheBoundByTheAllowance) {
  // With b = 1 and eps 0.5 the allowance is exactly 1.
  struct Case {
    const char* name;
    Comparison compare;
    double a;
    int32_t expected;
  };
  // The strict tests need a to clear the allowance: lt holds below 1 - 1 = 0 and gt above 1 + 1 =
  // 2. The inclusive ones accept a up to that far on the wrong side, so le still holds at 2 and ge
  // at 0.
  const Case cases[] = {
      {"lt", kv_parmlt, -0.01, 1}, {"lt", kv_parmlt, 0.0, 0},   {"le", kv_parmle, 2.0, 1},
      {"le", kv_parmle, 2.01, 0},  {"gt", kv_parmgt, 2.01, 1},  {"gt", kv_parmgt, 2.0, 0},
      {"ge", kv_parmge, 0.0, 1},   {"ge", kv_parmge, -0.01, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.compare(c.a, 1.0, 0.5), c.expected) << c.name << " " << c.a;
  EXPECT_EQ(kv_parmgt(3.0, 3.0, 1e-7), 0);
  EXPECT_EQ(kv_parmge(3.0, 3.0, 1e-7), 1);
}

TEST(ToleranceComparisons, ZeroTestsUseEpsItself) {
  struct Case {
    const char* name;
    ZeroTest test;
    double a;
    int32_t expected;
  };
  // A value of exactly eps still counts as zero: -0.5 passes zero and gezero but not ltzero, which
  // first holds at -0.51 here.
  const Case cases[] = {
      {"zero", kv_parmzero, -0.5, 1},      {"zero", kv_parmzero, 0.51, 0},
      {"notzero", kv_parmnotzero, 0.5, 0}, {"notzero", kv_parmnotzero, -0.51, 1},
      {"ltzero", kv_parmltzero, -0.5, 0},  {"ltzero", kv_parmltzero, -0.51, 1},
      {"lezero", kv_parmlezero, 0.5, 1},   {"lezero", kv_parmlezero, 0.51, 0},
      {"gtzero", kv_parmgtzero, 0.5, 0},   {"gtzero", kv_parmgtzero, 0.51, 1},
      {"gezero", kv_parmgezero, -0.5, 1},  {"gezero", kv_parmgezero, -0.51, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.test(c.a, 0.5), c.expected) << c.name << " " << c.a;
}

TEST(ScalarFunctions, MinimumAndMaximumPreferTheSecondWhenEqual) {
  EXPECT_EQ(kv_rmax(5.0, 5.00000001), 5.00000001);
  // Values within the tolerance are equal and the second is returned, even though it is the
  // smaller one here; the order of the arguments matters.
  EXPECT_EQ(kv_rmax(5.00000001, 5.0), 5.0);
  EXPECT_EQ(kv_rmax(6.0, 5.0), 6.0);
  EXPECT_EQ(kv_rmin(4.0, 5.0), 4.0);
  EXPECT_EQ(kv_rmin(5.00000001, 5.0), 5.0);
  EXPECT_EQ(kv_imax(3, 3, 1), 3);
  EXPECT_EQ(kv_imax(1, 2, 7), 7);
  EXPECT_EQ(kv_imin(2, 1, 1), 1);
  EXPECT_EQ(kv_imin(-4, 0, 9), -4);
}

TEST(ScalarFunctions, RangeTestsTakeEitherBoundFirst) {
  // The bounds may come in descending order, and each is widened by the tolerance: 10.0000005 is
  // inside, 10.00001 is not.
  EXPECT_EQ(kv_between(0.0, 10.0, -10.0), 1);
  EXPECT_EQ(kv_between(10.0000005, 0.0, 10.0), 1);
  EXPECT_EQ(kv_between(10.00001, 0.0, 10.0), 0);
  EXPECT_EQ(kv_between(-0.5, 0.0, 10.0), 0);

  // The segment runs from its larger to its smaller coordinates. The test is for its bounding box
  // and not the line itself: (5, 2) passes although the line has y = 2.5 there.
  const line_2d segment{{10.0, 5.0}, {0.0, 0.0}};
  struct Case {
    pnt_2d point;
    int32_t expected;
  };
  const Case cases[] = {{{5.0, 2.0}, 1},  {{10.0000005, 5.0}, 1}, {{0.0, -5e-8}, 1},
                        {{11.0, 2.0}, 0}, {{5.0, 5.1}, 0},        {{-0.1, 0.0}, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(kv_inbetween(&segment, &c.point), c.expected) << c.point.x << ", " << c.point.y;
  EXPECT_EQ(kv_inbetween(nullptr, &cases[0].point), 0);
}

TEST(ScalarFunctions, SmallHelpers) {
  // One value lies inside the tolerance and is set to 0; the other lies outside and must stay as
  // it is.
  double tiny = 5e-8, small = 2e-7;
  kv_settozero(&tiny);
  kv_settozero(&small);
  EXPECT_EQ(tiny, 0.0);
  EXPECT_EQ(small, 2e-7);

  double a = 1.0, b = 2.0;
  kv_exchange(&a, &b);
  EXPECT_EQ(a, 2.0);
  EXPECT_EQ(b, 1.0);

  EXPECT_EQ(kv_sumsqrdparms(3.0, -4.0), 25.0);
  EXPECT_EQ(kv_inverse(4.0), 0.25);
  // The inverse of a value within the tolerance of zero is 0, not a huge number.
  EXPECT_EQ(kv_inverse(-5e-8), 0.0);
}

TEST(ScalarFunctions, AngleConversionsUseTheTenDecimalConstants) {
  EXPECT_DOUBLE_EQ(kv_degrees(1.0), 57.2957795131);
  EXPECT_DOUBLE_EQ(kv_radian(1.0), 0.01745329252);
  // 180 degrees is the ten-decimal pi, not the closest double to pi.
  EXPECT_NEAR(kv_radian(180.0), 3.1415926536, 1e-13);
  // The ten-decimal constant exceeds pi by about 1.02e-11, so this fails if the conversion moves
  // to a more exact pi.
  EXPECT_GT(kv_radian(180.0) - 3.14159265358979, 1e-11);
}

TEST(ScalarFunctions, GreatestCommonDivisor) {
  struct Case {
    int32_t u, v, expected;
  };
  // A negative argument gives 1 whatever the other is, and a zero gives the other argument. The
  // INT_MAX row covers the top of the int32_t range.
  const Case cases[] = {{12, 18, 6},
                        {18, 12, 6},
                        {48, 36, 12},
                        {17, 5, 1},
                        {1 << 30, 3 << 20, 1 << 20},
                        {INT_MAX, INT_MAX, INT_MAX},
                        {-4, 6, 1},
                        {4, -6, 1},
                        {0, 7, 7},
                        {7, 0, 7},
                        {0, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(kv_gcd(c.u, c.v), c.expected) << c.u << ", " << c.v;
}

TEST(ScalarFunctions, QuadraticEquation) {
  double root1 = 0.0, root2 = 0.0;
  // The discriminant is 9 - 8 = 1, so the roots are (3 + 1) / 2 = 2 and (3 - 1) / 2 = 1, in that
  // order.
  EXPECT_EQ(kv_quadratic_eq(1.0, -3.0, 2.0, &root1, &root2), 0);
  EXPECT_EQ(root1, 2.0);
  EXPECT_EQ(root2, 1.0);
  EXPECT_EQ(kv_quadratic_eq(1.0, 2.0, 1.0, &root1, &root2), 0);
  EXPECT_EQ(root1, -1.0);
  EXPECT_EQ(root2, -1.0);
  // The root with the added square root comes first whatever the sign of a.
  EXPECT_EQ(kv_quadratic_eq(-1.0, 3.0, -2.0, &root1, &root2), 0);
  EXPECT_EQ(root1, 1.0);
  EXPECT_EQ(root2, 2.0);
  // A discriminant a hair below 0 counts as 0.
  EXPECT_EQ(kv_quadratic_eq(1.0, 0.0, 1.25e-8, &root1, &root2), 0);
  EXPECT_EQ(root1, 0.0);
  EXPECT_EQ(root2, 0.0);

  // A result of 1 means no roots and leaves both outputs alone, which the 99s show. It comes from
  // a negative discriminant, and also from a leading coefficient within the tolerance of 0: the
  // equation is not solved as a linear one.
  root1 = root2 = 99.0;
  EXPECT_EQ(kv_quadratic_eq(1.0, 0.0, 1.0, &root1, &root2), 1);
  EXPECT_EQ(kv_quadratic_eq(5e-8, 2.0, 1.0, &root1, &root2), 1);
  EXPECT_EQ(root1, 99.0);
  EXPECT_EQ(root2, 99.0);
}

}  // namespace
