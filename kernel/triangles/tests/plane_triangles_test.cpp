#include "kernel/kvmath.h"
#include "kernel/kvtriangle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The six parts of a triangle measured from its corners: sides as distances,
// angles from the dot and cross products of the edges that meet there.
struct Triangle {
  double A, B, C, a, b, c;
};

double angleAt(pnt_2d p, pnt_2d q, pnt_2d r) {
  const double ux = q.x - p.x, uy = q.y - p.y, vx = r.x - p.x, vy = r.y - p.y;
  return std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy);
}

Triangle measured(pnt_2d pA, pnt_2d pB, pnt_2d pC) {
  return {angleAt(pA, pB, pC),
          angleAt(pB, pC, pA),
          angleAt(pC, pA, pB),
          std::hypot(pB.x - pC.x, pB.y - pC.y),
          std::hypot(pC.x - pA.x, pC.y - pA.y),
          std::hypot(pA.x - pB.x, pA.y - pB.y)};
}

constexpr double nearAngle = 1e-9;
// Relative: the ten-decimal pi leaves errors of about 1e-11 in each angle.
constexpr double nearLength = 1e-9;

// Acute, obtuse at each corner, tall and thin, and far from the origin.
const Triangle triangles[] = {
    measured({0, 0}, {4, 0}, {1, 3}),    measured({0, 0}, {5, 0}, {-2, 1}),
    measured({0, 0}, {10, 0}, {9, 0.5}), measured({3, 0}, {0, 0}, {1.5, -0.2}),
    measured({0, 0}, {1, 0}, {0.3, 7}),  measured({1000, 2000}, {1500, 2200}, {900, 2600}),
};

TEST(PlaneTriangles, ObliqueSolversAgreeWithTheMeasuredTriangle) {
  for (const Triangle& t : triangles) {
    SCOPED_TRACE(testing::Message() << "a " << t.a << " b " << t.b << " c " << t.c);
    double x = 0, y = 0, z = 0;
    ASSERT_EQ(kv_asaoblique(&t.c, &t.A, &t.B, &x, &y, &z), 0);
    EXPECT_NEAR(x, t.a, nearLength * t.a);
    EXPECT_NEAR(y, t.b, nearLength * t.b);
    EXPECT_NEAR(z, t.C, nearAngle);

    ASSERT_EQ(kv_saaoblique(&t.a, &t.A, &t.B, &x, &y, &z), 0);
    EXPECT_NEAR(x, t.b, nearLength * t.b);
    EXPECT_NEAR(y, t.c, nearLength * t.c);
    EXPECT_NEAR(z, t.C, nearAngle);

    ASSERT_EQ(kv_sasoblique(&t.b, &t.c, &t.A, &x, &y, &z), 0);
    EXPECT_NEAR(x, t.a, nearLength * t.a);
    EXPECT_NEAR(y, t.B, nearAngle);
    EXPECT_NEAR(z, t.C, nearAngle);

    ASSERT_EQ(kv_sssoblique(&t.a, &t.b, &t.c, &x, &y, &z), 0);
    EXPECT_NEAR(x, t.A, nearAngle);
    EXPECT_NEAR(y, t.B, nearAngle);
    EXPECT_NEAR(z, t.C, nearAngle);
  }
}

TEST(PlaneTriangles, WorkedValues) {
  const double sixty = 1.0471975512, ten = 10;
  double a = 0, b = 0, C = 0;
  ASSERT_EQ(kv_asaoblique(&ten, &sixty, &sixty, &a, &b, &C), 0);
  EXPECT_NEAR(a, 10, 1e-9);
  EXPECT_NEAR(b, 10, 1e-9);
  EXPECT_NEAR(C, sixty, 1e-9);

  // b = 1, c = 2: b - c cos A vanishes, so C is right and B is 30 degrees.
  const double one = 1, two = 2, three = 3;
  double side = 0, B = 0;
  ASSERT_EQ(kv_sasoblique(&one, &two, &sixty, &side, &B, &C), 0);
  EXPECT_NEAR(side, std::sqrt(3.0), 1e-9);
  EXPECT_NEAR(C, KV_HALF_PI, 1e-9);
  EXPECT_NEAR(B, KV_PI / 6, 1e-9);
  // b = 1, c = 3: the denominator is negative and C obtuse.
  ASSERT_EQ(kv_sasoblique(&one, &three, &sixty, &side, &B, &C), 0);
  EXPECT_NEAR(side, std::sqrt(7.0), 1e-9);
  EXPECT_NEAR(C, 1.76092, 1e-5);
  EXPECT_NEAR(B, 0.33347, 1e-5);

  const double four = 4, five = 5;
  double A = 0;
  ASSERT_EQ(kv_sssoblique(&three, &four, &five, &A, &B, &C), 0);
  EXPECT_NEAR(C, KV_HALF_PI, 1e-9);
  EXPECT_NEAR(B, std::acos(0.6), 1e-9);
  EXPECT_NEAR(A, KV_PI - B - C, 1e-12);
}

// Sides that only just close make a straight angle, not a NaN.
TEST(PlaneTriangles, FlatTriangleOfThreeSides) {
  const double a = 1, b = 2, c = 3 + 1e-8;
  double A = -1, B = -1, C = -1;
  ASSERT_EQ(kv_sssoblique(&a, &b, &c, &A, &B, &C), 0);
  EXPECT_NEAR(C, KV_PI, 1e-9);
  EXPECT_NEAR(B, 0, 1e-3);
  EXPECT_NEAR(A, 0, 1e-3);
}

// A failure returns its code and leaves every output as it was.
TEST(PlaneTriangles, FailuresWriteNothing) {
  using Solver =
      int32_t (*)(const double*, const double*, const double*, double*, double*, double*);
  struct Case {
    Solver solve;
    double first, second, third;
    int32_t code;
  };
  const double halfPi = KV_HALF_PI, stored = 1.570797;
  const Case cases[] = {
      {kv_asaoblique, 10, stored, 0.5, 37},
      {kv_asaoblique, 10, halfPi, 0.5, 37},  // a true right angle counts as right
      {kv_asaoblique, 10, 0.5, halfPi + 2e-7, 37},
      {kv_asaoblique, 10, 0, 0.5, 39},
      {kv_asaoblique, 0, 0.5, 0.5, 39},
      {kv_asaoblique, 10, 1.0, KV_PI - 1.0, 38},
      {kv_asaoblique, 10, 2.0, 1.2, 38},
      {kv_saaoblique, 0, 0.5, 0.5, 39},
      {kv_saaoblique, 3, 2.0, KV_PI - 2.0, 38},
      {kv_saaoblique, 3, halfPi, 0.5, 37},
      {kv_sasoblique, 1, 2, halfPi, 37},
      {kv_sasoblique, 1, 2, stored, 37},
      {kv_sasoblique, 0, 2, 1.0, 39},
      {kv_sasoblique, 1, -2, 1.0, 39},
      {kv_sasoblique, 1, 2, KV_PI, 38},  // no room for the other two angles
      {kv_sssoblique, 1, 2, 5, 34},
      {kv_sssoblique, 0, 2, 2, 34},
      {kv_sssoblique, 3, -4, 5, 34},
  };
  const double sentinel = -7.5;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << " " << c.second << " " << c.third);
    double x = sentinel, y = sentinel, z = sentinel;
    EXPECT_EQ(c.solve(&c.first, &c.second, &c.third, &x, &y, &z), c.code);
    EXPECT_EQ(x, sentinel);
    EXPECT_EQ(y, sentinel);
    EXPECT_EQ(z, sentinel);
  }
}

// Two sides and the angle opposite the first: an acute A gives no triangle
// below the height b sin A, a right one at it, the acute-B one of two between
// the height and b, one from b on; an A that is not acute needs a > b.
TEST(PlaneTriangles, TwoSidesAndAnOppositeAngle) {
  const double b = 10, A = 0.5;
  const double height = b * std::sin(A);
  struct Case {
    double a, A;
    bool solved;
  };
  const Case cases[] = {
      {height * 0.9, A, false},
      {height, A, true},
      {height * 1.5, A, true},
      {b, A, true},
      {15, A, true},
      {9, 2.0, false},
      {10, 2.0, false},
      {12, 2.0, true},
      {12, KV_HALF_PI, true},
      {0, A, false},
      {5, 0, false},
      {12, KV_PI, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "a " << c.a << " A " << c.A);
    const double sentinel = -7.5;
    double C = sentinel, B = sentinel, side = sentinel;
    const int32_t result = kv_ssaoblique(&c.a, &b, &c.A, &C, &B, &side);
    if (!c.solved) {
      EXPECT_EQ(result, 36);
      EXPECT_EQ(C, sentinel);
      EXPECT_EQ(B, sentinel);
      EXPECT_EQ(side, sentinel);
      continue;
    }
    ASSERT_EQ(result, 0);
    EXPECT_LE(B, KV_HALF_PI + 1e-9);
    EXPECT_NEAR(c.A + B + C, KV_PI, 1e-12);
    // The law of sines and the law of cosines hold for the triangle returned.
    EXPECT_NEAR(std::sin(B) / b, std::sin(c.A) / c.a, 1e-9);
    EXPECT_NEAR(side * side, c.a * c.a + b * b - 2 * c.a * b * std::cos(C), 1e-9 * side * side);
  }
  // At the height the triangle is right-angled at B.
  double C = 0, B = 0, side = 0;
  ASSERT_EQ(kv_ssaoblique(&height, &b, &A, &C, &B, &side), 0);
  EXPECT_NEAR(B, KV_HALF_PI, 1e-6);
}

// The right triangle 3, 4, 5 with the right angle at C: A = atan(3/4).
TEST(PlaneTriangles, RightTriangleFromEachPairOfParts) {
  const double stored = 1.570797;
  const double A = std::atan(0.75), B = std::atan(4.0 / 3.0);
  struct Case {
    const char* pair;
    double A, B, a, b, c;
  };
  const Case cases[] = {
      {"legs", 0, 0, 3, 4, 0},
      {"a and hypotenuse", 0, 0, 3, 0, 5},
      {"b and hypotenuse", 0, 0, 0, 4, 5},
      {"a and B", 0, B, 3, 0, 0},
      {"a and A", A, 0, 3, 0, 0},
      {"b and B", 0, B, 0, 4, 0},
      {"b and A", A, 0, 0, 4, 0},
      {"hypotenuse and B", 0, B, 0, 0, 5},
      {"hypotenuse and A", A, 0, 0, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pair);
    double pA = c.A, pB = c.B, pC = stored, a = c.a, b = c.b, side = c.c;
    ASSERT_EQ(kv_righttriangle(&pA, &pB, &pC, &a, &b, &side), 0);
    EXPECT_NEAR(a, 3, 1e-5);
    EXPECT_NEAR(b, 4, 1e-5);
    EXPECT_NEAR(side, 5, 1e-5);
    EXPECT_NEAR(pA, A, 1e-6);
    EXPECT_NEAR(pB, B, 1e-6);
    // One acute angle is the complement of the other, from 1.570797.
    EXPECT_NEAR(pA + pB, stored, 1e-12);
    EXPECT_EQ(pC, stored);
  }
}

TEST(PlaneTriangles, RightTriangleWorkedValuesAndPriority) {
  const double stored = 1.570797;
  // Legs 3 and 4: the first acute angle from the arc tangent, the other its
  // complement from the stored right angle.
  double A = 0, B = 0, C = stored, a = 3, b = 4, c = 0;
  ASSERT_EQ(kv_righttriangle(&A, &B, &C, &a, &b, &c), 0);
  EXPECT_NEAR(c, 5, 1e-12);
  EXPECT_NEAR(A, std::atan(0.75), 1e-12);
  EXPECT_NEAR(B, stored - A, 1e-15);

  // Everything given: the hypotenuse and A decide, a, b and B are replaced.
  A = std::atan(0.75), B = 9, C = stored, a = 9, b = 9, c = 5;
  ASSERT_EQ(kv_righttriangle(&A, &B, &C, &a, &b, &c), 0);
  EXPECT_EQ(c, 5);
  EXPECT_EQ(A, std::atan(0.75));
  EXPECT_NEAR(a, 3, 1e-12);
  EXPECT_NEAR(b, 4, 1e-12);
  EXPECT_NEAR(B, stored - A, 1e-15);

  // The right angle at A: a is the hypotenuse, c and b the legs.
  A = KV_HALF_PI, B = 0, C = 0, a = 0, b = 4, c = 3;
  ASSERT_EQ(kv_righttriangle(&A, &B, &C, &a, &b, &c), 0);
  EXPECT_NEAR(a, 5, 1e-12);
  EXPECT_NEAR(C, std::atan(0.75), 1e-12);
  EXPECT_EQ(A, KV_HALF_PI);
}

TEST(PlaneTriangles, RightTriangleFailuresWriteNothing) {
  const double stored = 1.570797;
  struct Case {
    const char* what;
    double A, B, C, a, b, c;
    int32_t code;
  };
  const Case cases[] = {
      {"one part only", 0, 0, stored, 3, 0, 0, 34},
      {"no right angle", 0.5, 0.7, 1.2, 3, 4, 0, 35},
      {"leg as long as the hypotenuse", 0, 0, stored, 5, 0, 5, 34},
      {"leg longer than the hypotenuse", 0, 0, stored, 0, 6, 5, 34},
      {"acute angle that is right", stored, 0, stored, 3, 0, 0, 34},
      {"acute angle that is obtuse", 0, 2.0, stored, 0, 0, 5, 34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Triangle t{c.A, c.B, c.C, c.a, c.b, c.c};
    EXPECT_EQ(kv_righttriangle(&t.A, &t.B, &t.C, &t.a, &t.b, &t.c), c.code);
    EXPECT_EQ(t.A, c.A);
    EXPECT_EQ(t.B, c.B);
    EXPECT_EQ(t.C, c.C);
    EXPECT_EQ(t.a, c.a);
    EXPECT_EQ(t.b, c.b);
    EXPECT_EQ(t.c, c.c);
  }
}

TEST(PlaneTriangles, IncentreIsEquallyFarFromTheThreeSides) {
  struct Case {
    pnt_2d p0, p1, p2, centre;
  };
  const Case cases[] = {
      {{0, 0}, {4, 0}, {0, 3}, {1, 1}}, {{2, 5}, {2, 5}, {2, 5}, {2, 5}},
      {{0, 0}, {0, 0}, {2, 0}, {1, 0}},  // p0 = p1: the side p0 p2
      {{0, 0}, {2, 0}, {2, 0}, {1, 0}},  // p1 = p2: the side p0 p1
      {{0, 0}, {2, 0}, {0, 0}, {1, 0}},  // p0 = p2: the side p0 p1
  };
  for (const Case& c : cases) {
    pnt_2d out{-1, -1};
    kv_int_bisect_tria(&c.p0, &c.p1, &c.p2, &out);
    EXPECT_NEAR(out.x, c.centre.x, 1e-12);
    EXPECT_NEAR(out.y, c.centre.y, 1e-12);
  }

  const pnt_2d p[3] = {{-1, 0.5}, {7, -2}, {3, 6}};
  pnt_2d centre{};
  kv_int_bisect_tria(&p[0], &p[1], &p[2], &centre);
  auto distanceToLine = [&centre](pnt_2d u, pnt_2d v) {
    return std::fabs((v.x - u.x) * (centre.y - u.y) - (v.y - u.y) * (centre.x - u.x)) /
           std::hypot(v.x - u.x, v.y - u.y);
  };
  const double r = distanceToLine(p[0], p[1]);
  EXPECT_NEAR(distanceToLine(p[1], p[2]), r, 1e-12);
  EXPECT_NEAR(distanceToLine(p[2], p[0]), r, 1e-12);
}

}  // namespace
