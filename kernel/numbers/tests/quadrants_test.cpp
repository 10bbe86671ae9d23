/*
 * Checks which quadrant or octant a direction falls in, for vectors, pseudo-angles, degrees and
 * radians, and the box around an arc within one quadrant. The tables concentrate on the bounds
 * between sectors, because each form of input settles them in its own way. Most cases go through
 * both the direct function and the dispatcher that takes a mode, so the two must agree.
 */
#include "kernel/kvangle.h"

#include <gtest/gtest.h>

namespace {

TEST(Quadrants, OfDegreesAndRadians) {
  struct Case {
    double degrees;
    int32_t quadrant;
  };
  // A bound belongs to the sector below it, so 90 is still in quadrant 1. Other turns are taken
  // off first: -90 becomes 270, quadrant 3, and 720.5 becomes 0.5.
  const Case cases[] = {{0, 1},
                        {90, 1},
                        {90.00001, 2},
                        {180, 2},
                        {270, 3},
                        {359.9, 4},
                        {-90, 3},
                        {360, 1},
                        {720.5, 1},
                        // A hair below a full turn stays in the last quadrant.
                        {359.99997, 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(kv_quadrant_deg(c.degrees), c.quadrant) << c.degrees;
    EXPECT_EQ(kv_quadrant(2, c.degrees, nullptr), c.quadrant) << c.degrees;
  }
  const Case radianCases[] = {{0, 1},
                              {1.5707963268, 1},
                              {1.5708, 2},
                              {3.1415926536, 2},
                              {-1.5707963268, 3},
                              {6.2831853072, 1},
                              {6.0, 4}};
  for (const auto& c : radianCases) {
    EXPECT_EQ(kv_quadrant_rad(c.degrees), c.quadrant) << c.degrees;
    EXPECT_EQ(kv_quadrant(3, c.degrees, nullptr), c.quadrant) << c.degrees;
    // Every mode other than 0, 1 and 2 reads the value as radians, so 9 acts like 3.
    EXPECT_EQ(kv_quadrant(9, c.degrees, nullptr), c.quadrant) << c.degrees;
  }
  const int32_t huge = kv_quadrant_deg(1e300);  // brought into a turn at once
  EXPECT_TRUE(huge >= 1 && huge <= 4);
}

TEST(Quadrants, OfVectorsAndPseudoAngles) {
  struct Case {
    pnt_2d vector;
    int32_t quadrant;
  };
  // Only components below zero by more than the tolerance count as negative. So (0, 1) is in
  // quadrant 1, (0, -1) in 4, and both the zero vector and (-5e-8, -5e-8) in 1.
  const Case cases[] = {{{1, 0}, 1},   {{0, 1}, 1}, {{-1, 0}, 2},        {{0, -1}, 4},
                        {{-1, -1}, 3}, {{0, 0}, 1}, {{-5e-8, -5e-8}, 1}, {{2, -3}, 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(kv_quadrant_pnt(&c.vector), c.quadrant) << c.vector.x << ", " << c.vector.y;
    // In mode 0 the vector decides and the value, here 123, is ignored.
    EXPECT_EQ(kv_quadrant(0, 123.0, &c.vector), c.quadrant);
  }
  EXPECT_EQ(kv_quadrant_pnt(nullptr), 0);

  struct PseudoCase {
    double pseudo;
    int32_t quadrant;
  };
  // Here an axis belongs to the quadrant it begins: 1 is in quadrant 2, while 90 degrees is in 1.
  // 0.9999999 is within the tolerance of that axis and also gives 2. Whole turns come off, so 4
  // gives 1 and -0.5 becomes 3.5, quadrant 4.
  const PseudoCase pseudoCases[] = {{0, 1}, {0.5, 1}, {0.9999999, 2}, {1, 2}, {1.5, 2},
                                    {2, 3}, {3, 4},   {3.5, 4},       {4, 1}, {-0.5, 4}};
  for (const auto& c : pseudoCases)
    EXPECT_EQ(kv_quadrant(1, c.pseudo, nullptr), c.quadrant) << c.pseudo;
}

TEST(Octants, OfDegreesAndRadians) {
  struct Case {
    double angle;
    int32_t octant;
  };
  const Case cases[] = {{0, 1},   {45, 1},      {45.001, 2}, {90, 2},  {180, 4},
                        {315, 7}, {315.001, 8}, {-45, 7},    {360, 1}, {359.99997, 8}};
  for (const auto& c : cases) {
    EXPECT_EQ(kv_octant_deg(c.angle), c.octant) << c.angle;
    EXPECT_EQ(kv_octant(2, c.angle, nullptr), c.octant) << c.angle;
  }
  const Case radianCases[] = {
      {0.7853981634, 1}, {0.79, 2}, {3.1415926536, 4}, {5.4977871438, 7}, {6.0, 8}};
  for (const auto& c : radianCases) {
    EXPECT_EQ(kv_octant_rad(c.angle), c.octant) << c.angle;
    EXPECT_EQ(kv_octant(3, c.angle, nullptr), c.octant) << c.angle;
  }
}

TEST(Octants, OfVectorsAndPseudoAngles) {
  struct Case {
    pnt_2d vector;
    int32_t octant;
  };
  // The quadrant is found first and then halved at 45 degrees, with the diagonal in the lower
  // half. (0, -1) is therefore in octant 7, the first of quadrant 4, although 270 degrees is in
  // octant 6.
  const Case cases[] = {{{1, 1}, 1},   {{-1, 1}, 3},  {{2, 1}, 1},  {{1, 2}, 2},  {{0, 1}, 2},
                        {{-1, -1}, 5}, {{-1, -2}, 6}, {{0, -1}, 7}, {{2, -1}, 8}, {{0, 0}, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(kv_octant_pnt(&c.vector), c.octant) << c.vector.x << ", " << c.vector.y;
    EXPECT_EQ(kv_octant(0, 0.0, &c.vector), c.octant);
  }
  EXPECT_EQ(kv_octant_pnt(nullptr), 0);

  // Pseudo-angles are not brought into one turn: outside [0, 4) there is no octant.
  struct PseudoCase {
    double pseudo;
    int32_t octant;
  };
  // The upper limit is tested with the tolerance, so 3.9999998 already counts as 4 and has no
  // octant.
  const PseudoCase pseudoCases[] = {{-0.5, 0}, {0, 1},   {0.414213562, 1}, {0.5, 2}, {1, 2},
                                    {1.2, 3},  {3.9, 8}, {3.9999998, 0},   {4, 0}};
  for (const auto& c : pseudoCases)
    EXPECT_EQ(kv_octant(1, c.pseudo, nullptr), c.octant) << c.pseudo;

  // Unknown modes answer 0 here, whereas kv_quadrant falls back to radians.
  EXPECT_EQ(kv_octant(4, 45.0, nullptr), 0);
  EXPECT_EQ(kv_octant(-1, 45.0, nullptr), 0);
}

TEST(Octants, DegreesAndPseudoAnglesAgreeBetweenTheBounds) {
  // Starting at 1.5 in steps of 4 the angles end in .5 and never meet a multiple of 45, where the
  // two forms may differ.
  for (double degrees = 1.5; degrees < 360.0; degrees += 4.0)
    EXPECT_EQ(kv_octant(1, kv_parmtanhangle(0, degrees), nullptr), kv_octant_deg(degrees))
        << degrees;
}

TEST(Quadrants, BoxOfAnArcInOneQuadrant) {
  struct Case {
    int32_t quadrant;
    pnt_2d start, end;
    rect_2d box;
  };
  // The box of the whole circle with centre (10, 20) and radius 1, expected when the arc leaves
  // its quadrant.
  const rect_2d circle{9, 19, 11, 21};
  // Counter-clockwise from (11, 20) to (10, 21) x falls, as it must in quadrant 1, so the end
  // points span the box. The same points swapped go the long way round and give the circle. Equal
  // x values in the last row are no movement, which also gives the circle.
  const Case cases[] = {
      {1, {11, 20}, {10, 21}, {10, 20, 11, 21}},
      {1, {10, 21}, {11, 20}, circle},
      {2, {10, 21}, {9, 20}, {9, 20, 10, 21}},
      {3, {9, 20}, {10, 19}, {9, 19, 10, 20}},
      {4, {10.6, 19.2}, {10.8, 19.4}, {10.6, 19.2, 10.8, 19.4}},
      {4, {10.8, 19.4}, {10.6, 19.2}, circle},
      {3, {9.5, 19.2}, {9.5, 19.2}, circle},
  };
  for (const auto& c : cases) {
    rect_2d box{};
    kv_samequadrant(&box, &c.start, &c.end, c.quadrant, 10.0, 20.0, 1.0);
    EXPECT_EQ(box.x1, c.box.x1) << c.quadrant;
    EXPECT_EQ(box.y1, c.box.y1) << c.quadrant;
    EXPECT_EQ(box.x2, c.box.x2) << c.quadrant;
    EXPECT_EQ(box.y2, c.box.y2) << c.quadrant;
  }
}

}  // namespace
