// Fitting a chain of cubic Bezier segments to digitised points within an
// error bound: least squares for the inner control points along the end
// tangents, Newton-Raphson steps on the parameters, and a split at the point
// of largest error when neither fits.

#include "kernel/curves/curve_support.h"
#include "kernel/curves/de_casteljau.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvcurve.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/lists/vertex_appender.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

using kv::operator+, kv::operator-, kv::operator*, kv::operator/;

using kv::eps;

using Segment = std::array<pnt_3d, 4>;

// Turns a point array into a list of 2D vertices, four for each cubic segment. The entry point
// takes a unit tangent at either end and starts a recursion over index ranges: a range gets
// parameters, a least-squares segment and an error measure, and is then either appended or divided
// at one of its inner points. The left part is finished before the right, so the list follows the
// order of the points, and neighbouring segments both store the point they share. A failed append
// stops the recursion, and the whole list is discarded.
double dot(const pnt_3d& a, const pnt_3d& b) { return a.x * b.x + a.y * b.y; }

// The point at u of the Bezier curve of the control points.
template <std::size_t N>
pnt_3d bezierAt(std::array<pnt_3d, N> control, double u) {
  // The result is read from control[0] after the reduction overwrites the array, so the array is
  // taken by value and the caller's control points survive.
  kv::deCasteljau(control, {}, 1.0 - u, u);
  return control[0];
}

// The four cubic Bernstein weights sum to 1; at u = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
double b0(double u) { return (1 - u) * (1 - u) * (1 - u); }
double b1(double u) { return 3 * u * (1 - u) * (1 - u); }
double b2(double u) { return 3 * u * u * (1 - u); }
double b3(double u) { return u * u * u; }

class Fitter {
 public:
  Fitter(const pnt_2d* points, double error, list_hdr* out)
      : points_(points), error_(error), vertices_(out, LL_POLY_2D) {}

  // Needs first < last. Both tangents point into the range, t2 backwards from the last point, so
  // positive lengths along them place the inner control points.
  bool fit(int32_t first, int32_t last, const pnt_3d& t1, const pnt_3d& t2) {
    const pnt_3d pFirst = at(first), pLast = at(last);
    // With no inner point to fit, a third of the chord is used: (0,0) and (3,0) with tangents
    // (1,0) and (-1,0) give inner control points (1,0) and (2,0).
    if (last - first == 1) {
      const double dist = kv::planarLength(pLast - pFirst) / 3.0;
      return append({pFirst, pFirst + t1 * dist, pLast + t2 * dist, pLast});
    }
    std::vector<double> u = chordParameters(first, last);
    Segment segment = generate(first, last, u, t1, t2);
    int32_t split = 0;
    double error = maxError(first, last, segment, u, split);
    if (kv_parmlt(error, error_, eps)) return append(segment);
    if (kv_parmlt(error, error_ * error_, eps)) {
      for (int iteration = 0; iteration < 4; ++iteration) {
        reparameterize(first, segment, u);
        segment = generate(first, last, u, t1, t2);
        error = maxError(first, last, segment, u, split);
        if (kv_parmlt(error, error_, eps)) return append(segment);
      }
    }
    // The split lies strictly between first and last, so both ranges shrink and the recursion
    // ends. The tangent at the split points back towards first: it closes the left range as it is
    // and opens the right one negated, so the two segments share a tangent line there.
    double centre[2];
    kv_compute_bez_tangent(points_, split, 2, centre);
    const pnt_3d tc{centre[0], centre[1], 0.0};
    return fit(first, split, t1, tc) && fit(split, last, tc * -1.0, t2);
  }

 private:
  pnt_3d at(int32_t i) const { return {points_[i].x, points_[i].y, 0.0}; }

  // Chord lengths from the first point over the total; evenly spaced when the
  // points do not move at all.
  std::vector<double> chordParameters(int32_t first, int32_t last) const {
    std::vector<double> u(static_cast<std::size_t>(last - first) + 1, 0.0);
    for (std::size_t i = 1; i < u.size(); ++i)
      u[i] = u[i - 1] + kv::planarLength(at(first + static_cast<int32_t>(i)) -
                                         at(first + static_cast<int32_t>(i) - 1));
    const double total = u.back();
    // Points at x = 0, 1 and 4 get the parameters 0, 0.25 and 1.
    for (std::size_t i = 1; i < u.size(); ++i)
      u[i] =
          total > 0.0 ? u[i] / total : static_cast<double>(i) / static_cast<double>(u.size() - 1);
    return u;
  }

  // The least-squares lengths of the inner control points along the tangents.
  Segment generate(int32_t first, int32_t last, const std::vector<double>& u, const pnt_3d& t1,
                   const pnt_3d& t2) const {
    const pnt_3d pFirst = at(first), pLast = at(last);
    double c00 = 0, c01 = 0, c11 = 0, x0 = 0, x1 = 0;
    for (std::size_t i = 0; i < u.size(); ++i) {
      const pnt_3d a1 = t1 * b1(u[i]), a2 = t2 * b2(u[i]);
      c00 += dot(a1, a1);
      c01 += dot(a1, a2);
      c11 += dot(a2, a2);
      // The part of the point left over when both inner control points sit on their end points;
      // the two tangent terms have to account for it.
      const pnt_3d tmp = at(first + static_cast<int32_t>(i)) -
                         (pFirst * (b0(u[i]) + b1(u[i])) + pLast * (b2(u[i]) + b3(u[i])));
      x0 += dot(a1, tmp);
      x1 += dot(a2, tmp);
    }
    double det = c00 * c11 - c01 * c01;
    if (std::fabs(det) <= eps) det = c00 * c11 - 1e-11;
    // Cramer's rule on the symmetric 2 by 2 normal equations.
    double alphaFirst = (x0 * c11 - x1 * c01) / det;
    double alphaLast = (x1 * c00 - x0 * c01) / det;
    // A negative length would put an inner control point behind its end, so both lengths fall back
    // to a third of the chord.
    if (alphaFirst < -eps || alphaLast < -eps)
      alphaFirst = alphaLast = kv::planarLength(pLast - pFirst) / 3.0;
    return {pFirst, pFirst + t1 * alphaFirst, pLast + t2 * alphaLast, pLast};
  }

  // The largest squared distance of an inner point from the segment at its
  // parameter; split becomes its index (the later one on a tie).
  double maxError(int32_t first, int32_t last, const Segment& segment, const std::vector<double>& u,
                  int32_t& split) const {
    double largest = 0.0;
    // The midpoint is only a starting value, itself an inner index for ranges of two steps or
    // more.
    split = (first + last) / 2;
    for (int32_t i = first + 1; i < last; ++i) {
      const pnt_3d d = bezierAt(segment, u[static_cast<std::size_t>(i - first)]) - at(i);
      const double error = dot(d, d);
      if (error >= largest) {
        largest = error;
        split = i;
      }
    }
    return largest;
  }

  // One Newton step for each parameter towards a zero of (Q(u) - P) . Q'(u), where the offset is
  // perpendicular to the curve. q1 and q2 are the control points of the first and second
  // derivative.
  void reparameterize(int32_t first, const Segment& q, std::vector<double>& u) const {
    const std::array<pnt_3d, 3> q1 = {(q[1] - q[0]) * 3.0, (q[2] - q[1]) * 3.0,
                                      (q[3] - q[2]) * 3.0};
    const std::array<pnt_3d, 2> q2 = {(q1[1] - q1[0]) * 2.0, (q1[2] - q1[1]) * 2.0};
    for (std::size_t i = 0; i < u.size(); ++i) {
      const pnt_3d offset = bezierAt(q, u[i]) - at(first + static_cast<int32_t>(i));
      const pnt_3d d1 = bezierAt(q1, u[i]), d2 = bezierAt(q2, u[i]);
      const double denominator = dot(d1, d1) + dot(offset, d2);
      // A parameter with a vanishing denominator keeps its value, which avoids a division by
      // nearly zero.
      if (std::fabs(denominator) > eps) u[i] -= dot(offset, d1) / denominator;
    }
  }

  bool append(const Segment& segment) {
    for (int32_t k = 0; k < 4; ++k)
      if (!vertices_.add(k, segment[k].x, segment[k].y)) return false;
    return true;
  }

  const pnt_2d* points_;
  // Compared with squared distances: a deviation of 0.5 measures 0.25.
  double error_;
  kv::VertexAppender vertices_;
};

}  // namespace

extern "C" {

// The caller owns the returned list; null means fewer than two points or a failed allocation.
list_hdr* kv_fit_bezcurve(const pnt_2d* points, int32_t count, double error) {
  if (!points || count < 2) return nullptr;
  list_hdr* list = ll_create_list();
  if (!list) return nullptr;
  double t1[2], t2[2];
  kv_compute_bez_tangent(points, 0, 0, t1);
  kv_compute_bez_tangent(points, count - 1, 1, t2);
  const bool fitted = kv::orMemoryFailure("kv_fit_bezcurve", false, [&] {
    Fitter fitter(points, error, list);
    return fitter.fit(0, count - 1, {t1[0], t1[1], 0.0}, {t2[0], t2[1], 0.0});
  });
  if (!fitted) {
    kv_purge_polygon(list);
    return nullptr;
  }
  ll_set_list_currpntr(list, LL_HEAD);
  return list;
}

// Kind 0 reads the next point, kind 1 the previous one and kind 2 both, so these must exist.
// Another kind leaves out untouched.
void kv_compute_bez_tangent(const pnt_2d* points, int32_t index, int32_t kind, double out[2]) {
  const auto at = [&](int32_t i) { return pnt_3d{points[i].x, points[i].y, 0.0}; };
  pnt_3d direction;
  switch (kind) {
    case 0: direction = at(index + 1) - at(index); break;
    case 1: direction = at(index - 1) - at(index); break;
    case 2: direction = ((at(index - 1) - at(index)) + (at(index) - at(index + 1))) / 2.0; break;
    default: return;
  }
  const pnt_3d u = kv::unit(direction);
  out[0] = u.x;
  out[1] = u.y;
}

}  // extern "C"
