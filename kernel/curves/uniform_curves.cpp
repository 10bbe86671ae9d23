// Uniform cubic curves given by a basis matrix: the points of a whole curve and
// single evaluations of one segment.

#include "kernel/curves/curve_support.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvcurve.h"
#include "kernel/kvmath.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace {

using kv::operator+, kv::operator*;

using kv::eps;

// a t^3 + b t^2 + c t + d of one segment: row r of the basis applied to the
// four control points gives the coefficient of t^(3 - r).
struct Cubic {
  pnt_3d a, b, c, d;
};

// The window must hold four readable points. With the B-spline matrix the last row gives d = (p0 +
// 4 p1 + p2) / 6, the point at t = 0. The rows start at zero because the products are summed into
// them.
Cubic cubicOf(const double basis[16], const pnt_3d window[4]) {
  pnt_3d rows[4] = {};
  for (int r = 0; r < 4; ++r)
    for (int j = 0; j < 4; ++j) rows[r] = rows[r] + window[j] * basis[4 * r + j];
  return {rows[0], rows[1], rows[2], rows[3]};
}

pnt_3d pointAt(const Cubic& k, double t) {
  return k.a * (t * t * t) + k.b * (t * t) + k.c * t + k.d;
}

pnt_3d firstDerivativeAt(const Cubic& k, double t) {
  return k.a * (3.0 * t * t) + k.b * (2.0 * t) + k.c;
}

pnt_3d secondDerivativeAt(const Cubic& k, double t) { return k.a * (6.0 * t) + k.b * 2.0; }

// The normal is derived from the tangent alone, not from the second derivative, which is zero when
// the four control points are evenly spaced on a line.
kv::CurveFrame frameAt(const Cubic& k, double t) {
  const pnt_3d tangent = kv::unit(firstDerivativeAt(k, t));
  pnt_3d normal;
  kv_normalvector_3d(&tangent, &normal);
  return {tangent, kv::unit(secondDerivativeAt(k, t)), kv::unit(normal)};
}

// The upper bound is the one at which makeUniformPoints stops, so a parameter it reaches is also
// accepted here. A NaN fails both comparisons and is refused.
bool withinSegment(double t) { return t >= -eps && t <= 1.0 + 2.0 * eps; }

int32_t makeUniformPoints(curve* c, int32_t dimension) {
  const std::vector<pnt_3d> control = kv::pointsOf(c->ctrl_pnts);
  // This test must come before the subtraction of 3 below, which would wrap round for a shorter
  // list because the size is unsigned.
  if (control.size() < 4) return 2;
  // A Bezier curve takes its control points four at a time; the other
  // kinds slide a window of four along them.
  const bool bezier = c->curve_type == KV_UBEZIER_2D || c->curve_type == KV_UBEZIER_3D;
  // Eight control points give a Bezier curve two segments, starting at points 0 and 4, and the
  // other kinds five, starting at points 0 to 4.
  const std::size_t segments = bezier ? control.size() / 4 : control.size() - 3;
  const std::size_t advance = bezier ? 4 : 1;
  int32_t seqnr = 0;
  for (std::size_t s = 0; s < segments; ++s) {
    const Cubic cubic = cubicOf(c->basis, &control[s * advance]);
    // The parameter is computed as q times the step, not summed, so rounding errors do not build
    // up. The loop ends only because kv_mk_ucurve has made the step positive.
    for (int64_t q = 0;; ++q) {
      const double t = static_cast<double>(q) * c->step;
      if (t > 1.0 + 2.0 * eps) break;
      // The number is taken before the skip below, so a skipped point leaves a gap. Two segments
      // at step 0.5 are numbered 0, 1, 2 and then 4, 5.
      const int32_t number = seqnr++;
      // A later segment begins where the one before ended.
      if (s > 0 && std::fabs(t) <= eps) continue;
      if (!kv::appendCurvePoint(c, dimension, number, pointAt(cubic, t), t, frameAt(cubic, t)))
        return 80;
    }
  }
  return 0;
}

template <class Vertex>
Cubic cubicOfVertices(const curve* c, Vertex* const vertices[4]) {
  // A vertex type without z gets z = 0, so 2D and 3D curves share the same arithmetic. All four
  // pointers must be valid.
  pnt_3d window[4];
  for (int j = 0; j < 4; ++j) {
    if constexpr (requires { vertices[j]->z; })
      window[j] = {vertices[j]->x, vertices[j]->y, vertices[j]->z};
    else
      window[j] = {vertices[j]->x, vertices[j]->y, 0.0};
  }
  return cubicOf(c->basis, window);
}

void store(const pnt_3d& p, double out[3]) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

template <class Vector>
void writeFrame(const kv::CurveFrame& frame, Vector* tangent, Vector* second, Vector* normal) {
  // All three targets are written and must exist. The frame's curvature member carries the unit
  // second derivative, not a curvature value.
  kv::setDirection(*tangent, frame.tangent);
  kv::setDirection(*second, frame.curvature);
  kv::setDirection(*normal, frame.normal);
}

}  // namespace

extern "C" {

// Returns 80 for a missing curve or control list or when the output lists cannot be had, -1 when
// the items have no usable dimension, and 2 for fewer than four points.
int32_t kv_mk_ucurve(curve* c, double step) {
  if (!c || !c->ctrl_pnts) return 80;
  const int32_t dimension = kv::controlDimension(c->ctrl_pnts);
  if (dimension == 0) return -1;
  // Zero, negative, tiny and NaN steps all fail the comparison and become 0.1; the point loop
  // depends on a positive step.
  c->step = step > eps ? step : 0.1;
  if (!kv::ensureOutputLists(c)) return 80;
  return kv::orMemoryFailure("kv_mk_ucurve", 80, [&] { return makeUniformPoints(c, dimension); });
}

int32_t kv_eval_t_on_ucurve2d(const curve* c, double t, poly_2d* const vertices[4], pnt_2d* point,
                              vector_2d* tangent, vector_2d* second, vector_2d* normal) {
  // Only the basis comes from the curve; the control points are the four vertices passed in, so
  // the caller chooses the segment.
  if (!c) return 40;
  if (!withinSegment(t)) return 2;
  const Cubic cubic = cubicOfVertices(c, vertices);
  const pnt_3d p = pointAt(cubic, t);
  *point = {p.x, p.y};
  writeFrame(frameAt(cubic, t), tangent, second, normal);
  return 0;
}

int32_t kv_eval_t_on_ucurve3d(const curve* c, double t, poly_3d* const vertices[4], pnt_3d* point,
                              vector_3d* tangent, vector_3d* second, vector_3d* normal) {
  // A null curve is reported as 1 here, but as 40 by the 2D form.
  if (!c) return 1;
  if (!withinSegment(t)) return 2;
  const Cubic cubic = cubicOfVertices(c, vertices);
  *point = pointAt(cubic, t);
  writeFrame(frameAt(cubic, t), tangent, second, normal);
  return 0;
}

int32_t kv_eval_derivs_ucurve(const curve* c, int32_t segment, double t, double point[3],
                              double first[3], double second[3]) {
  if (!c) return 40;
  if (!withinSegment(t)) return 2;
  return kv::orMemoryFailure("kv_eval_derivs_ucurve", 80, [&] {
    const std::vector<pnt_3d> control = kv::pointsOf(c->ctrl_pnts);
    // The segment is the index of the first of four consecutive control points, so six points
    // allow 0 to 2. The sign is tested first because a negative value would turn huge in the cast.
    if (segment < 0 || control.size() < static_cast<std::size_t>(segment) + 4) return 3;
    const Cubic cubic = cubicOf(c->basis, &control[static_cast<std::size_t>(segment)]);
    store(pointAt(cubic, t), point);
    // Both derivatives are stored as unit vectors, so their direction survives but their magnitude
    // does not.
    store(kv::unit(firstDerivativeAt(cubic, t)), first);
    store(kv::unit(secondDerivativeAt(cubic, t)), second);
    return 0;
  });
}

}  // extern "C"
