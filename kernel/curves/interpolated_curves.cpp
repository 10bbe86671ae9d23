// Points and derivatives of the B-spline made by the interpolation.

#include "kernel/curves/knot_spans.h"
#include "kernel/kvcurve.h"

#include <cstddef>

namespace {

// sum_j N_j Q_{span - degree + j}, coordinate by coordinate; coordinates the
// record does not hold stay 0.
void combine(const curv& c, int32_t span, const double* basis, double out[3]) {
  out[0] = out[1] = out[2] = 0.0;
  for (int32_t j = 0; j <= c.degree; ++j) {
    const double* q = c.ctrl_coords + static_cast<std::ptrdiff_t>(span - c.degree + j) * c.dim;
    for (int32_t k = 0; k < c.dim && k < 3; ++k) out[k] += basis[j] * q[k];
  }
}

void controlPoint(const curv& c, int32_t i, double out[3]) {
  out[0] = out[1] = out[2] = 0.0;
  for (int32_t k = 0; k < c.dim && k < 3; ++k) out[k] = c.ctrl_coords[i * c.dim + k];
}

// x and y, z unless the curve is planar, and for a rational curve the
// coordinates before the weight divided by it.
void writePoint(const curv& c, const double point[3], double out[3]) {
  out[0] = point[0];
  out[1] = point[1];
  out[2] = c.planar ? 0.0 : point[2];
  if (!c.polynomial)
    for (int32_t k = 0; k + 1 < c.dim; ++k) out[k] /= point[c.dim - 1];
}

bool evaluable(const curv* c) {
  return c && c->ctrl_coords && c->knot_vec && c->degree >= 0 && c->degree <= kv::maxSplineDegree &&
         c->dim >= 1 && c->dim <= 3;
}

// The multiplicity of the knot at u when u is an inner knot that ends (or,
// looking back, begins) the span; 0 otherwise.
int32_t innerKnotMultiplicity(const curv& c, int32_t span, int32_t direction, double u) {
  const double* knots = c.knot_vec;
  if (u == knots[0] || u == knots[c.last_knot]) return 0;
  int32_t m = 0;
  if (direction == 1) {
    for (int32_t j = span; j >= 0 && knots[j] == u; --j) ++m;
  } else {
    for (int32_t j = span + 1; j <= c.last_knot && knots[j] == u; ++j) ++m;
  }
  return m;
}

}  // namespace

extern "C" {

int32_t kv_eval_pointoncurve(const curv* c, double u, double out[3]) {
  if (!evaluable(c)) return 1;
  double point[3];
  if (u == c->knot_vec[0]) {
    controlPoint(*c, 0, point);
  } else if (u == c->knot_vec[c->last_knot]) {
    controlPoint(*c, c->last_ctrl, point);
  } else {
    const int32_t span = kv_findknotspan(c->knot_vec, c->last_knot, c->degree + 1, u, 1);
    double basis[kv::maxSplineDegree + 1];
    kv_basisfunctions(c->knot_vec, span, c->degree, u, 0, basis);
    combine(*c, span, basis, point);
  }
  writePoint(*c, point, out);
  return 0;
}

// The derivatives of a rational curve follow from those of its homogeneous
// form by the quotient rule.
int32_t kv_eval_derivsoncurve(const curv* c, double u, int32_t direction, int32_t second,
                              double point[3], double first_out[3], double second_out[3],
                              int32_t* continuity) {
  if (!evaluable(c)) return 1;
  direction = direction == -1 ? -1 : 1;
  const bool withSecond = second != 0;
  const int32_t p = c->degree;
  const int32_t span = kv_findknotspan(c->knot_vec, c->last_knot, p + 1, u, direction);
  double basis[3 * (kv::maxSplineDegree + 1)];
  kv_basisfunctions(c->knot_vec, span, p, u, withSecond ? 2 : 1, basis);
  double homogeneous[3], d1[3], d2[3];
  combine(*c, span, basis, homogeneous);
  combine(*c, span, basis + (p + 1), d1);
  writePoint(*c, homogeneous, point);
  const int32_t last = c->dim - 1;
  const double w = homogeneous[last];
  double first[3] = {d1[0], d1[1], d1[2]};
  if (!c->polynomial)
    for (int32_t k = 0; k < last; ++k) first[k] = (d1[k] - d1[last] * point[k]) / w;
  if (c->planar) first[2] = 0.0;
  for (int32_t k = 0; k < 3; ++k) first_out[k] = first[k];
  if (withSecond) {
    combine(*c, span, basis + 2 * (p + 1), d2);
    double result[3] = {d2[0], d2[1], d2[2]};
    if (!c->polynomial)
      for (int32_t k = 0; k < last; ++k)
        result[k] = (d2[k] - d2[last] * point[k] - 2.0 * d1[last] * first[k]) / w;
    if (c->planar) result[2] = 0.0;
    for (int32_t k = 0; k < 3; ++k) second_out[k] = result[k];
  }
  if (continuity) {
    const int32_t m = innerKnotMultiplicity(*c, span, direction, u);
    *continuity = 0;
    if (m > 0 && p - m <= 0)
      *continuity = 1;
    else if (m > 0 && p - m == 1 && withSecond)
      *continuity = 2;
  }
  return 0;
}

}  // extern "C"
