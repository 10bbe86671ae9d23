/*
 * Builds, normalizes and compares planes written as ax + by + cz + d = 0. Besides the
 * coefficients, the tests pin down the return codes of the building functions: 0 for success, 24
 * for coinciding points or a direction of zero, 25 for a normal of zero length, 1 for an unknown
 * mode. Tests on the message fixture also compare the engine's reports with the expected ones.
 */
#include "kernel/kvanalytic.h"
#include "kernel/tests/engine_messages.h"

#include <gtest/gtest.h>

namespace {

using PlaneMessages = EngineMessages;

void expectPlane(const planeeq& plane, const planeeq& expected) {
  // EXPECT_DOUBLE_EQ allows four units in the last place, enough for quotients such as 3 / 5, and
  // treats -0 as equal to 0.
  EXPECT_DOUBLE_EQ(plane.a, expected.a);
  EXPECT_DOUBLE_EQ(plane.b, expected.b);
  EXPECT_DOUBLE_EQ(plane.c, expected.c);
  EXPECT_DOUBLE_EQ(plane.d, expected.d);
}

TEST_F(PlaneMessages, NormalizedPlanesHaveAUnitNormal) {
  planeeq plane{0, 0, 1, 5};
  EXPECT_EQ(kv_normalizeplane(&plane), 0);
  expectPlane(plane, {0, 0, 1, 5});
  plane = {0, 3, 4, 10};
  EXPECT_EQ(kv_normalizeplane(&plane), 0);
  // The normal (0, 3, 4) has length 5, and d is divided by it too: 10 / 5 = 2.
  expectPlane(plane, {0, 0.6, 0.8, 2});
  EXPECT_TRUE(reports().empty());

  plane = {0, 0, 0, 1};
  EXPECT_EQ(kv_normalizeplane(&plane), 25);
  expectPlane(plane, {0, 0, 0, 1});
  EXPECT_EQ(reports(), Reports{report("BADPLANE", "kv_normalizeplane", 25)});
}

TEST(Planes, PlaneThroughThreePoints) {
  const pnt_3d p1{0, 0, 2}, p2{1, 0, 2}, p3{0, 1, 2};
  planeeq plane{};
  ASSERT_EQ(kv_planeeq_3p(&p1, &p2, &p3, &plane), 0);
  expectPlane(plane, {0, 0, 1, -2});

  // Collinear points write the zero normal; coinciding points write nothing.
  const pnt_3d far{3, 0, 2};
  ASSERT_EQ(kv_planeeq_3p(&p1, &p2, &far, &plane), 25);
  expectPlane(plane, {0, 0, 0, 0});
  planeeq untouched{9, 9, 9, 9};
  EXPECT_EQ(kv_planeeq_3p(&p1, &p1, &p3, &untouched), 24);
  EXPECT_EQ(kv_planeeq_3p(&p1, &p2, &p2, &untouched), 24);
  expectPlane(untouched, {9, 9, 9, 9});

  pnt_3d normal{};
  kv_normal_to_plane(&p1, &p2, &p3, &normal);
  EXPECT_EQ(normal.z, 1.0);
  // Swapping the last two points turns the normal round.
  kv_normal_to_plane(&p1, &p3, &p2, &normal);
  EXPECT_EQ(normal.z, -1.0);
}

TEST(Planes, PlanesFromLinesAndPoints) {
  const ple_3d alongX{5, 5, 5, 2, 0, 0};
  const line_3d segmentX{{5, 5, 5}, {7, 5, 5}};
  const pnt_3d p1{0, 0, 3}, p2{0, 1, 3}, p{1, 2, 3};
  planeeq plane{};

  // Holding the x direction and p2 - p1 = y: the plane z = 3 through p2.
  ASSERT_EQ(kv_planeeq_2pple(&alongX, &p1, &p2, &plane), 0);
  // The cross product (2, 0, 0) x (0, 1, 0) = (0, 0, 2) is left unnormalized, so d is -6 for z =
  // 3.
  expectPlane(plane, {0, 0, 2, -6});
  // The mode decides which arguments are used; those it does not need may be null.
  ASSERT_EQ(kv_planeequation(3, &segmentX, nullptr, &p1, &p2, nullptr, &plane), 0);
  expectPlane(plane, {0, 0, 2, -6});

  // The direction as the normal: the plane x = 1 through p.
  ASSERT_EQ(kv_planeequation(2, nullptr, &alongX, &p, nullptr, nullptr, &plane), 0);
  expectPlane(plane, {2, 0, 0, -2});
  ASSERT_EQ(kv_planeeq_pnls(&segmentX, &p, &plane), 0);
  expectPlane(plane, {2, 0, 0, -2});

  const ple_3d still{5, 5, 5, 0, 0, 0};
  const line_3d point{{1, 1, 1}, {1, 1, 1}};
  EXPECT_EQ(kv_planeeq_2pple(&still, &p1, &p2, &plane), 24);
  EXPECT_EQ(kv_planeeq_2pls(&segmentX, &p1, &p1, &plane), 24);
  EXPECT_EQ(kv_planeeq_pnl(&still, &p, &plane), 0);
  EXPECT_EQ(kv_planeeq_pnls(&point, &p, &plane), 25);
  // A direction along p2 - p1 spans no plane.
  const ple_3d alongY{0, 0, 0, 0, 4, 0};
  EXPECT_EQ(kv_planeeq_2pple(&alongY, &p1, &p2, &plane), 25);
  EXPECT_EQ(kv_planeequation(5, &segmentX, &alongX, &p1, &p2, &p, &plane), 1);
}

TEST(Planes, CoordinateOnAPlane) {
  const planeeq plane{1, 2, 3, -6};
  double x = 0, y = 1, z = 1;
  // Mode 0 solves for x: 6 - 2 * 1 - 3 * 1 = 1. Mode 1 solves for y, and the unknown mode 7 for z.
  kv_plane_pnt(&plane, 0, &x, &y, &z);
  EXPECT_EQ(x, 1.0);
  x = 2;
  kv_plane_pnt(&plane, 1, &x, &y, &z);
  EXPECT_EQ(y, 0.5);
  y = 0;
  kv_plane_pnt(&plane, 7, &x, &y, &z);
  EXPECT_DOUBLE_EQ(z, 4.0 / 3.0);

  const planeeq level{0, 0, 1, -2};
  x = 5;
  kv_plane_pnt(&level, 0, &x, &y, &z);
  // With a = 0 the plane puts no limit on x, so the old 5 is replaced by 0.
  EXPECT_EQ(x, 0.0);
}

TEST_F(PlaneMessages, ParallelPlanes) {
  struct Case {
    planeeq p1, p2;
    int32_t parallel;
    bool badPlane;
  };
  // Just the normals count: d may differ, and (0, 0, 1) and (0, 0, -3) are parallel although they
  // point opposite ways. The rows vary which coefficients are zero and end with two pairs in which
  // one plane has no normal.
  const Case cases[] = {
      {{1, 2, 3, 0}, {2, 4, 6, 7}, 1, false},  {{1, 2, 3, 0}, {1, 2, 4, 0}, 0, false},
      {{0, 0, 1, 0}, {0, 0, -3, 1}, 1, false}, {{0, 2, 0, 0}, {0, 5, 0, 1}, 1, false},
      {{4, 0, 0, 0}, {1, 0, 0, 1}, 1, false},  {{0, 1, 1, 0}, {0, 2, 2, 5}, 1, false},
      {{0, 1, 1, 0}, {0, 2, 1, 5}, 0, false},  {{1, 0, 1, 0}, {2, 0, 2, 5}, 1, false},
      {{1, 0, 1, 0}, {1, 0, 0, 5}, 0, false},  {{1, 1, 0, 0}, {3, 3, 0, 5}, 1, false},
      {{1, 1, 0, 0}, {0, 1, 1, 5}, 0, false},  {{0, 0, 0, 1}, {0, 0, 1, 0}, 0, true},
      {{0, 5, 0, 1}, {0, 0, 0, 0}, 0, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kv_parallelplanes(&c.p1, &c.p2), c.parallel)
        << c.p1.a << c.p1.b << c.p1.c << " " << c.p2.a << c.p2.b << c.p2.c;
    const Reports expected =
        c.badPlane ? Reports{report("BADPLANE", "kv_parallelplanes", 25)} : Reports{};
    EXPECT_EQ(reports(), expected)
        << c.p1.a << c.p1.b << c.p1.c << " " << c.p2.a << c.p2.b << c.p2.c;
  }
}

}  // namespace
