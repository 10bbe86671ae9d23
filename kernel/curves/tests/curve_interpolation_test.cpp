/*
 * Fits curves through data points and checks the records and the values evaluated on them. A test
 * passes a flat x, y, z array to the fitting calls, then evaluates the returned curv at the
 * parameters where each data point should be met again. When no parameters are given,
 * chordParameters works out those the fit is expected to have used. The same curv pointer is
 * reused within a test, so each fitted curve is purged before the next fit overwrites it. The last
 * test checks polynomial interpolation over a vertex list, without a curv.
 */
#include "curve_fixtures.h"

#include "kernel/kvcurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Data = std::vector<double>;  // x, y, z of each point

// A failed evaluation is recorded as a test failure but does not stop the caller, so out must not
// be relied on after one.
pnt_3d pointAt(const curv* c, double u) {
  double out[3];
  EXPECT_EQ(kv_eval_pointoncurve(c, u, out), 0);
  return {out[0], out[1], out[2]};
}

pnt_3d dataPoint(const Data& data, std::size_t i) {
  return {data[3 * i], data[3 * i + 1], data[3 * i + 2]};
}

// The normalised chord lengths over x, y and z.
std::vector<double> chordParameters(const Data& data) {
  // Chord lengths are summed first and scaled to 0..1 afterwards. In kFourXyz each neighbouring
  // pair is sqrt(6) apart, so the parameters come out as 0, 1/3, 2/3 and 1.
  std::vector<double> t = {0.0};
  for (std::size_t i = 1; i < data.size() / 3; ++i)
    t.push_back(t.back() + curves::distance(dataPoint(data, i), dataPoint(data, i - 1)));
  // The total is itself the last element, so it is divided last and stays whole for the others. It
  // must not be zero, so at least two of the points have to differ.
  for (double& v : t) v /= t.back();
  return t;
}

const Data kFourXyz = {0, 0, 0, 1, 2, 1, 3, 3, 2, 4, 1, 3};

TEST(CurveInterpolation, CubicThroughFourPoints) {
  curv* c = nullptr;
  ASSERT_EQ(kv_curve_thru_points(kFourXyz.data(), 0, 4, 3, 0, nullptr, nullptr, 1, &c), 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->last_ctrl, 3);
  EXPECT_EQ(c->last_knot, 7);
  EXPECT_EQ(c->dim, 3);
  EXPECT_EQ(c->planar, 0);
  EXPECT_EQ(c->polynomial, 1);
  EXPECT_EQ(c->open, 1);
  // Four control points of degree 3 need 4 + 3 + 1 = 8 knots, which leaves no inner knot, just
  // four equal ones at each end.
  EXPECT_EQ(std::vector<double>(c->knot_vec, c->knot_vec + 8),
            (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));
  const auto t = chordParameters(kFourXyz);
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_NEAR_POINT(pointAt(c, t[i]), dataPoint(kFourXyz, i), 1e-12);
  // The ends are compared exactly, without a tolerance, because a clamped curve starts and stops
  // on its end control points.
  EXPECT_EQ(pointAt(c, 0.0), dataPoint(kFourXyz, 0));
  EXPECT_EQ(pointAt(c, 1.0), dataPoint(kFourXyz, 3));
  kv_purge_curv(c);

  // In the plane the ends keep x and y and get z = 0.
  ASSERT_EQ(kv_curve_thru_npoints(kFourXyz.data(), 1, 4, 3, 0, nullptr, nullptr, 0, &c), 0);
  EXPECT_EQ(c->dim, 2);
  EXPECT_EQ(c->polynomial, 0);
  c->polynomial = 1;
  EXPECT_EQ(pointAt(c, 1.0), (pnt_3d{4, 1, 0}));
  kv_purge_curv(c);
}

TEST(CurveInterpolation, ManyPointsOfEachDegree) {
  Data data;
  // x grows by 1 per point, so no two neighbours coincide and every chord has a length.
  for (int i = 0; i < 9; ++i) data.insert(data.end(), {double(i), std::sin(i * 0.7), 0.0});
  for (int degree = 1; degree <= 7; ++degree) {
    curv* c = nullptr;
    ASSERT_EQ(kv_curve_thru_points(data.data(), 0, 9, degree, 0, nullptr, nullptr, 0, &c), 0);
    const auto t = chordParameters(data);
    for (std::size_t i = 0; i < 9; ++i)
      EXPECT_NEAR_POINT(pointAt(c, t[i]), dataPoint(data, i), 1e-9) << "degree " << degree;
    kv_purge_curv(c);
  }
}

TEST(CurveInterpolation, Refusals) {
  // The pointer starts out non-null so that the null check below shows that the refused call
  // itself cleared it.
  curv* c = reinterpret_cast<curv*>(&c);
  EXPECT_EQ(kv_curve_thru_points(kFourXyz.data(), 0, 4, 8, 0, nullptr, nullptr, 1, &c), 1);
  EXPECT_EQ(c, nullptr);
  // Degree 3 needs four points and gets three. The next calls ask for degree 0, and for given
  // knots with null arrays.
  EXPECT_EQ(kv_curve_thru_points(kFourXyz.data(), 0, 3, 3, 0, nullptr, nullptr, 1, &c), 1);
  EXPECT_EQ(kv_curve_thru_points(kFourXyz.data(), 0, 4, 0, 0, nullptr, nullptr, 1, &c), 1);
  EXPECT_EQ(kv_curve_thru_points(kFourXyz.data(), 0, 4, 3, 1, nullptr, nullptr, 1, &c), 1);
  const Data same = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  // Three equal points have a total chord length of zero, so no parameters can be derived; this
  // has a result code of its own.
  EXPECT_EQ(kv_curve_thru_points(same.data(), 0, 3, 2, 0, nullptr, nullptr, 1, &c), 2);
  EXPECT_EQ(c, nullptr);
}

// Coordinate mode 2 keeps x and y only, so points off the plane are refused.
TEST(CurveInterpolation, PlaneModeRefusesPointsOffThePlane) {
  curv* c = nullptr;
  EXPECT_EQ(kv_curve_thru_points(kFourXyz.data(), 0, 4, 3, 0, nullptr, nullptr, 2, &c), 1);
  EXPECT_EQ(c, nullptr);
  const Data below = {0, 0, 0, 1, 2, -1, 3, 3, 0, 4, 1, 0};
  ASSERT_EQ(kv_curve_thru_points(below.data(), 0, 4, 3, 0, nullptr, nullptr, 2, &c), 0);
  EXPECT_EQ(c->planar, 1);
  EXPECT_EQ(c->dim, 2);
  kv_purge_curv(c);
  EXPECT_EQ(kv_curve_thru_npoints(below.data(), 0, 4, 3, 0, nullptr, nullptr, 2, &c), 1);
}

TEST(CurveInterpolation, LinesAndClosedChains) {
  const Data two = {1, 2, 0, 4, 6, 0};
  curv* c = nullptr;
  ASSERT_EQ(kv_curve_thru_points(two.data(), 0, 2, 1, 0, nullptr, nullptr, 0, &c), 0);
  EXPECT_EQ(c->is_line, 1);
  // A planar curve stores two doubles per control point, so the two ends of the line fill four.
  EXPECT_EQ(std::vector<double>(c->ctrl_coords, c->ctrl_coords + 4),
            (std::vector<double>{1, 2, 4, 6}));
  EXPECT_NEAR_POINT(pointAt(c, 0.5), (pnt_3d{2.5, 4, 0}), 1e-12);
  kv_purge_curv(c);

  // The fifth point repeats the first, which is what makes the record closed.
  const Data loop = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0};
  ASSERT_EQ(kv_curve_thru_points(loop.data(), 0, 5, 2, 0, nullptr, nullptr, 0, &c), 0);
  EXPECT_EQ(c->open, 0);
  EXPECT_EQ(c->is_line, 0);
  kv_purge_curv(c);
}

// Given knots with a double inner knot: the derivatives may jump there.
TEST(CurveInterpolation, ContinuityAtInnerKnots) {
  const Data quadratic = {0, 0, 0, 1, 1, 0, 2, 0, 0, 3, 1, 0, 4, 0, 0};
  // Five control points of degree 2 take 5 + 2 + 1 = 8 knots. The double knot at 0.5 leaves 2 - 2
  // = 0 continuous derivatives there, so the flag is 1 from either side.
  const double knots2[] = {0, 0, 0, 0.5, 0.5, 1, 1, 1};
  const double params2[] = {0, 0.25, 0.5, 0.75, 1};
  curv* c = nullptr;
  ASSERT_EQ(kv_curve_thru_points(quadratic.data(), 0, 5, 2, 1, params2, knots2, 0, &c), 0);
  EXPECT_NEAR_POINT(pointAt(c, 0.5), (pnt_3d{2, 0, 0}), 1e-12);
  double p[3], d1[3], d2[3];
  int32_t flag = -1;
  ASSERT_EQ(kv_eval_derivsoncurve(c, 0.5, 1, 0, p, d1, d2, &flag), 0);
  EXPECT_EQ(flag, 1);
  ASSERT_EQ(kv_eval_derivsoncurve(c, 0.5, -1, 0, p, d1, d2, &flag), 0);
  EXPECT_EQ(flag, 1);
  ASSERT_EQ(kv_eval_derivsoncurve(c, 0.0, 1, 0, p, d1, d2, &flag), 0);
  EXPECT_EQ(flag, 0);
  kv_purge_curv(c);

  const Data cubic = {0, 0, 0, 1, 1, 0, 2, 0, 0, 3, 1, 0, 4, 0, 0, 5, 1, 0};
  // A double knot in a cubic leaves 3 - 2 = 1 continuous derivative. The flag is therefore 2 when
  // second derivatives are requested and 0 when they are not.
  const double knots3[] = {0, 0, 0, 0, 0.5, 0.5, 1, 1, 1, 1};
  const double params3[] = {0, 0.2, 0.4, 0.6, 0.8, 1};
  ASSERT_EQ(kv_curve_thru_points(cubic.data(), 0, 6, 3, 1, params3, knots3, 0, &c), 0);
  ASSERT_EQ(kv_eval_derivsoncurve(c, 0.5, 1, 1, p, d1, d2, &flag), 0);
  EXPECT_EQ(flag, 2);
  ASSERT_EQ(kv_eval_derivsoncurve(c, 0.5, 1, 0, p, d1, d2, &flag), 0);
  EXPECT_EQ(flag, 0);
  kv_purge_curv(c);

  ASSERT_EQ(kv_curve_thru_points(cubic.data(), 0, 6, 3, 0, nullptr, nullptr, 0, &c), 0);
  // Six points of degree 3 give ten knots, so index 4 is the first inner one. It is a single knot,
  // across which a cubic keeps its second derivative.
  ASSERT_EQ(kv_eval_derivsoncurve(c, c->knot_vec[4], 1, 1, p, d1, d2, &flag), 0);
  EXPECT_EQ(flag, 0);
  kv_purge_curv(c);
  EXPECT_EQ(kv_eval_pointoncurve(nullptr, 0.5, p), 1);
}

TEST(PolynomialPoint, NevilleThroughSamples) {
  // The first three samples lie on y = x * x. The fourth sits exactly at x = 1.5 with a far-off y,
  // so using it would show at once.
  list_hdr* samples = curves::vertices2d({{0, 0}, {1, 1}, {2, 4}, {1.5, 100}});
  double y = 0, error = 0;
  ASSERT_EQ(kv_polynomial_pnt(3, samples, 1.5, &y, &error), 0);
  EXPECT_DOUBLE_EQ(y, 2.25);
  // The line through the first two samples gives 1.5 at x = 1.5, and the third sample moves that
  // to 2.25, a last correction of 0.75.
  EXPECT_DOUBLE_EQ(error, 0.75);
  // Only the three samples used are searched for the nearest one.
  ASSERT_EQ(kv_polynomial_pnt(3, samples, 1.4, &y, &error), 0);
  EXPECT_NEAR(y, 1.96, 1e-12);
  // With one sample there is no correction to report, so error must keep the value set here.
  error = -1;
  ASSERT_EQ(kv_polynomial_pnt(1, samples, 5.0, &y, &error), 0);
  EXPECT_EQ(y, 0.0);
  EXPECT_EQ(error, -1.0);
  EXPECT_EQ(kv_polynomial_pnt(11, samples, 1.5, &y, &error), 30);
  EXPECT_EQ(kv_polynomial_pnt(3, nullptr, 1.5, &y, &error), 1);
  // Two samples share x = 1, which would make a difference of abscissas zero in a divisor.
  list_hdr* twice = curves::vertices2d({{0, 0}, {1, 1}, {1, 2}});
  EXPECT_EQ(kv_polynomial_pnt(3, twice, 0.5, &y, &error), 31);
  for (list_hdr* l : {samples, twice}) EXPECT_EQ(kv_purge_polygon(l), 0);
}

}  // namespace
