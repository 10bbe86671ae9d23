// Moving, scaling and rotating single points, and points at a distance in a
// direction. Outputs are computed from copies of the inputs.

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/turns.h"

#include <cmath>
#include <cstdint>

namespace {

// Direction units of kv_pntangledist; mode 1 and any other mode mean radians.
enum DirectionUnit { kDirectionDegrees = 0, kDirectionPseudoAngle = 2 };

// The offset of length d in direction a (radians, one turn), measured from the
// quadrant's own axis so that axis directions give exact zeros.
pnt_2d radianOffset(double d, double a) {
  if (kv_parmgt(a, KV_THREE_HALF_PI, KV_TOLERANCE)) {
    a -= KV_THREE_HALF_PI;
    return {d * std::sin(a), -d * std::cos(a)};
  }
  if (kv_parmgt(a, KV_PI, KV_TOLERANCE)) {
    a -= KV_PI;
    return {-d * std::cos(a), -d * std::sin(a)};
  }
  if (kv_parmgt(a, KV_HALF_PI, KV_TOLERANCE)) {
    a -= KV_HALF_PI;
    return {-d * std::sin(a), d * std::cos(a)};
  }
  return {d * std::cos(a), d * std::sin(a)};
}

// The offset of length |d| at a pseudo-angle, without trigonometry: the
// fraction t is the tangent of half the angle within the quadrant.
pnt_2d pseudoAngleOffset(double d, double p) {
  p = kv::intoOneTurn(p, 4.0);
  double quadrant;
  const double t = std::modf(p, &quadrant);
  const double length = std::fabs(d);
  const double u = length * (1 - t * t) / (1 + t * t);
  const double v = length * 2 * t / (1 + t * t);
  if (quadrant == 1) return {-v, u};
  if (quadrant == 2) return {-u, -v};
  if (quadrant == 3) return {v, -u};
  return {u, v};
}

}  // namespace

extern "C" {

void kv_translatepnt2d(const pnt_2d* p, double dx, double dy, pnt_2d* out) {
  *out = {p->x + dx, p->y + dy};
}

void kv_translatepnt3d(const pnt_3d* p, double dx, double dy, double dz, pnt_3d* out) {
  *out = {p->x + dx, p->y + dy, p->z + dz};
}

// Both factors count as 1 only when neither is above the tolerance.
void kv_scalepnt2d(double sx, double sy, const pnt_2d* base, const pnt_2d* p, pnt_2d* out) {
  if (sx <= KV_TOLERANCE && sy <= KV_TOLERANCE) sx = sy = 1.0;
  *out = {base->x + sx * (p->x - base->x), base->y + sy * (p->y - base->y)};
}

int32_t kv_scalepnt3d(double sx, double sy, double sz, const pnt_3d* base, const pnt_3d* p,
                      pnt_3d* out) {
  auto scaled = [](double factor, double from, double to) {
    return from + (factor <= KV_TOLERANCE ? 1.0 : factor) * (to - from);
  };
  *out = {scaled(sx, base->x, p->x), scaled(sy, base->y, p->y), scaled(sz, base->z, p->z)};
  return 0;
}

void kv_rotatepnt2d(double angle, const pnt_2d* centre, const pnt_2d* p, pnt_2d* out) {
  if (std::fabs(angle) <= KV_TOLERANCE) {
    *out = *p;
    return;
  }
  const double a = angle * KV_RADIANS_PER_DEGREE;
  const double c = std::cos(a), s = std::sin(a);
  const double x = p->x - centre->x, y = p->y - centre->y;
  *out = {x * c - y * s + centre->x, y * c + x * s + centre->y};
}

void kv_rotatepnt3d(int32_t mode, double angle, const line_3d* axis, const pnt_3d* p, pnt_3d* out) {
  const pnt_3d q = *p;
  if (std::fabs(angle) <= KV_TOLERANCE) {
    *out = q;
    return;
  }
  const double a = angle * KV_RADIANS_PER_DEGREE;
  const double c = std::cos(a), s = std::sin(a);
  switch (static_cast<uint32_t>(mode)) {
    case 1: *out = {q.x * c + q.z * s, q.y, q.z * c - q.x * s}; return;
    case 2: *out = {q.x * c - q.y * s, q.y * c + q.x * s, q.z}; return;
    case 3: {
      double matrix[16];
      kv_getidmatrix3d(matrix);
      kv_rotationmatrix3d(3, angle, axis, matrix);
      kv_transformpnt3d(matrix, &q, out);
      return;
    }
    default: *out = {q.x, q.y * c - q.z * s, q.y * s + q.z * c}; return;
  }
}

void kv_pntangledist(int32_t mode, const pnt_2d* base, double distance, double angle, pnt_2d* out) {
  pnt_2d offset;
  if (mode == kDirectionPseudoAngle) {
    offset = pseudoAngleOffset(distance, angle);
  } else {
    const double radians = mode == kDirectionDegrees ? angle * KV_RADIANS_PER_DEGREE : angle;
    offset = radianOffset(distance, kv::intoOneTurn(radians, KV_TWO_PI));
  }
  pnt_2d point{base->x + offset.x, base->y + offset.y};
  kv_set_zeropnt_2d(&point);
  *out = point;
}

void kv_pntangledist_3d(const pnt_3d* base, double distance, double angle, pnt_3d* out) {
  const pnt_2d offset = radianOffset(distance, kv::intoOneTurn(angle, KV_TWO_PI));
  *out = {base->x + offset.x, base->y + offset.y, base->z};
}

}  // extern "C"
