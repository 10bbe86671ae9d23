/*
 * Exercises the arithmetic on plain 3D points and on the vector records, which carry an angle and
 * a length beside their direction. Inputs are chosen so that results can mostly be compared
 * exactly. Odd values such as 9 or 7 sit in the fields a function should ignore or leave alone, so
 * a stray read or write would show. Thresholds are probed from both sides where short vectors are
 * treated apart.
 */
#include "kernel/kvanalytic.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expectPoint(const pnt_3d& actual, double x, double y, double z) {
  EXPECT_EQ(actual.x, x);
  EXPECT_EQ(actual.y, y);
  EXPECT_EQ(actual.z, z);
}

TEST(Vectors, ArithmeticWithOutputsThatMayBeInputs) {
  pnt_3d a{1, 2, 3};
  const pnt_3d b{4, 5, 6};
  pnt_3d out;
  kv_vectoradd_3d(&a, &b, &out);
  expectPoint(out, 5, 7, 9);
  kv_vector_sub(&a, &b, &out);
  expectPoint(out, -3, -3, -3);
  kv_vector_pnt(&a, &b, 0.5, &out);
  expectPoint(out, 2.5, 3.5, 4.5);
  kv_vectormult_3d(&b, 2, &out);
  expectPoint(out, 8, 10, 12);
  EXPECT_EQ(kv_vector_dot(&a, &b), 32.0);
  EXPECT_EQ(kv_vector_sqlen(&a), 14.0);
  EXPECT_EQ(kv_vectorlength_3d(&b), std::sqrt(77.0));

  // The output is also the first factor, so writing x before y and z were computed would spoil
  // them. The expected x is 2 * 6 - 3 * 5 = -3.
  kv_vector_cproduct(&a, &b, &a);  // in place
  expectPoint(a, -3, 6, -3);
  kv_vector_neg(&a, &a);
  expectPoint(a, 3, -6, 3);
  kv_vector_add(&a, &a, &a);
  expectPoint(a, 6, -12, 6);

  const pnt_3d x{1, 0, 0}, y{0, 1, 0};
  kv_crossproduct_3d(&x, &y, &out);
  expectPoint(out, 0, 0, 1);
  EXPECT_EQ(kv_dotproduct_3d(&x, &y), 0.0);

  const double m[16] = {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 3, 0, 4, 5, 6, 1};
  const double v[4] = {1, 1, 1, 1};
  double r[4];
  // The vector multiplies as a row, so the matrix's last four numbers act as the shift: r[0] = 1 +
  // 4 = 5 and r[2] = 3 + 6 = 9.
  kv_vectormult(m, v, r);
  EXPECT_EQ(r[0], 5.0);
  EXPECT_EQ(r[2], 9.0);
  EXPECT_EQ(r[3], 1.0);
}

TEST(Vectors, UnitVectorsAndTheirThresholds) {
  pnt_3d out;
  const pnt_3d tiny{1e-4, 0, 0}, small{1e-3, 0, 0}, general{3, 0, 4};
  kv_unitvector_3d(&tiny, &out);  // the squared length 1e-8 is below 1e-7
  expectPoint(out, 0, 0, 0);
  kv_unitvector_3d(&small, &out);
  expectPoint(out, 1, 0, 0);
  kv_unitvector_3d(&general, &out);
  // Exact equality works because each part is divided by the length 5, and 3 / 5 rounds to the
  // same double as the literal 0.6.
  expectPoint(out, 0.6, 0, 0.8);

  const pnt_3d speck{5e-8, 0, 0};
  kv_vector_normalize(&speck, &out);  // too short: a copy
  expectPoint(out, 5e-8, 0, 0);
  kv_vector_normalize(&small, &out);
  expectPoint(out, 1, 0, 0);

  vector_2d flat{9, 9, 0, 2e-4}, unit{};
  // The squared length 4e-8 is under the threshold although the length 2e-4 is far above it, so
  // the direction becomes zero.
  kv_unitvector2d(&flat, &unit);
  EXPECT_EQ(unit.dy, 0.0);
  flat.dy = -2;
  kv_unitvector2d(&flat, &unit);
  EXPECT_EQ(unit.dy, -1.0);
  EXPECT_EQ(unit.angle, 0.0);  // only the direction is written

  vector_3d solid{9, 9, 0, 0, 5}, solidUnit{1, 2, 0, 0, 0};
  kv_unitvector(&solid, &solidUnit);
  EXPECT_EQ(solidUnit.dz, 1.0);
  EXPECT_EQ(solidUnit.length, 2.0);
}

TEST(Vectors, NormalsAreScaledLeftNormals) {
  struct Case {
    double dx, dy, nx, ny;
  };
  // For (2, 1) the left normal (-1, 2) is divided by |dx| = 2, giving (-0.5, 1). The last row is
  // too short in both axes and yields zero.
  const Case cases[] = {
      {2, 1, -0.5, 1}, {-2, -1, 0.5, -1}, {-2, 1, -0.5, -1}, {2, -1, 0.5, 1}, {0, 3, -1, 0},
      {0, -3, 1, 0},   {3, 0, 0, 1},      {-3, 0, 0, -1},    {0, 5e-8, 0, 0},
  };
  for (const auto& c : cases) {
    const vector_2d v{7, 7, c.dx, c.dy};
    vector_2d n{};
    kv_normalvector2d(&v, &n);
    EXPECT_EQ(n.dx, c.nx) << c.dx << "," << c.dy;
    EXPECT_EQ(n.dy, c.ny) << c.dx << "," << c.dy;
  }
  const pnt_3d a{2, 1, 9};
  pnt_3d n;
  kv_normalvector_3d(&a, &n);
  expectPoint(n, -0.5, 1, 9);
  const vector_3d v{0, 0, 0, 0, -4};
  vector_3d n3{};
  kv_normalvector3d(&v, &n3);
  EXPECT_EQ(n3.dz, -4.0);
}

TEST(Vectors, RecordsAddCrossAndDotTheirDirections) {
  const vector_3d a{1, 2, 1, 0, 0}, b{3, 4, 0, 1, 0};
  vector_3d out{5, 6, 0, 0, 0};
  kv_vectoradd(&a, &b, &out);
  EXPECT_EQ(out.dx, 1.0);
  EXPECT_EQ(out.dy, 1.0);
  EXPECT_EQ(out.angle, 5.0);
  kv_crossproduct(&a, &b, &out);
  EXPECT_EQ(out.dz, 1.0);
  EXPECT_EQ(kv_dotproduct(&a, &b), 0.0);
}

TEST(Vectors, DirectionAndLengthFillTheirFields) {
  vector_3d solid{0, 0, -1, 1, 2};
  EXPECT_EQ(kv_vectordirection(&solid), 0);
  EXPECT_DOUBLE_EQ(solid.angle, 3 * std::atan(1.0));
  EXPECT_EQ(kv_vectorlength(&solid), std::sqrt(6.0));
  EXPECT_EQ(solid.length, std::sqrt(6.0));

  vector_2d flat{0.5, 3, 0, -2};
  EXPECT_EQ(kv_vectordirection(&flat), 0);
  // The angle stays within -pi to pi: straight down is -pi/2, not 3 pi/2.
  EXPECT_DOUBLE_EQ(flat.angle, -2 * std::atan(1.0));
  EXPECT_EQ(flat.length, 3.0);

  vector_2d none{0.5, 3, 1e-8, -1e-8};
  EXPECT_EQ(kv_vectordirection(&none), 43);
  EXPECT_EQ(none.angle, 0.5);
}

TEST(Vectors, SegmentsAndVectorsConvertBothWays) {
  vector_2d v{};
  kv_line_to_vector_2d(1, 1, 1, 3, &v);
  EXPECT_EQ(v.dx, 0.0);
  EXPECT_EQ(v.dy, 2.0);
  EXPECT_EQ(v.length, 2.0);
  // The angle is pi/2 rounded to ten decimals, so its cosine is about -5e-12 rather than 0. That
  // is why the end's x below is compared with a tolerance.
  EXPECT_EQ(v.angle, 1.5707963268);

  line_2d segment;
  kv_vector_to_line_2d(5, 5, &v, &segment);
  EXPECT_EQ(segment.start.x, 5.0);
  EXPECT_NEAR(segment.end.x, 5.0, 1e-9);  // only coordinates near 0 are snapped
  EXPECT_EQ(segment.end.y, 7.0);

  vector_3d w{9, 9, 0, 0, 0};
  kv_line_to_vector_3d(0, 0, 0, 1, 2, 2, &w);
  EXPECT_EQ(w.angle, 0.0);
  EXPECT_EQ(w.length, 3.0);
  EXPECT_EQ(w.dz, 2.0);
}

}  // namespace
