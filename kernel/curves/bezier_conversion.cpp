// Cubic B-spline and NURBS curves turned into chains of cubic Bezier segments.

#include "kernel/curves/curve_support.h"
#include "kernel/kvcurve.h"
#include "kernel/kvmath.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/lists/tail_appends.h"
#include "kernel/lists/vertex_appender.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

using kv::operator+, kv::operator*, kv::operator/;

// (wa a + wb b) / divisor; false when the divisor is too small to divide by.
template <class T>
bool blend(double wa, const T& a, double wb, const T& b, double divisor, T& out) {
  if (std::fabs(divisor) <= KV_TOLERANCE) return false;
  out = (a * wa + b * wb) / divisor;
  return true;
}

// The 3n + 1 Bezier points of the cubic B-spline with control points
// d_0..d_{n+2} over the domain knots u_0..u_n (u_{-1} = u_0, u_{n+1} = u_n).
// The points next to the curve's ends are the control points next to them.
// 0, or 5 when knots coincide where they divide.
template <class T>
int32_t bezierOfCubic(const std::vector<T>& d, std::size_t n, const std::vector<double>& knots,
                      std::vector<T>& b) {
  const auto u = [&](std::ptrdiff_t i) {
    return knots[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(i, 0, n))];
  };
  b.assign(3 * n + 1, T{});
  b[0] = d[0];
  b[3 * n] = d[n + 2];
  for (std::size_t k = 0; k < n; ++k) {
    const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(k);
    if (k == 0)
      b[1] = d[1];
    else if (!blend(u(i + 2) - u(i), d[k + 1], u(i) - u(i - 1), d[k + 2], u(i + 2) - u(i - 1),
                    b[3 * k + 1]))
      return 5;
    if (k == n - 1)
      b[3 * n - 1] = d[n + 1];
    else if (!blend(u(i + 2) - u(i + 1), d[k + 1], u(i + 1) - u(i - 1), d[k + 2],
                    u(i + 2) - u(i - 1), b[3 * k + 2]))
      return 5;
  }
  for (std::size_t k = 1; k < n; ++k) {
    const std::ptrdiff_t i = static_cast<std::ptrdiff_t>(k);
    if (!blend(u(i + 1) - u(i), b[3 * k - 1], u(i) - u(i - 1), b[3 * k + 1], u(i + 1) - u(i - 1),
               b[3 * k]))
      return 5;
  }
  return 0;
}

struct Segments {
  std::vector<pnt_3d> points;
  std::vector<double> weights;
};

// How the curve's weights take part: not at all, blended beside the points,
// or as the homogeneous coordinate the points are converted in.
enum class Weights { none, blended, homogeneous };

// The curve read as a cubic of count - degree segments. 0; 3 for too few
// control points or weights; 4 for too few knots; 5 for coinciding knots.
int32_t convert(const curve* c, int32_t degree, Weights use, Segments& out) {
  std::vector<pnt_3d> d = kv::pointsOf(c->ctrl_pnts);
  const std::ptrdiff_t segments = std::ssize(d) - degree;
  if (segments < 1 || segments + 3 > std::ssize(d)) return 3;
  const std::size_t n = static_cast<std::size_t>(segments);
  const std::vector<double> knots = kv::numbersOf(c->knots);
  if (n >= 2 && knots.size() < n + 1) return 4;
  d.resize(n + 3);
  std::vector<double> w;
  if (use != Weights::none) {
    w = kv::numbersOf(c->weights);
    if (w.size() < n + 3) return 3;
    w.resize(n + 3);
  }
  if (use == Weights::homogeneous)
    for (std::size_t j = 0; j < d.size(); ++j) d[j] = d[j] * w[j];
  if (const int32_t result = bezierOfCubic(d, n, knots, out.points)) return result;
  if (use == Weights::none) return 0;
  if (const int32_t result = bezierOfCubic(w, n, knots, out.weights)) return result;
  if (use == Weights::homogeneous)
    for (std::size_t j = 0; j < out.points.size(); ++j)
      out.points[j] = out.points[j] / out.weights[j];
  return 0;
}

// Appends the points numbered from 0 and the weights; 80, with everything
// appended taken back, when a record cannot be made.
int32_t append(curve* out, const Segments& segments, int32_t dimension) {
  if (!kv::ensureList(out->ctrl_pnts)) return 80;
  if (!segments.weights.empty() && !kv::ensureList(out->weights)) return 80;
  kv::VertexAppender vertices(out->ctrl_pnts, kv::vertexDatatype(dimension));
  for (std::size_t j = 0; j < segments.points.size(); ++j) {
    const pnt_3d& p = segments.points[j];
    if (!vertices.add(static_cast<int32_t>(j), p.x, p.y, p.z)) {
      vertices.takeBack();
      return 80;
    }
  }
  if (segments.weights.empty()) return 0;
  kv::TailAppends weights(out->weights);
  for (double w : segments.weights) {
    if (!weights.add(kv::newNumber(w), LL_RNUMBER)) {
      weights.takeBack();
      vertices.takeBack();
      return 80;
    }
  }
  return 0;
}

// Converts, and appends to the output unless there is none.
int32_t convertInto(const curve* c, int32_t degree, Weights use, curve* out, int32_t dimension,
                    const char* location) {
  return kv::orMemoryFailure(location, 80, [&] {
    Segments segments;
    if (const int32_t result = convert(c, degree, use, segments)) return result;
    return out ? append(out, segments, dimension) : 0;
  });
}

using Conversion = int32_t (*)(const curve*, curve*);

// A new record of the segments by the kind of the control points.
curve* newConversion(const curve* c, Conversion flat, Conversion space) {
  if (!c || !c->ctrl_pnts) return nullptr;
  const int32_t dimension = kv::controlDimension(c->ctrl_pnts);
  if (dimension == 0) return nullptr;
  curve* out = kv_create_curve();
  if (out && (dimension == 2 ? flat(c, out) : space(c, out)) != 0) {
    kv_purge_curve(out);
    return nullptr;
  }
  return out;
}

}  // namespace

extern "C" {

curve* kv_bspl_to_bezier_curve(const curve* c) {
  return newConversion(c, kv_bspl_to_bezier_curve2d, kv_bspl_to_bezier_curve3d);
}

int32_t kv_bspl_to_bezier_curve2d(const curve* c, curve* out) {
  if (!c || !out) return 1;
  const Weights use = c->curve_type == KV_NURBS_2D ? Weights::blended : Weights::none;
  return convertInto(c, c->degree, use, out, 2, "kv_bspl_to_bezier_curve2d");
}

// Without an output curve the conversion only reports its result.
int32_t kv_bspl_to_bezier_curve3d(const curve* c, curve* out) {
  if (!c) return 1;
  const Weights use = c->curve_type == KV_NURBS_3D ? Weights::blended : Weights::none;
  return convertInto(c, c->degree, use, out, 3, "kv_bspl_to_bezier_curve3d");
}

curve* kv_rat_bspl_to_bezier_curve(const curve* c) {
  return newConversion(c, kv_rat_bspl_to_bezier_curve2d, kv_rat_bspl_to_bezier_curve3d);
}

int32_t kv_rat_bspl_to_bezier_curve2d(const curve* c, curve* out) {
  if (!c || !out || !c->ctrl_pnts || !c->weights || c->weights->count == 0 ||
      c->curve_type != KV_NURBS_2D)
    return 40;
  const int32_t result =
      convertInto(c, c->degree, Weights::homogeneous, out, 2, "kv_rat_bspl_to_bezier_curve2d");
  return result == 0 || result == 80 ? result : 4;
}

// Read as a cubic whatever its degree; without an output curve the conversion
// only reports its result.
int32_t kv_rat_bspl_to_bezier_curve3d(const curve* c, curve* out) {
  if (!c) return 1;
  if (c->curve_type != KV_NURBS_3D) return 2;
  if (ll_get_list_count(c->weights) == 0) return 3;
  const int32_t result =
      convertInto(c, 3, Weights::homogeneous, out, 3, "kv_rat_bspl_to_bezier_curve3d");
  return result == 0 || result == 80 ? result : 4;
}

}  // extern "C"
