#include "kernel/kvmath.h"
#include "kernel/kvtriangle.h"
#include "kernel/tests/engine_messages.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>

namespace {

// A record: A, B, C, a, b, c.
using Parts = std::array<double, 6>;
enum { A, B, C, a, b, c };

// The angle opposite side x by the spherical law of cosines.
double angleOpposite(double x, double y, double z) {
  return std::acos((std::cos(x) - std::cos(y) * std::cos(z)) / (std::sin(y) * std::sin(z)));
}

Parts fromSides(double sa, double sb, double sc) {
  return {
      angleOpposite(sa, sb, sc), angleOpposite(sb, sc, sa), angleOpposite(sc, sa, sb), sa, sb, sc};
}

// A record holding only the listed parts of the triangle.
Parts only(const Parts& t, std::initializer_list<int> given) {
  Parts parts{};
  for (int part : given) parts[part] = t[part];
  return parts;
}

constexpr double near = 1e-8;

bool matches(const Parts& found, const Parts& expected) {
  for (int i = 0; i < 6; ++i)
    if (std::fabs(found[i] - expected[i]) > near) return false;
  return true;
}

// Every angle of the record agrees with the spherical law of cosines.
void expectConsistent(const Parts& t) {
  EXPECT_NEAR(t[A], angleOpposite(t[a], t[b], t[c]), near);
  EXPECT_NEAR(t[B], angleOpposite(t[b], t[c], t[a]), near);
  EXPECT_NEAR(t[C], angleOpposite(t[c], t[a], t[b]), near);
}

testing::AssertionResult solvedAs(int32_t status, const Parts& first, const Parts& second,
                                  const Parts& expected) {
  if (status >= 1 && matches(first, expected)) return testing::AssertionSuccess();
  if (status == 2 && matches(second, expected)) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "status " << status << ", first A " << first[A] << " B " << first[B] << " C "
         << first[C] << " a " << first[a] << " b " << first[b] << " c " << first[c];
}

using SphericalMessages = EngineMessages;

// No part within the tolerance of 90 degrees; obtuse sides and angles, a
// small near-plane triangle and two isosceles ones.
const Parts obliqueTriangles[] = {
    fromSides(1.0, 0.9, 0.8), fromSides(2.0, 1.8, 0.7), fromSides(0.4, 0.6, 0.3),
    fromSides(2.5, 2.2, 1.0), fromSides(1.2, 0.8, 1.1), fromSides(1.0, 1.0, 0.6),
    fromSides(2.4, 2.4, 1.1),
};

TEST_F(SphericalMessages, ObliqueSolverFindsTheTriangleFromEveryConfiguration) {
  const std::initializer_list<int> configurations[] = {
      {a, b, c}, {A, B, C},             // three sides, three angles
      {a, b, C}, {b, c, A}, {a, c, B},  // two sides and the angle between
      {A, B, c}, {B, C, a}, {A, C, b},  // two angles and the side between
      {a, b, B}, {a, b, A}, {a, c, A}, {a, c, C}, {b, c, B}, {b, c, C},  // with an opposite angle
      {A, B, b}, {A, B, a}, {A, C, a}, {A, C, c}, {B, C, b}, {B, C, c},  // with an opposite side
  };
  for (const Parts& t : obliqueTriangles) {
    for (const auto& given : configurations) {
      SCOPED_TRACE(testing::Message()
                   << "sides " << t[a] << " " << t[b] << " " << t[c] << ", given parts "
                   << *given.begin() << " " << given.begin()[1] << " " << given.begin()[2]);
      Parts parts = only(t, given), second{};
      int32_t status = -1;
      kv_oblsphrtriag(&status, parts.data(), second.data());
      EXPECT_TRUE(solvedAs(status, parts, second, t));
      expectConsistent(parts);
      if (status == 2) expectConsistent(second);
    }
  }
  EXPECT_EQ(reports(), Reports{});
}

TEST(SphericalTriangles, ObliqueWorkedValues) {
  // Three sides: the angles by the half-angle formulas, the sides kept.
  Parts parts{0, 0, 0, 1.0, 0.9, 0.8}, second{};
  int32_t status = -1;
  kv_oblsphrtriag(&status, parts.data(), second.data());
  EXPECT_EQ(status, 1);
  EXPECT_EQ(parts[a], 1.0);
  EXPECT_EQ(parts[b], 0.9);
  EXPECT_EQ(parts[c], 0.8);
  EXPECT_NEAR(parts[A], angleOpposite(1.0, 0.9, 0.8), near);

  // Two sides and the angle opposite the shorter: two triangles.
  parts = {0, 0.6, 0, 1.2, 0.8, 0};
  kv_oblsphrtriag(&status, parts.data(), second.data());
  ASSERT_EQ(status, 2);
  EXPECT_NEAR(parts[A], 0.82364, 1e-5);
  EXPECT_NEAR(second[A], 2.31795, 1e-5);
  EXPECT_EQ(second[a], 1.2);
  EXPECT_EQ(second[B], 0.6);
  expectConsistent(parts);
  expectConsistent(second);

  // Opposite the longer side: one triangle.
  parts = {0, 0.6, 0, 0.8, 1.2, 0};
  kv_oblsphrtriag(&status, parts.data(), second.data());
  EXPECT_EQ(status, 1);
  expectConsistent(parts);

  parts = {0, 0, 1.0, 0.5, 1.0, 0};
  kv_oblsphrtriag(&status, parts.data(), second.data());
  ASSERT_EQ(status, 1);
  EXPECT_NEAR(parts[A], 0.59310, 1e-5);
  EXPECT_NEAR(parts[B], 1.76594, 1e-5);
  EXPECT_NEAR(parts[c], 0.80636, 1e-5);
}

// A part of 90 degrees, or parts that close into no triangle: status 0 and
// the record as it was. The second record's sides are cleared in every case.
TEST(SphericalTriangles, ObliqueSolverRefusals) {
  const Parts cases[] = {
      {0, 0, 0, KV_HALF_PI, 0.9, 0.8},
      {0, 0, KV_HALF_PI, 1.0, 0.9, 0},
      {0, 0, 0, 0.3, 0.4, 1.0},  // one side longer than the other two
      {0, 0, 0, 2.5, 2.4, 2.3},  // sides of more than a full circle
      {0.3, 0.4, 0.2, 0, 0, 0},  // angles of less than pi
      {0, 1.0, 0, 1.2, 0.3, 0},  // a sine of A beyond 1
      {0, 2.8, 0, 0.5, 0.3, 0},  // the angle at the shorter side too large
      {0, 0, 0, 0, 0, 0.8},      // too few parts
  };
  for (const Parts& given : cases) {
    SCOPED_TRACE(testing::Message() << given[A] << " " << given[B] << " " << given[C] << " "
                                    << given[a] << " " << given[b] << " " << given[c]);
    Parts parts = given, second{7, 7, 7, 7, 7, 7};
    int32_t status = -1;
    kv_oblsphrtriag(&status, parts.data(), second.data());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(parts, given);
    EXPECT_EQ(second, (Parts{7, 7, 7, 0, 0, 0}));
  }
}

// Right triangles with C = 90 degrees, from the legs: acute, obtuse and mixed.
Parts rightFromLegs(double sa, double sb) {
  const double sc = std::acos(std::cos(sa) * std::cos(sb));
  return {angleOpposite(sa, sb, sc), angleOpposite(sb, sc, sa), KV_HALF_PI, sa, sb, sc};
}

TEST_F(SphericalMessages, RightSolverFindsTheTriangleFromEveryPair) {
  const Parts triangles[] = {rightFromLegs(0.5, 0.7), rightFromLegs(1.0, 1.0471975512),
                             rightFromLegs(2.0, 0.6), rightFromLegs(2.2, 2.5),
                             rightFromLegs(0.3, 2.0)};
  const std::initializer_list<int> pairs[] = {{A, B}, {A, c}, {A, a}, {A, b}, {c, B},
                                              {c, a}, {B, a}, {B, b}, {a, b}, {c, b}};
  for (const Parts& t : triangles) {
    for (const auto& given : pairs) {
      SCOPED_TRACE(testing::Message() << "legs " << t[a] << " " << t[b] << ", given parts "
                                      << *given.begin() << " " << given.begin()[1]);
      Parts parts = only(t, given), second{};
      parts[C] = 1.2;  // the right angle's given value is ignored
      int32_t status = -1;
      kv_rtsphertriag(&status, parts.data(), second.data());
      EXPECT_TRUE(solvedAs(status, parts, second, t));
      EXPECT_EQ(parts[C], KV_HALF_PI);
    }
  }
  EXPECT_EQ(reports(), Reports{});
}

TEST(SphericalTriangles, RightWorkedValues) {
  Parts parts{1.2, 1.2, 0, 0, 0, 0}, second{};
  int32_t status = -1;
  kv_rtsphertriag(&status, parts.data(), second.data());
  ASSERT_EQ(status, 1);
  const double cot = 1 / std::tan(1.2);
  EXPECT_NEAR(parts[c], std::acos(cot * cot), near);
  EXPECT_NEAR(parts[a], parts[b], 1e-12);

  parts = {0.5, 0.5, 0, 0, 0, 0};  // A + B below 90 degrees
  kv_rtsphertriag(&status, parts.data(), second.data());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(parts, (Parts{0.5, 0.5, 0, 0, 0, 0}));

  parts = {0, 0, 0, 1.0471975512, 1.0471975512, 0};
  kv_rtsphertriag(&status, parts.data(), second.data());
  ASSERT_EQ(status, 1);
  EXPECT_NEAR(parts[c], std::acos(0.25), near);
  EXPECT_NEAR(parts[A], parts[B], 1e-12);

  // An angle and its opposite side, both acute: the triangle and its mirror.
  parts = {1.0, 0, 0, 0.8, 0, 0};
  kv_rtsphertriag(&status, parts.data(), second.data());
  ASSERT_EQ(status, 2);
  EXPECT_NEAR(second[b], KV_PI - parts[b], 1e-12);
  EXPECT_NEAR(second[B], KV_PI - parts[B], 1e-12);
  EXPECT_NEAR(second[c], KV_PI - parts[c], 1e-12);
  EXPECT_EQ(second[A], 1.0);
  EXPECT_EQ(second[a], 0.8);
  expectConsistent(parts);
  expectConsistent(second);

  parts = {1.0, 0, 0, 2.0, 0, 0};  // one acute, one obtuse
  kv_rtsphertriag(&status, parts.data(), second.data());
  EXPECT_EQ(status, 0);

  parts = {0.3, 0, 0, 1.2, 0, 0};  // both acute, but the leg too long for the angle
  kv_rtsphertriag(&status, parts.data(), second.data());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(parts, (Parts{0.3, 0, 0, 1.2, 0, 0}));

  // A, B and a, b all given: the angles decide and the legs are recomputed.
  const Parts t = rightFromLegs(0.5, 0.7);
  parts = {t[A], t[B], 0, 0.4, 0.4, 0};
  kv_rtsphertriag(&status, parts.data(), second.data());
  ASSERT_EQ(status, 1);
  EXPECT_TRUE(matches(parts, t));
}

TEST_F(SphericalMessages, RightSolverReportsAPoleAndGoesOn) {
  // c = a = 90 degrees: the secant of a has no value.
  Parts parts{0, 0, 0, KV_HALF_PI, 0, KV_HALF_PI}, second{};
  int32_t status = -1;
  kv_rtsphertriag(&status, parts.data(), second.data());
  EXPECT_EQ(reports(), Reports{report("BAD90ANG", "xxcotangent", 23)});
  EXPECT_EQ(status, 1);
  EXPECT_NEAR(parts[A], KV_HALF_PI, 1e-6);
}

// Quadrantal triangles with c = 90 degrees, solved through the polar triangle.
TEST(SphericalTriangles, QuadrantalSolverFindsTheTriangle) {
  const Parts triangles[] = {fromSides(1.0, 1.2, KV_HALF_PI), fromSides(0.8, 2.0, KV_HALF_PI),
                             fromSides(2.0, 2.3, KV_HALF_PI)};
  const std::initializer_list<int> given[] = {
      {a, b, c}, {A, B, c}, {a, B, c}, {C, a, c}, {A, b, c}};
  for (const Parts& t : triangles) {
    for (const auto& parts_given : given) {
      SCOPED_TRACE(testing::Message() << "sides " << t[a] << " " << t[b] << ", given parts "
                                      << *parts_given.begin() << " " << parts_given.begin()[1]);
      Parts parts = only(t, parts_given), second{};
      parts[c] = KV_HALF_PI;
      int32_t status = -1;
      kv_quadsphertriag(&status, parts.data(), second.data());
      EXPECT_TRUE(solvedAs(status, parts, second, t));
      EXPECT_NEAR(parts[c], KV_HALF_PI, 1e-15);
    }
  }
}

}  // namespace
