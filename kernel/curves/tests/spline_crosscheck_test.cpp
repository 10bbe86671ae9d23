// B-spline and NURBS evaluation checked against an independent reference on
// seeded random knots, control points and weights. The reference evaluates
// points by de Boor's algorithm (or by the recursive definition of the basis
// functions where the library runs de Boor itself), and derivatives as the
// curves of the differences of control points.

#include "curve_fixtures.h"

#include "kernel/kvcurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using Points = std::vector<pnt_3d>;

// Scaling is defined with the number on the left only, so divisions below are written as a product
// with the reciprocal.
pnt_3d operator+(const pnt_3d& a, const pnt_3d& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
pnt_3d operator-(const pnt_3d& a, const pnt_3d& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
pnt_3d operator*(double s, const pnt_3d& a) { return {s * a.x, s * a.y, s * a.z}; }

// Holds one curve over the parameter range 0 to 4. The functions below index by the rule knots =
// control points + p + 1, with one weight for each control point.
struct Spline {
  int p;
  std::vector<double> knots;  // clamped, control count + p + 1 of them
  Points control;
  std::vector<double> weights;
};

// Degree 1 to 5, up to 6 inner knots in [0, 4], now and then a double one
// where the degree keeps the curve continuous.
Spline randomSpline(std::mt19937& rng) {
  // The order in which numbers are drawn is part of the test data: one more or one fewer draw
  // changes every later trial of the same seed.
  std::uniform_int_distribution<int> degree(1, 5), inner(0, 6);
  std::uniform_real_distribution<double> knot(0.0, 4.0), coordinate(-5.0, 5.0), weight(0.3, 3.0);
  Spline s;
  s.p = degree(rng);
  std::vector<double> interior(static_cast<std::size_t>(inner(rng)));
  for (double& k : interior) k = knot(rng);
  // A double knot lowers the smoothness by one, which would tear a curve of degree 1 apart, hence
  // the limit to degree 2 and up.
  if (s.p >= 2 && !interior.empty() && rng() % 3 == 0) interior.push_back(interior.front());
  std::sort(interior.begin(), interior.end());
  // Repeating each end value p + 1 times clamps the curve, so it starts at the first control point
  // and ends at the last.
  s.knots.assign(static_cast<std::size_t>(s.p) + 1, 0.0);
  s.knots.insert(s.knots.end(), interior.begin(), interior.end());
  s.knots.insert(s.knots.end(), static_cast<std::size_t>(s.p) + 1, 4.0);
  // With degree 2 and three inner knots there are 3 + 3 + 3 = 9 knots, which leaves 9 - 2 - 1 = 6
  // control points.
  const std::size_t count = s.knots.size() - static_cast<std::size_t>(s.p) - 1;
  for (std::size_t i = 0; i < count; ++i) {
    s.control.push_back({coordinate(rng), coordinate(rng), coordinate(rng)});
    s.weights.push_back(weight(rng));
  }
  return s;
}

// The span k with knots[k] <= u < knots[k + 1] among the curve's spans.
int spanOf(int p, const std::vector<double>& knots, std::size_t count, double u) {
  // The first p spans are empty, so the search starts at p. For degree 2, knots 0 0 0 1 3 4 4 4
  // and u = 2 it steps from 2 to 3 and stops, as the next knot is 3. Using <= walks over the empty
  // span of a double knot, and the bound on count keeps u = 4 in the last span.
  int k = p;
  while (static_cast<std::size_t>(k + 1) < count && knots[k + 1] <= u) ++k;
  return k;
}

// Blends the p + 1 control points that affect the span of u, round by round, until one is left.
// For degree 0 no round runs and the single control point is the answer, which the derivative code
// relies on.
pnt_3d deBoor(int p, const std::vector<double>& knots, const Points& control, double u) {
  const int k = spanOf(p, knots, control.size(), u);
  Points d(control.begin() + (k - p), control.begin() + k + 1);
  for (int r = 1; r <= p; ++r) {
    // Runs downwards because d[j] needs d[j - 1] from the previous round; upwards it would already
    // be overwritten.
    for (int j = p; j >= r; --j) {
      // The interval from lo to hi always contains the span k, which is not empty, so the division
      // below has a nonzero divisor.
      const double lo = knots[j + k - p], hi = knots[j + 1 + k - r];
      const double alpha = (u - lo) / (hi - lo);
      d[j] = (1 - alpha) * d[j - 1] + alpha * d[j];
    }
  }
  return d[p];
}

// The control points of the derivative curve and its knots.
void differentiate(int p, std::vector<double>& knots, Points& control) {
  Points q;
  for (std::size_t i = 0; i + 1 < control.size(); ++i) {
    // The width is 0 for a double knot when a degree 2 curve is differentiated a second time. The
    // zero point only fills the slot, so the indices still match; it belongs to an empty span that
    // spanOf steps over.
    const double width = knots[i + p + 1] - knots[i + 1];
    q.push_back(width > 0 ? (p / width) * (control[i + 1] - control[i]) : pnt_3d{});
  }
  control = q;
  // Dropping both end knots keeps the size rule: one control point and one degree fewer means two
  // knots fewer.
  knots = {knots.begin() + 1, knots.end() - 1};
}

// Point, first and second derivative of the polynomial curve.
struct Derivatives {
  pnt_3d point, first, second;
};

// Knots and control points are taken by value because differentiate overwrites them in place. For
// degree 1 the second derivative stays zero.
Derivatives derivatives(int p, std::vector<double> knots, Points control, double u) {
  Derivatives d{deBoor(p, knots, control, u), {}, {}};
  if (p >= 1) {
    differentiate(p, knots, control);
    d.first = deBoor(p - 1, knots, control, u);
  }
  if (p >= 2) {
    differentiate(p - 1, knots, control);
    d.second = deBoor(p - 2, knots, control, u);
  }
  return d;
}

// The recursive definition of the basis functions.
double basis(int i, int p, double u, const std::vector<double>& knots) {
  // The half-open test gives each u to one span only, but it makes every function 0 at the very
  // last knot.
  if (p == 0) return knots[i] <= u && u < knots[i + 1] ? 1.0 : 0.0;
  double value = 0.0;
  // Repeated knots make a term 0 / 0, which the definition counts as 0, so the term is left out.
  if (knots[i + p] > knots[i])
    value += (u - knots[i]) / (knots[i + p] - knots[i]) * basis(i, p - 1, u, knots);
  if (knots[i + p + 1] > knots[i + 1])
    value +=
        (knots[i + p + 1] - u) / (knots[i + p + 1] - knots[i + 1]) * basis(i + 1, p - 1, u, knots);
  return value;
}

// The rational point by the basis functions; the curve ends at its last point.
pnt_3d rationalPoint(const Spline& s, double u, bool rational) {
  // The basis functions are all 0 here, and the division by the weight sum would fail.
  if (u >= s.knots.back()) return s.control.back();
  pnt_3d sum{};
  double weight = 0.0;
  for (std::size_t i = 0; i < s.control.size(); ++i) {
    // Without weights the sum of the basis values is 1, so the same division at the end serves
    // both kinds of curve.
    const double n = basis(static_cast<int>(i), s.p, u, s.knots) * (rational ? s.weights[i] : 1.0);
    sum = sum + n * s.control[i];
    weight += n;
  }
  return (1.0 / weight) * sum;
}

double randomParameter(std::mt19937& rng) {
  return std::uniform_real_distribution<double>(0.0, 4.0)(rng);
}

void expectClose(const pnt_3d& actual, const pnt_3d& expected, const char* what) {
  // The tolerance grows with the largest coordinate: for (3, -4, 0) it is 5e-9. The added 1 keeps
  // it at 1e-9 or more near the origin.
  const double scale =
      1.0 + std::max({std::fabs(expected.x), std::fabs(expected.y), std::fabs(expected.z)});
  EXPECT_LE(curves::distance(actual, expected), 1e-9 * scale)
      << what << ": " << actual << " vs " << expected;
}

// A curv record holding the spline: plain coordinates, or (w x, w y, w).
curv* curvOf(const Spline& s, bool rational) {
  curv* c = kv_create_curv();
  c->degree = s.p;
  // Both fields hold the highest index, not the count.
  c->last_ctrl = static_cast<int32_t>(s.control.size()) - 1;
  c->last_knot = static_cast<int32_t>(s.knots.size()) - 1;
  c->dim = 3;
  c->polynomial = rational ? 0 : 1;
  c->planar = rational ? 1 : 0;
  // The arrays are handed to the record, and the test releases them only through kv_purge_curv.
  c->knot_vec = static_cast<double*>(std::malloc(s.knots.size() * sizeof(double)));
  std::copy(s.knots.begin(), s.knots.end(), c->knot_vec);
  c->ctrl_coords = static_cast<double*>(std::malloc(s.control.size() * 3 * sizeof(double)));
  for (std::size_t i = 0; i < s.control.size(); ++i) {
    const pnt_3d& q = s.control[i];
    const double w = s.weights[i];
    // The rational form gives up the z coordinate to make room for the weight: (2, -1, 5) with
    // weight 0.5 is stored as (1, -0.5, 0.5). Expected rational points therefore have z = 0.
    const pnt_3d stored = rational ? pnt_3d{w * q.x, w * q.y, w} : q;
    c->ctrl_coords[3 * i] = stored.x;
    c->ctrl_coords[3 * i + 1] = stored.y;
    c->ctrl_coords[3 * i + 2] = stored.z;
  }
  return c;
}

TEST(SplineCrosscheck, BasisFunctionsAndTheirDerivatives) {
  std::mt19937 rng(1150);
  for (int trial = 0; trial < 200; ++trial) {
    const Spline s = randomSpline(rng);
    const double u = randomParameter(rng);
    const int32_t last = static_cast<int32_t>(s.knots.size()) - 1;
    const int32_t span = kv_findknotspan(s.knots.data(), last, s.p + 1, u, 1);
    ASSERT_EQ(span, spanOf(s.p, s.knots, s.control.size(), u)) << "trial " << trial;
    // Room for three rows, values, first and second derivatives, of up to 6 functions for degree
    // 5. The rows are packed p + 1 apart, so for degree 2 they start at 0, 3 and 6.
    double n[3 * 6];
    ASSERT_EQ(kv_basisfunctions(s.knots.data(), span, s.p, u, 2, n), 0);
    Derivatives library{};
    double sum = 0.0;
    for (int j = 0; j <= s.p; ++j) {
      // Function j of the span belongs to control point span - p + j; with span 3 and degree 2
      // these are points 1, 2 and 3.
      const pnt_3d& q = s.control[static_cast<std::size_t>(span - s.p + j)];
      library.point = library.point + n[j] * q;
      library.first = library.first + n[s.p + 1 + j] * q;
      library.second = library.second + n[2 * (s.p + 1) + j] * q;
      sum += n[j];
    }
    EXPECT_NEAR(sum, 1.0, 1e-12);
    const Derivatives reference = derivatives(s.p, s.knots, s.control, u);
    expectClose(library.point, reference.point, "point");
    expectClose(library.first, reference.first, "first derivative");
    expectClose(library.second, reference.second, "second derivative");
  }
}

TEST(SplineCrosscheck, InterpolatedCurveRecordEvaluation) {
  std::mt19937 rng(1154);
  for (int trial = 0; trial < 200; ++trial) {
    const Spline s = randomSpline(rng);
    const bool rational = trial % 2 == 1;
    curv* c = curvOf(s, rational);
    const double u = randomParameter(rng);
    double point[3], first[3], second[3];
    // Starts at a value the call does not return, so the check for 0 proves that it was written.
    int32_t continuity = -1;
    ASSERT_EQ(kv_eval_derivsoncurve(c, u, 1, 1, point, first, second, &continuity), 0);
    double alone[3];
    ASSERT_EQ(kv_eval_pointoncurve(c, u, alone), 0);
    EXPECT_EQ(continuity, 0);

    Derivatives expected;
    if (!rational) {
      expected = derivatives(s.p, s.knots, s.control, u);
    } else {
      // The quotient rule on the homogeneous curve (w x, w y, w).
      Points homogeneous;
      for (std::size_t i = 0; i < s.control.size(); ++i)
        homogeneous.push_back(
            {s.weights[i] * s.control[i].x, s.weights[i] * s.control[i].y, s.weights[i]});
      const Derivatives a = derivatives(s.p, s.knots, homogeneous, u);
      // The z of the homogeneous curve carries the weight, so a.first.z and a.second.z below are
      // the weight's derivatives.
      const double w = a.point.z;
      const pnt_3d p{a.point.x / w, a.point.y / w, 0};
      const pnt_3d d1 = (1.0 / w) * (pnt_3d{a.first.x, a.first.y, 0} - a.first.z * p);
      const pnt_3d d2 =
          (1.0 / w) * (pnt_3d{a.second.x, a.second.y, 0} - 2 * a.first.z * d1 - a.second.z * p);
      expected = {p, d1, d2};
      // The reference is itself checked by a second route. The basis functions blend the control
      // points' z too, so it is cut off before comparing.
      const pnt_3d byBasis = rationalPoint(s, u, true);
      expectClose(p, {byBasis.x, byBasis.y, 0}, "rational reference");
    }
    expectClose({point[0], point[1], point[2]}, expected.point, "point");
    expectClose({alone[0], alone[1], alone[2]}, expected.point, "point alone");
    expectClose({first[0], first[1], first[2]}, expected.first, "first derivative");
    expectClose({second[0], second[1], second[2]}, expected.second, "second derivative");
    kv_purge_curv(c);
  }
}

TEST(SplineCrosscheck, DeBoorOfOneSpan) {
  std::mt19937 rng(1152);
  for (int trial = 0; trial < 200; ++trial) {
    const Spline s = randomSpline(rng);
    const double u = randomParameter(rng);
    const int k = spanOf(s.p, s.knots, s.control.size(), u);
    std::vector<poly_3d> vertices;
    for (int j = k - s.p; j <= k; ++j) {
      const pnt_3d& q = s.control[static_cast<std::size_t>(j)];
      vertices.push_back({j, q.x, q.y, q.z});
    }
    // The addresses are taken only once vertices is full, since a later push_back could move the
    // elements and leave the pointers dangling.
    std::vector<poly_3d*> window;
    for (poly_3d& v : vertices) window.push_back(&v);
    // De Boor's rounds start at j = 1, so the lowest knot needed is k - p + 1. For degree 2 and
    // span 3 the window holds control points 1 to 3, the knots start at index 2 and the weights at
    // index 1.
    const double* knots = &s.knots[static_cast<std::size_t>(k - s.p + 1)];
    const double* weights = &s.weights[static_cast<std::size_t>(k - s.p)];
    double plain[3], rational[3];
    ASSERT_EQ(kv_deboor_3d(u, s.p, window.data(), knots, plain), 0);
    ASSERT_EQ(kv_rat_deboor_3d(u, s.p, window.data(), weights, knots, rational), 0);
    expectClose({plain[0], plain[1], plain[2]}, rationalPoint(s, u, false), "de Boor");
    expectClose({rational[0], rational[1], rational[2]}, rationalPoint(s, u, true),
                "rational de Boor");
  }
}

// The builders' knot list is the clamped vector without its first and last knot.
TEST(SplineCrosscheck, PointBuildersOfCurveRecords) {
  std::mt19937 rng(1153);
  for (int trial = 0; trial < 100; ++trial) {
    const Spline s = randomSpline(rng);
    const std::vector<double> inner(s.knots.begin() + 1, s.knots.end() - 1);
    // Counts every knot span between the clamped ends, empty ones included: 6 control points of
    // degree 2 have 4.
    const int32_t spans = static_cast<int32_t>(s.control.size()) - s.p;
    curve* nurbs = kv_def_nurb_curve(curves::vertices3d(s.control), curves::numbers(inner),
                                     curves::numbers(s.weights), s.p, 3);
    curve* plain =
        curves::make([&](list_hdr* c, list_hdr* k) { return kv_def_nubspl_curve(c, k, s.p, 3); },
                     curves::vertices3d(s.control), curves::numbers(inner));
    ASSERT_NE(nurbs, nullptr);
    ASSERT_NE(plain, nullptr);
    ASSERT_EQ(kv_mk_nurb_curve(nurbs, 0, 0, spans, 0), 0);
    ASSERT_EQ(kv_mk_nubspline(plain, 0, 0), 0);
    for (auto [c, rational] : {std::pair{nurbs, true}, std::pair{plain, false}}) {
      const auto made = curves::points(c->curve_pnts);
      ASSERT_EQ(static_cast<int32_t>(made.size()), c->curve_stats->count);
      std::size_t i = 0;
      // Ends at the tail and not at a null next pointer, so it does not depend on what the tail
      // links to.
      for (const list_item* item = c->curve_stats->head; item;
           item = item == c->curve_stats->tail ? nullptr : item->next, ++i) {
        // The builder records the parameter of each point, so the reference can be evaluated there
        // without knowing how the builder picks its steps.
        const double t = static_cast<const curve_stats_3d*>(item->data)->t;
        expectClose(made[i], rationalPoint(s, t, rational),
                    rational ? "NURBS point" : "B-spline point");
      }
      // Guards against an empty result, for which the loop above would pass without comparing
      // anything.
      EXPECT_GE(made.size(), 4u);
    }
    EXPECT_EQ(kv_purge_curve(nurbs), 0);
    EXPECT_EQ(kv_purge_curve(plain), 0);
  }
}

}  // namespace
