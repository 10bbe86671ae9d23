// Bezier curves of up to 30 control points evaluated in Bernstein form into
// point arrays and vertex lists, and single points by de Casteljau.

#include "kernel/curves/curve_support.h"
#include "kernel/curves/de_casteljau.h"
#include "kernel/kvcurve.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/lists/vertex_appender.h"
#include "kernel/support/record_alloc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace {

using kv::operator+, kv::operator*;

// Both the array and the list functions bring their control points to 3D and share bezierPoints,
// which computes the binomials once and hands each point to a visitor. The visitor writes into the
// caller's array or appends to a vertex list, and can stop the run when an append fails. Functions
// that fill a given output report a code; those that create one return null instead. The single
// point function uses its own small work array.
constexpr int32_t maxControl = 30;
// A degree, not a number of points: the work array holds one entry more.
constexpr int32_t maxPointDegree = 15;

// The quotient of factorials lies a rounding error away from the whole number.
double binomial(int32_t n, int32_t k) {
  // Large factorials such as 29! exceed what a double holds exactly. A small case: 24 / (2 * 2) =
  // 6 for n = 4, k = 2.
  return std::round(kv_bez_factorial(n) / (kv_bez_factorial(k) * kv_bez_factorial(n - k)));
}

// The Bernstein sum at t, grouped by powers of t / (1 - t) up to the middle
// and of (1 - t) / t beyond it, so that the powers stay below 1.
pnt_3d bernsteinPoint(std::span<const pnt_3d> p, std::span<const double> binomials, double t) {
  const std::size_t n = p.size() - 1;
  if (kv_parmle(t, 0.5, KV_TOLERANCE)) {
    // This branch must not see t = 1, nor the other one t = 0, as each would divide by zero. For n
    // = 2 and t = 0.25, s is 1/3 and the loop yields p0 + 2/3 p1 + 1/9 p2; the factor 0.5625 turns
    // that into weights 0.5625, 0.375 and 0.0625.
    const double s = t / (1.0 - t);
    pnt_3d sum = p[n];
    for (std::size_t k = n; k-- > 0;) sum = p[k] * binomials[k] + sum * s;
    return sum * std::pow(1.0 - t, static_cast<double>(n));
  }
  const double s = (1.0 - t) / t;
  // The first and last binomials are 1, so p[0] can start the sum without one.
  pnt_3d sum = p[0];
  for (std::size_t k = 1; k <= n; ++k) sum = sum * s + p[k] * binomials[k];
  return sum * std::pow(t, static_cast<double>(n));
}

// Visits the m points at equal parameter steps from 0 to 1 of the curve of
// 3 to 30 control points; stops and gives false when a visit does.
template <class Visit>
bool bezierPoints(std::span<const pnt_3d> control, int32_t m, Visit visit) {
  const int32_t n = static_cast<int32_t>(control.size()) - 1;
  std::array<double, maxControl> binomials;
  for (int32_t k = 0; k <= n; ++k) binomials[k] = binomial(n, k);
  // Five points give t = 0, 0.25, 0.5, 0.75 and 1. A single point is the curve's start, and m = 0
  // makes no visit and still succeeds.
  const double step = m > 1 ? 1.0 / (m - 1) : 0.0;
  for (int32_t i = 0; i < m; ++i)
    if (!visit(i, bernsteinPoint(control, {binomials.data(), control.size()}, i * step)))
      return false;
  return true;
}

// Whether the point type has a z is settled at compile time, so one template serves both kinds;
// flat points get z = 0.
template <class Point>
std::vector<pnt_3d> arrayPoints(const Point* control, int32_t count) {
  std::vector<pnt_3d> points;
  for (int32_t i = 0; i < count; ++i) {
    if constexpr (requires { control[i].z; })
      points.push_back({control[i].x, control[i].y, control[i].z});
    else
      points.push_back({control[i].x, control[i].y, 0.0});
  }
  return points;
}

// The 2D form refuses more than 30 control points, the 3D one uses the first 30.
int32_t bezierList(const list_hdr* control, int32_t count, int32_t m, list_hdr* out,
                   int32_t dimension) {
  if (!control || !out) return 40;
  if (dimension == 2 && count > maxControl) return 45;
  return kv::orMemoryFailure(dimension == 2 ? "kv_bezier_curve_2d" : "kv_bezier_curve_3d", 80, [&] {
    const std::vector<pnt_3d> p = kv::firstPoints(control, std::min(count, maxControl));
    // Too few points for a curve: the control polygon itself is copied and m plays no part.
    if (p.size() < 3) return kv_copy_polygon(control, out) < 0 ? 80 : 0;
    kv::VertexAppender vertices(out, kv::vertexDatatype(dimension));
    if (!bezierPoints(p, m,
                      [&](int32_t i, const pnt_3d& q) { return vertices.add(i, q.x, q.y, q.z); })) {
      // Vertices already appended are removed, so a failure leaves no partial curve in the
      // caller's list.
      vertices.takeBack();
      return 80;
    }
    return 0;
  });
}

}  // namespace

extern "C" {

double kv_bez_factorial(int32_t n) {
  static constexpr double table[] = {1.0,       1.0,        2.0,         6.0,         24.0,
                                     120.0,     720.0,      5040.0,      40320.0,     362880.0,
                                     3628800.0, 39916800.0, 479001600.0, 6227020800.0};
  if (n < 0) return 1.0;
  if (n <= 13) return table[n];
  double product = table[13];
  // Stops once the product overflows to infinity, which happens at 171!, so a huge n costs no long
  // loop.
  for (int32_t i = 14; i <= n && std::isfinite(product); ++i) product *= i;
  return product;
}

// The caller owns the returned array. It is freed here when the evaluation fails, and another
// datatype gives null.
void* kv_beziercurve(const void* control, int32_t datatype, int32_t count, int32_t points) {
  if (datatype == LL_PNT_2D) {
    pnt_2d* out = kv_create_pnt_2d_array(points);
    if (out && kv_beziercurve2d(static_cast<const pnt_2d*>(control), count, points, out) != 0) {
      kv::freeRecord(out);
      return nullptr;
    }
    return out;
  }
  if (datatype == LL_PNT_3D) {
    pnt_3d* out = kv_create_pnt_3d_array(points);
    if (out && kv_beziercurve3d(static_cast<const pnt_3d*>(control), count, points, out) != 0) {
      kv::freeRecord(out);
      return nullptr;
    }
    return out;
  }
  return nullptr;
}

// The output must have room for the requested number of points. Unlike the 3D form, this one
// refuses fewer than 3 control points.
int32_t kv_beziercurve2d(const pnt_2d* control, int32_t count, int32_t points, pnt_2d* out) {
  if (count > maxControl) return 45;
  if (count < 3) return 46;
  return kv::orMemoryFailure("kv_beziercurve2d", 80, [&] {
    bezierPoints(arrayPoints(control, count), points, [&](int32_t i, const pnt_3d& p) {
      out[i] = {p.x, p.y};
      return true;
    });
    return 0;
  });
}

// Fewer than 3 control points are copied, as many as the output takes.
int32_t kv_beziercurve3d(const pnt_3d* control, int32_t count, int32_t points, pnt_3d* out) {
  count = std::min(count, maxControl);
  if (count < 3) {
    // With two control points and room for one, one is copied; a negative number becomes 0.
    // Further output entries are not written.
    std::copy_n(control, std::clamp(std::min(count, points), 0, 2), out);
    return 0;
  }
  return kv::orMemoryFailure("kv_beziercurve3d", 80, [&] {
    bezierPoints(arrayPoints(control, count), points, [&](int32_t i, const pnt_3d& p) {
      out[i] = p;
      return true;
    });
    return 0;
  });
}

list_hdr* kv_bezier_curve(const list_hdr* control, int32_t count, const int32_t* points) {
  if (!control || !points) return nullptr;
  const int32_t dimension = kv::controlDimension(control);
  if (dimension == 0) return nullptr;
  list_hdr* list = ll_create_list();
  // The new list is purged on failure, so the caller gets either a complete list or null.
  if (list && bezierList(control, count, *points, list, dimension) != 0) {
    kv_purge_polygon(list);
    return nullptr;
  }
  return list;
}

int32_t kv_bezier_curve_2d(const list_hdr* control, int32_t count, int32_t points, list_hdr* out) {
  return bezierList(control, count, points, out, 2);
}

int32_t kv_bezier_curve_3d(const list_hdr* control, int32_t count, int32_t points, list_hdr* out) {
  return bezierList(control, count, points, out, 3);
}

// Reads degree + 1 control points beginning at index first, so the array must reach that far. The
// caller owns the returned point; null means a degree out of range or a failed allocation.
pnt_2d* kv_bezier_pnt_2d(const pnt_2d* control, int32_t first, int32_t degree, double t) {
  if (degree < 0 || degree > maxPointDegree) return nullptr;
  std::array<pnt_3d, maxPointDegree + 1> work;
  for (int32_t j = 0; j <= degree; ++j) work[j] = {control[first + j].x, control[first + j].y, 0.0};
  // The reduction works in place and leaves the curve point in work[0].
  kv::deCasteljau({work.data(), static_cast<std::size_t>(degree) + 1}, {}, 1.0 - t, t);
  pnt_2d* point = kv_create_pnt_2d();
  if (point) *point = {work[0].x, work[0].y};
  return point;
}

}  // extern "C"
