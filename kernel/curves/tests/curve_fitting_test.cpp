/*
 * Checks the fitting of Bezier segments to 2D points, the tangents at those points, and the band
 * matrix solver. Fits are judged by evaluating the returned control points, four to a segment, and
 * measuring how far the input points lie from them. The solver tests factor a matrix in place and
 * then pass the same array to the substitution, so that order matters. Most systems are built so
 * that the solution is all ones.
 */
#include "curve_fixtures.h"

#include "kernel/kvcurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using curves::points;

// The point at u of the cubic Bezier segment.
pnt_3d bezier(const pnt_3d* q, double u) {
  // The four Bernstein weights sum to 1; q must point to four control points.
  const double a = (1 - u) * (1 - u) * (1 - u), b = 3 * u * (1 - u) * (1 - u),
               c = 3 * u * u * (1 - u), d = u * u * u;
  return {a * q[0].x + b * q[1].x + c * q[2].x + d * q[3].x,
          a * q[0].y + b * q[1].y + c * q[2].y + d * q[3].y, 0};
}

// The smallest distance of the point from the segment: the best of 1000
// samples, refined by a ternary search between its neighbours.
double distanceFromSegment(const pnt_3d* q, const pnt_2d& p) {
  const pnt_3d target{p.x, p.y, 0};
  const auto at = [&](double u) {
    return curves::distance(bezier(q, std::clamp(u, 0.0, 1.0)), target);
  };
  // The samples pick the right neighbourhood first, since a ternary search alone could settle in a
  // wrong local minimum.
  int best = 0;
  for (int i = 1; i <= 1000; ++i)
    if (at(i / 1000.0) < at(best / 1000.0)) best = i;
  // For best = 0 the interval starts at -0.001; the clamp in at() keeps the evaluation on the
  // segment.
  double lo = (best - 1) / 1000.0, hi = (best + 1) / 1000.0;
  for (int step = 0; step < 100; ++step) {
    const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
    if (at(a) < at(b))
      hi = b;
    else
      lo = a;
  }
  return at((lo + hi) / 2);
}

TEST(CurveFitting, TwoPointsMakeOneSegmentAlongTheTangents) {
  const pnt_2d two[] = {{0, 0}, {3, 0}};
  list_hdr* fit = kv_fit_bezcurve(two, 2, 0.1);
  ASSERT_NE(fit, nullptr);
  // The inner control points lie a third of the chord, 3 / 3 = 1, from each end along the
  // tangents.
  EXPECT_EQ(points(fit), (std::vector<pnt_3d>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}));
  EXPECT_EQ(curves::seqnrs(fit), (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(fit->current, fit->head);
  EXPECT_EQ(kv_purge_polygon(fit), 0);
  EXPECT_EQ(kv_fit_bezcurve(two, 1, 0.1), nullptr);
}

TEST(CurveFitting, EvenPointsOnALineFitExactly) {
  std::vector<pnt_2d> line;
  // Evenly spaced points should belong to evenly spaced parameters, so point i is compared with
  // the segment at i / 8.
  for (int i = 0; i <= 8; ++i) line.push_back({1.0 + 2 * i, 0.5 + i});
  list_hdr* fit = kv_fit_bezcurve(line.data(), 9, 1e-6);
  ASSERT_NE(fit, nullptr);
  const auto q = points(fit);
  ASSERT_EQ(q.size(), 4u);
  for (int i = 0; i <= 8; ++i)
    EXPECT_NEAR_POINT(bezier(q.data(), i / 8.0), (pnt_3d{line[i].x, line[i].y, 0}), 1e-9);
  EXPECT_EQ(kv_purge_polygon(fit), 0);
}

TEST(CurveFitting, ACornerNeedsMoreSegments) {
  // The corner point (10, 0) is entered once, which makes 21 points.
  std::vector<pnt_2d> corner;
  for (int i = 0; i <= 10; ++i) corner.push_back({double(i), 0});
  for (int i = 1; i <= 10; ++i) corner.push_back({10, double(i)});
  const double bound = 0.01;
  list_hdr* fit = kv_fit_bezcurve(corner.data(), static_cast<int32_t>(corner.size()), bound);
  ASSERT_NE(fit, nullptr);
  const auto q = points(fit);
  ASSERT_GE(q.size(), 8u);
  ASSERT_EQ(q.size() % 4, 0u);
  EXPECT_NEAR_POINT(q.front(), (pnt_3d{0, 0, 0}), 0.0);
  EXPECT_NEAR_POINT(q.back(), (pnt_3d{10, 10, 0}), 0.0);
  // Each segment stores all four of its control points, so a joint stands twice: q[4] repeats
  // q[3].
  for (std::size_t s = 4; s < q.size(); s += 4) EXPECT_NEAR_POINT(q[s], q[s - 1], 0.0);
  // The bound holds for the squared distance of every point from its fit.
  for (const pnt_2d& p : corner) {
    double nearest = INFINITY;
    for (std::size_t s = 0; s < q.size(); s += 4)
      nearest = std::min(nearest, distanceFromSegment(&q[s], p));
    // A bound of 0.01 on the square allows a distance of about 0.1; the small extra absorbs
    // rounding.
    EXPECT_LT(nearest * nearest, bound + 1e-6) << p.x << ", " << p.y;
  }
  EXPECT_EQ(kv_purge_polygon(fit), 0);
}

TEST(CurveFitting, Tangents) {
  const pnt_2d p[] = {{0, 0}, {3, 4}, {3, 4}, {6, 0}};
  double t[2] = {9, 9};
  kv_compute_bez_tangent(p, 0, 0, t);
  // From (0, 0) to (3, 4) the length is 5, which gives (0.6, 0.8).
  EXPECT_DOUBLE_EQ(t[0], 0.6);
  EXPECT_DOUBLE_EQ(t[1], 0.8);
  // Mode 1 looks back to the previous point, so the direction is reversed.
  kv_compute_bez_tangent(p, 1, 1, t);
  EXPECT_DOUBLE_EQ(t[0], -0.6);
  EXPECT_DOUBLE_EQ(t[1], -0.8);
  kv_compute_bez_tangent(p, 1, 0, t);  // coincident points: no direction
  EXPECT_EQ(t[0], 0.0);
  EXPECT_EQ(t[1], 0.0);
  kv_compute_bez_tangent(p, 2, 2, t);  // the average of (0, 0) and (-3, 4), halved
  // That average is (-1.5, 2) with length 2.5, so the unit vector is (-0.6, 0.8).
  EXPECT_DOUBLE_EQ(t[0], -0.6);
  EXPECT_DOUBLE_EQ(t[1], 0.8);
  // A mode of 3 must leave the output untouched, which the preset 7 shows.
  t[0] = 7;
  kv_compute_bez_tangent(p, 1, 3, t);
  EXPECT_EQ(t[0], 7.0);
}

// Rows of 2h + 1 entries, the diagonal in the middle.
TEST(BandSolver, SolvesATridiagonalSystem) {
  // [2 1 0; 1 3 1; 0 1 2] x = [3 5 3] has x = (1, 1, 1).
  double band[] = {0, 2, 1, 1, 3, 1, 1, 2, 0};
  // Overwrites the band with its factors, which the substitution below reads. The zeros at the
  // corners of the band lie outside the matrix.
  ASSERT_EQ(kv_ludecomposition(band, 3, 1), 0);
  double rhs[] = {3, 5, 3}, x[3];
  ASSERT_EQ(kv_forbacksubstitution(band, 3, 1, rhs, x), 0);
  for (double v : x) EXPECT_NEAR(v, 1.0, 1e-15);
  // The right-hand side now holds the forward solution.
  EXPECT_DOUBLE_EQ(rhs[0], 3.0);
  // The first elimination factor is 1 / 2, so the second entry becomes 5 - 0.5 * 3 = 3.5.
  EXPECT_DOUBLE_EQ(rhs[1], 3.5);

  double pentadiagonal[] = {0, 0, 4, 1, 1, 0, 1, 4, 1, 1, 1, 1, 4,
                            1, 1, 1, 1, 4, 1, 0, 1, 1, 4, 0, 0};
  ASSERT_EQ(kv_ludecomposition(pentadiagonal, 5, 2), 0);
  // Each entry is the sum of its matrix row, such as 4 + 1 + 1 = 6, so the solution is all ones.
  double b[] = {6, 7, 8, 7, 6}, y[5];
  kv_forbacksubstitution(pentadiagonal, 5, 2, b, y);
  for (double v : y) EXPECT_NEAR(v, 1.0, 1e-14);
}

TEST(BandSolver, ZeroPivots) {
  double first[] = {0, 0, 1, 1, 3, 1, 1, 2, 0};
  EXPECT_EQ(kv_ludecomposition(first, 3, 1), 1);
  // The second pivot becomes zero only after elimination, 1 - 1 * 1 = 0, so the last pivot has to
  // be tested too.
  double last[] = {0, 1, 1, 1, 1, 0};  // [1 1; 1 1]
  EXPECT_EQ(kv_ludecomposition(last, 2, 1), 1);
  // With a half-width of 0 each row is just its diagonal entry.
  double diagonal[] = {2, 0};
  EXPECT_EQ(kv_ludecomposition(diagonal, 2, 0), 1);
  double single[] = {5};
  EXPECT_EQ(kv_ludecomposition(single, 1, 0), 0);
}

}  // namespace
