/*
 * Checks the kernel's matrix functions on flat row-major arrays, nine doubles for the plane and
 * sixteen for space. A typical case starts from an identity, lets a builder multiply a step such
 * as a translation or rotation into it in place, and sends a point through the result. The step
 * built first is applied first. Further cases cover products, determinants, inverses and the codes
 * returned for input that cannot be used.
 */
#include "kernel/kvanalytic.h"
#include "kernel/tests/near_points.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Matrix2d = std::array<double, 9>;
using Matrix3d = std::array<double, 16>;

Matrix2d identity2d() {
  Matrix2d m;
  kv_getidmatrix2d(m.data());
  return m;
}

Matrix3d identity3d() {
  Matrix3d m;
  kv_getidmatrix3d(m.data());
  return m;
}

pnt_2d transformed(const Matrix2d& m, pnt_2d p) {
  // One record serves as input and output, so the transform has to work in place. The caller's
  // point is untouched because p is a copy.
  kv_transformpnt2d(m.data(), &p, &p);
  return p;
}

pnt_3d transformed(const Matrix3d& m, pnt_3d p) {
  kv_transformpnt3d(m.data(), &p, &p);
  return p;
}

TEST(Matrices, BuildersApplyInCallOrder) {
  Matrix2d m = identity2d();
  // (1, 0) is shifted to (6, 0) and then turned to (0, 6). The other order would give (5, 1).
  kv_translatematrix2d(5, 0, m.data());
  const pnt_2d origin{0, 0};
  kv_rotationmatrix2d(90, &origin, m.data());
  const pnt_2d p = transformed(m, {1, 0});
  EXPECT_NEAR(p.x, 0.0, 1e-8);
  EXPECT_NE(p.x, 0.0);  // the ten-decimal degree factor leaves a trace
  EXPECT_NEAR(p.y, 6.0, 1e-12);

  // Separate output records give the same point as one record in place.
  const pnt_2d input{2, 3};
  pnt_2d separate;
  kv_transformpnt2d(m.data(), &input, &separate);
  EXPECT_EQ(separate.x, transformed(m, input).x);
  EXPECT_EQ(separate.y, transformed(m, input).y);

  // Rotation about a centre other than the origin, then a 3D translation.
  Matrix2d about = identity2d();
  const pnt_2d centre{1, 1};
  kv_rotationmatrix2d(180, &centre, about.data());
  const pnt_2d turned = transformed(about, {2, 1});
  EXPECT_NEAR(turned.x, 0.0, 1e-9);
  EXPECT_NEAR(turned.y, 1.0, 1e-9);
  Matrix3d moved = identity3d();
  kv_translatematrix3d(1, 2, 3, moved.data());
  expectNear(transformed(moved, {1, 1, 1}), {2, 3, 4}, 0);
}

TEST(Matrices, RotationsAreRightHanded) {
  struct Case {
    int32_t mode;
    line_3d axis;
    pnt_3d from, to;
  };
  // The modes tried here besides 3 ignore the axis: this one has no length, yet the builder still
  // returns 0 for them.
  const line_3d none{};
  // Every row is a quarter turn. Swapping the ends of the axis reverses it, so (1, 0, 0) goes to
  // (0, 1, 0) about +z but to (0, -1, 0) about -z.
  const Case cases[] = {
      {0, none, {0, 1, 0}, {0, 0, 1}},
      {7, none, {0, 1, 0}, {0, 0, 1}},  // unknown modes turn about x
      {-1, none, {0, 1, 0}, {0, 0, 1}},
      {1, none, {0, 0, 1}, {1, 0, 0}},
      {2, none, {1, 0, 0}, {0, 1, 0}},
      {3, {{0, 0, 0}, {0, 0, 1}}, {1, 0, 0}, {0, 1, 0}},
      {3, {{0, 0, 1}, {0, 0, 0}}, {1, 0, 0}, {0, -1, 0}},
      {3, {{0, 0, 0}, {1, 0, 0}}, {0, 1, 0}, {0, 0, 1}},
      {3, {{1, 0, 0}, {0, 0, 0}}, {0, 1, 0}, {0, 0, -1}},
      {3, {{1, 0, 0}, {1, 0, 5}}, {2, 0, 0}, {1, 1, 0}},  // an axis away from the origin
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    Matrix3d m = identity3d();
    EXPECT_EQ(kv_rotationmatrix3d(c.mode, 90, &c.axis, m.data()), 0);
    expectNear(transformed(m, c.from), c.to);
    pnt_3d rotated;
    kv_rotatepnt3d(c.mode, 90, &c.axis, &c.from, &rotated);
    expectNear(rotated, c.to);
  }

  // A third of a turn about the diagonal cycles the axes.
  Matrix3d m = identity3d();
  const line_3d diagonal{{1, 1, 1}, {2, 2, 2}};
  ASSERT_EQ(kv_rotationmatrix3d(3, 120, &diagonal, m.data()), 0);
  expectNear(transformed(m, {1, 0, 0}), {0, 1, 0});
  expectNear(transformed(m, {0, 0, 1}), {1, 0, 0});
}

TEST(Matrices, AxisWithoutLengthLeavesMatrixAndPointAlone) {
  Matrix3d m = identity3d();
  // Starting from a translation instead of an identity makes a reset of the matrix visible as well
  // as a stray rotation.
  kv_translatematrix3d(1, 2, 3, m.data());
  const Matrix3d before = m;
  const line_3d point{{1, 1, 1}, {1, 1, 1}};
  EXPECT_EQ(kv_rotationmatrix3d(3, 45, &point, m.data()), 57);
  EXPECT_EQ(m, before);

  const pnt_3d p{4, 5, 6};
  // This starts without a value, so the refused rotation still has to copy the point into it.
  pnt_3d out;
  kv_rotatepnt3d(3, 45, &point, &p, &out);
  expectNear(out, p, 0);
}

TEST(Matrices, ScalingTreatsSmallFactorsAsOne) {
  const pnt_2d origin{0, 0};
  Matrix2d keepsZero = identity2d();
  // In the plane a factor of 0 is kept as long as the other one is usable: (3, 4) becomes (0, 8).
  kv_scalematrix2d(0, 2, &origin, keepsZero.data());
  EXPECT_EQ(transformed(keepsZero, {3, 4}).x, 0.0);
  EXPECT_EQ(transformed(keepsZero, {3, 4}).y, 8.0);

  Matrix2d bothSmall = identity2d();
  kv_scalematrix2d(-1, -1, &origin, bothSmall.data());
  EXPECT_EQ(bothSmall, identity2d());

  Matrix3d each = identity3d();
  const pnt_3d base{1, 1, 1};
  // In space each factor is judged alone: 0 and -3 count as 1, and 2 moves y from 3 to 1 + (3 - 1)
  // * 2 = 5.
  EXPECT_EQ(kv_scalematrix3d(0, 2, -3, &base, each.data()), 0);
  expectNear(transformed(each, {3, 3, 3}), {3, 5, 3}, 0);
}

TEST(Matrices, ShearsAndReflections) {
  struct Case2d {
    int32_t mode;
    pnt_2d to;
  };
  // Shear (1, 2) by 3.
  for (const auto& c : std::vector<Case2d>{{1, {1, 5}}, {0, {7, 2}}, {9, {7, 2}}}) {
    Matrix2d m = identity2d();
    kv_shearmatrix2d(c.mode, 3, m.data());
    EXPECT_EQ(transformed(m, {1, 2}).x, c.to.x) << c.mode;
    EXPECT_EQ(transformed(m, {1, 2}).y, c.to.y) << c.mode;
  }
  // Reflect (1, 2).
  const std::vector<Case2d> reflections{{1, {-1, 2}}, {2, {-1, -2}}, {3, {2, 1}},  {4, {-2, -1}},
                                        {0, {1, -2}}, {7, {1, -2}},  {-1, {1, -2}}};
  // Modes 1 to 4 negate x, negate both, swap the coordinates, and swap and negate them; the other
  // modes tried negate y.
  for (const auto& c : reflections) {
    Matrix2d m = identity2d();
    kv_reflectmatrix2d(c.mode, m.data());
    EXPECT_EQ(transformed(m, {1, 2}).x, c.to.x) << c.mode;
    EXPECT_EQ(transformed(m, {1, 2}).y, c.to.y) << c.mode;
  }

  struct Case3d {
    int32_t mode;
    pnt_3d to;
  };
  // Shear (1, 2, 3) by a = 10, b = 100.
  for (const auto& c :
       std::vector<Case3d>{{1, {21, 2, 203}}, {2, {31, 302, 3}}, {0, {1, 12, 103}}}) {
    // The mode picks the coordinate that drives the shear and stays put. Mode 1 uses y = 2: x
    // becomes 1 + 10 * 2 = 21 and z becomes 3 + 100 * 2 = 203.
    Matrix3d m = identity3d();
    kv_shearmatrix3d(c.mode, 10, 100, m.data());
    expectNear(transformed(m, {1, 2, 3}), c.to, 0);
  }
  for (const auto& c :
       std::vector<Case3d>{{0, {-1, 2, 3}}, {1, {1, -2, 3}}, {2, {1, 2, -3}}, {5, {-1, 2, 3}}}) {
    Matrix3d m = identity3d();
    kv_reflectmatrix3d(c.mode, m.data());
    expectNear(transformed(m, {1, 2, 3}), c.to, 0);
  }
}

TEST(Matrices, ProductsAllowTheOutputToBeAnInput) {
  Matrix3d a{};
  for (int i = 0; i < 16; ++i) a[i] = i + 1;
  Matrix3d b = identity3d();
  // Two entries off the diagonal make the factor order show: a times b gives c[0] = 1 + 4 * 5 =
  // 21, b times a would give 1 + 2 * 13 = 27.
  b[3] = 2;   // [0][3]
  b[12] = 5;  // [3][0]
  Matrix3d c;
  kv_mat_mult(a.data(), b.data(), c.data());
  EXPECT_EQ(c[0], 1 + 4 * 5.0);  // row 0 of a times column 0 of b
  EXPECT_EQ(c[3], 1 * 2 + 4.0);

  Matrix3d square = a;
  kv_mat44mult(square.data(), square.data());
  Matrix3d expected;
  kv_mat_mult(a.data(), a.data(), expected.data());
  EXPECT_EQ(square, expected);

  Matrix2d small{1, 2, 3, 4, 5, 6, 7, 8, 9};
  kv_mat33mult(small.data(), small.data());
  EXPECT_EQ(small[0], 30.0);
  EXPECT_EQ(small[8], 150.0);

  const double v[4] = {1, 0, 0, 1};
  double out[4];
  // The vector is multiplied from the left as a row, so the result is the sum of rows 0 and 3 of
  // a.
  kv_mult_vector(a.data(), v, out);
  EXPECT_EQ(out[0], 1 + 13.0);
  EXPECT_EQ(out[3], 4 + 16.0);
  Matrix3d copy;
  kv_movematrix3d(a.data(), copy.data());
  EXPECT_EQ(copy, a);
}

TEST(Matrices, DeterminantsAndInverses) {
  EXPECT_EQ(kv_get_det22(1, 2, 3, 4), -2.0);
  EXPECT_EQ(kv_get_det33(2, 0, 1, 1, 3, 2, 1, 1, 2), 6.0);
  // The last column is not (0, 0, 0, 1), so a shortcut for affine matrices would fail here.
  // Expanding along the first row gives 2 * 12 - 1 * 7 = 17.
  const Matrix3d m{2, 0, 0, 1, 1, 3, 0, 0, 0, 1, 4, 0, 1, 2, 3, 1};
  EXPECT_DOUBLE_EQ(kv_get_det44(m.data()), 17.0);

  Matrix3d inverse;
  ASSERT_EQ(kv_getinversematrix3d(m.data(), inverse.data()), 0);
  Matrix3d product;
  kv_mat_mult(m.data(), inverse.data(), product.data());
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i], identity3d()[i], 1e-12) << i;

  Matrix3d adjoint;
  kv_get_adjoint_matrix3d(m.data(), adjoint.data());
  for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(adjoint[i], inverse[i] * 17.0) << i;

  const Matrix2d plane{1, 2, 0, 3, 4, 0, 5, 6, 1};
  Matrix2d planeInverse;
  ASSERT_EQ(kv_getinversematrix2d(plane.data(), planeInverse.data()), 0);
  const pnt_2d back = transformed(planeInverse, transformed(plane, {7, -2}));
  EXPECT_NEAR(back.x, 7.0, 1e-12);
  EXPECT_NEAR(back.y, -2.0, 1e-12);
}

TEST(Matrices, InverseThresholdIsAbsolute) {
  const pnt_3d origin{0, 0, 0};
  Matrix3d hundredth = identity3d();
  // The determinant is 0.01 cubed, 1e-6, and still passes. At 0.001 it is 1e-9 and the matrix
  // counts as singular, though its true inverse would merely scale by 1000.
  kv_scalematrix3d(0.01, 0.01, 0.01, &origin, hundredth.data());
  Matrix3d out;
  EXPECT_EQ(kv_getinversematrix3d(hundredth.data(), out.data()), 0);
  EXPECT_NEAR(out[0], 100.0, 1e-9);

  Matrix3d thousandth = identity3d();
  kv_scalematrix3d(0.001, 0.001, 0.001, &origin, thousandth.data());
  EXPECT_EQ(kv_getinversematrix3d(thousandth.data(), out.data()), 1);
  EXPECT_NEAR(out[0], 1e-6, 1e-18);  // the undivided adjugate
  EXPECT_NEAR(out[15], 1e-9, 1e-21);

  Matrix2d flat = identity2d();
  const pnt_2d origin2d{0, 0};
  kv_scalematrix2d(1e-4, 1e-4, &origin2d, flat.data());
  Matrix2d flatOut;
  EXPECT_EQ(kv_getinversematrix2d(flat.data(), flatOut.data()), 1);
  EXPECT_NEAR(flatOut[0], 1e-4, 1e-16);
}

}  // namespace
