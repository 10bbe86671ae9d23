// Equations of lines from points, the conversions between the implicit and the
// parametric form, and their normal forms.

#include "kernel/analytic/record_parts.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <cmath>

namespace {

using kv::eps;
using kv::nearZero;

}  // namespace

extern "C" {

int32_t kv_lineeq_ile(const pnt_2d* p, const pnt_2d* q, ile_2d* out) {
  if (kv_samepnt(p, q)) return 2;
  *out = {-(q->y - p->y), q->x - p->x, p->x * q->y - p->y * q->x};
  return 0;
}

int32_t kv_lineeq_ple(const pnt_2d* p, const pnt_2d* q, ple_2d* out) {
  if (kv_samepnt(p, q)) return 2;
  *out = {p->x, p->y, q->x - p->x, q->y - p->y};
  return 0;
}

int32_t kv_lineequation(int32_t mode, const pnt_2d* p, const pnt_2d* q, ile_2d* ile, ple_2d* ple) {
  return mode == 1 ? kv_lineeq_ple(p, q, ple) : kv_lineeq_ile(p, q, ile);
}

int32_t kv_lineeqspace(const pnt_3d* p, const pnt_3d* q, ple_3d* out) {
  if (kv_samepnt3d(p, q)) return 2;
  *out = {p->x, p->y, p->z, q->x - p->x, q->y - p->y, q->z - p->z};
  return 0;
}

// The implicit form's base point is the foot of the perpendicular from the
// origin, and its direction a unit vector.
int32_t kv_convlineeq(int32_t mode, ile_2d* ile, ple_2d* ple) {
  switch (mode) {
    case 1: *ile = {-ple->dy, ple->dx, ple->x0 * ple->dy - ple->y0 * ple->dx}; return 0;
    case 0: {
      const ile_2d line = *ile;
      if (nearZero(line.a) && nearZero(line.b)) return 3;
      const double k = 1.0 / (line.a * line.a + line.b * line.b);
      const double unit = std::sqrt(k);
      *ple = {-k * line.a * line.c, -k * line.b * line.c, unit * line.b, -unit * line.a};
      return 0;
    }
    default: return 1;
  }
}

// The sign puts the origin on the negative side (c <= 0); a line through the
// origin gets a normal that does not point down.
int32_t kv_normal_ile(ile_2d* line) {
  const double squared = line->a * line->a + line->b * line->b;
  if (squared <= eps) return 3;
  double factor = 1.0 / std::sqrt(squared);
  if (line->c > eps) factor = -factor;
  ile_2d scaled{line->a * factor, line->b * factor, line->c * factor};
  if (nearZero(scaled.c) && scaled.b < -eps) scaled = {-scaled.a, -scaled.b, -scaled.c};
  *line = scaled;
  return 0;
}

int32_t kv_normal_ple(ple_2d* line) {
  const double squared = line->dx * line->dx + line->dy * line->dy;
  if (squared <= eps) return 4;
  const double length = std::sqrt(squared);
  line->dx /= length;
  line->dy /= length;
  return 0;
}

int32_t kv_normalizeline(int32_t mode, ile_2d* ile, ple_2d* ple) {
  switch (mode) {
    case 0: return kv_normal_ile(ile);
    case 1: return kv_normal_ple(ple);
    default: return 1;
  }
}

int32_t kv_normallineeqspace(ple_3d* line) {
  const double squared = line->dx * line->dx + line->dy * line->dy + line->dz * line->dz;
  if (squared <= eps) {
    kv_display_msg("BADPECOEFF", 4, "kv_normlineeqspace");
    return 4;
  }
  if (std::fabs(squared - 1.0) <= 2 * eps) return 0;
  const double length = std::sqrt(squared);
  line->dx /= length;
  line->dy /= length;
  line->dz /= length;
  return 0;
}

}  // extern "C"
