// Arithmetic on plain 3D vectors held in pnt_3d records. Results are formed
// from copies of the inputs, so an output may be an input.

#include "kernel/kvanalytic.h"
#include "kernel/kvangle.h"
#include "kernel/kvmath.h"

#include <cmath>

extern "C" {

void kv_vector_add(const pnt_3d* a, const pnt_3d* b, pnt_3d* out) {
  *out = {a->x + b->x, a->y + b->y, a->z + b->z};
}

void kv_vector_sub(const pnt_3d* a, const pnt_3d* b, pnt_3d* out) {
  *out = {a->x - b->x, a->y - b->y, a->z - b->z};
}

void kv_vector_neg(const pnt_3d* a, pnt_3d* out) { *out = {-a->x, -a->y, -a->z}; }

void kv_vectormult_3d(const pnt_3d* a, double factor, pnt_3d* out) {
  *out = {factor * a->x, factor * a->y, factor * a->z};
}

void kv_vector_pnt(const pnt_3d* a, const pnt_3d* b, double t, pnt_3d* out) {
  *out = {a->x + t * (b->x - a->x), a->y + t * (b->y - a->y), a->z + t * (b->z - a->z)};
}

void kv_crossproduct_3d(const pnt_3d* a, const pnt_3d* b, pnt_3d* out) {
  *out = {a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - b->x * a->y};
}

double kv_dotproduct_3d(const pnt_3d* a, const pnt_3d* b) {
  return a->x * b->x + a->y * b->y + a->z * b->z;
}

double kv_vector_sqlen(const pnt_3d* a) { return a->x * a->x + a->y * a->y + a->z * a->z; }

double kv_vector_len(const pnt_3d* a) { return std::sqrt(kv_vector_sqlen(a)); }

double kv_vectorlength_3d(const pnt_3d* a) { return kv_vector_len(a); }

void kv_vector_normalize(const pnt_3d* a, pnt_3d* out) {
  const double length = kv_vector_len(a);
  *out = *a;
  if (length > KV_TOLERANCE) *out = {out->x / length, out->y / length, out->z / length};
}

// The threshold applies to the squared length.
void kv_unitvector_3d(const pnt_3d* a, pnt_3d* out) {
  const double squared = kv_vector_sqlen(a);
  if (squared <= KV_TOLERANCE) {
    *out = {0.0, 0.0, 0.0};
    return;
  }
  const double length = std::sqrt(squared);
  *out = {a->x / length, a->y / length, a->z / length};
}

// The left normal (-dy, dx) of the xy part, scaled so that its y component is
// +-1, or its x component for a direction along the y axis; not a unit vector.
void kv_normalvector_3d(const pnt_3d* a, pnt_3d* out) {
  const double dx = a->x, dy = a->y, z = a->z;
  const bool noX = kv_parmzero(dx, KV_TOLERANCE), noY = kv_parmzero(dy, KV_TOLERANCE);
  if (noX && noY) {
    *out = {0.0, 0.0, z};
  } else if (noX) {
    *out = {dy > KV_TOLERANCE ? -1.0 : 1.0, 0.0, z};
  } else if (noY) {
    *out = {0.0, dx > KV_TOLERANCE ? 1.0 : -1.0, z};
  } else {
    const pnt_2d direction{dx, dy};
    const double ratio = std::fabs(dy / dx);
    switch (kv_quadrant_pnt(&direction)) {
      case 1: *out = {-ratio, 1.0, z}; break;
      case 2: *out = {-ratio, -1.0, z}; break;
      case 3: *out = {ratio, -1.0, z}; break;
      default: *out = {ratio, 1.0, z}; break;
    }
  }
}

void kv_vectormult(const double matrix[16], const double v[4], double out[4]) {
  kv_mult_vector(matrix, v, out);
}

void kv_vectoradd_3d(const pnt_3d*, const pnt_3d*, pnt_3d*) __attribute__((alias("kv_vector_add")));
void kv_vector_cproduct(const pnt_3d*, const pnt_3d*, pnt_3d*)
    __attribute__((alias("kv_crossproduct_3d")));
double kv_vector_dot(const pnt_3d*, const pnt_3d*) __attribute__((alias("kv_dotproduct_3d")));

}  // extern "C"
