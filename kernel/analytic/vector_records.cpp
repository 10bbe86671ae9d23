// Operations on the vector records. Apart from the functions that say they
// fill the angle or the length, they read and write the direction alone.

#include "kernel/kvanalytic.h"
#include "kernel/kvangle.h"
#include "kernel/kvmath.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

pnt_3d directionOf(const vector_3d* v) { return {v->dx, v->dy, v->dz}; }

// The angle and length keep their old values, so after a change of direction they are stale until
// kv_vectordirection and kv_vectorlength refill them.
void setDirection(vector_3d* v, const pnt_3d& direction) {
  v->dx = direction.x;
  v->dy = direction.y;
  v->dz = direction.z;
}

// Either vector record begins with the angle, the length, dx and dy.
static_assert(offsetof(vector_2d, angle) == offsetof(vector_3d, angle) &&
              offsetof(vector_2d, dx) == offsetof(vector_3d, dx) &&
              offsetof(vector_2d, dy) == offsetof(vector_3d, dy));

}  // namespace

extern "C" {

void kv_vectoradd(const vector_3d* a, const vector_3d* b, vector_3d* out) {
  // Both directions are copied before anything is written, so the output may be either input.
  const pnt_3d first = directionOf(a), second = directionOf(b);
  pnt_3d sum;
  kv_vector_add(&first, &second, &sum);
  setDirection(out, sum);
}

void kv_crossproduct(const vector_3d* a, const vector_3d* b, vector_3d* out) {
  const pnt_3d first = directionOf(a), second = directionOf(b);
  pnt_3d product;
  kv_crossproduct_3d(&first, &second, &product);
  setDirection(out, product);
}

double kv_dotproduct(const vector_3d* a, const vector_3d* b) {
  const pnt_3d first = directionOf(a), second = directionOf(b);
  return kv_dotproduct_3d(&first, &second);
}

// Takes either vector record, which is why the fields are reached by byte offset; the assertion
// above guarantees matching offsets. Only the xy part counts: a 3D vector along z returns 43 and
// keeps its old angle. Otherwise the angle lies within -pi to pi.
int32_t kv_vectordirection(void* vector) {
  auto* bytes = static_cast<unsigned char*>(vector);
  double dx, dy;
  std::memcpy(&dx, bytes + offsetof(vector_2d, dx), sizeof dx);
  std::memcpy(&dy, bytes + offsetof(vector_2d, dy), sizeof dy);
  if (kv_parmzero(dx, KV_TOLERANCE) && kv_parmzero(dy, KV_TOLERANCE)) return 43;
  const double angle = std::atan2(dy, dx);
  std::memcpy(bytes + offsetof(vector_2d, angle), &angle, sizeof angle);
  return 0;
}

double kv_vectorlength(vector_3d* vector) {
  const pnt_3d direction = directionOf(vector);
  vector->length = kv_vector_len(&direction);
  return vector->length;
}

void kv_unitvector(const vector_3d* v, vector_3d* out) {
  const pnt_3d direction = directionOf(v);
  pnt_3d unit;
  kv_unitvector_3d(&direction, &unit);
  setDirection(out, unit);
}

void kv_unitvector2d(const vector_2d* v, vector_2d* out) {
  const double dx = v->dx, dy = v->dy;
  const double squared = dx * dx + dy * dy;
  // The threshold is on the square, as in kv_unitvector_3d, so a vector much longer than
  // KV_TOLERANCE can still become zero.
  if (squared <= KV_TOLERANCE) {
    out->dx = out->dy = 0.0;
    return;
  }
  const double factor = kv_inverse(std::sqrt(squared));
  out->dx = dx * factor;
  out->dy = dy * factor;
}

// The result is a scaled left normal, not a unit vector: (2, 1) gives (-0.5, 1).
void kv_normalvector2d(const vector_2d* v, vector_2d* out) {
  const pnt_3d direction{v->dx, v->dy, 0.0};
  pnt_3d normal;
  kv_normalvector_3d(&direction, &normal);
  out->dx = normal.x;
  out->dy = normal.y;
}

// The z component passes through unchanged, so (0, 0, -4) yields itself.
void kv_normalvector3d(const vector_3d* v, vector_3d* out) {
  const pnt_3d direction = directionOf(v);
  pnt_3d normal;
  kv_normalvector_3d(&direction, &normal);
  setDirection(out, normal);
}

void kv_line_to_vector_2d(double x1, double y1, double x2, double y2, vector_2d* out) {
  const pnt_2d from{x1, y1}, to{x2, y2};
  const double radians = kv_arcangle(2, &from, &to);  // unit 2 of kv_arcangle: radians
  *out = {radians, kv_distance(&from, &to), x2 - x1, y2 - y1};
}

void kv_line_to_vector_3d(double x1, double y1, double z1, double x2, double y2, double z2,
                          vector_3d* out) {
  *out = {0.0, 0.0, x2 - x1, y2 - y1, z2 - z1};
  // Must follow the assignment, since the length is computed from the stored direction. The angle
  // remains 0.
  kv_vectorlength(out);
}

// Works from the length and angle and ignores dx and dy. A record changed by kv_unitvector2d or
// kv_normalvector2d would therefore still give its former segment.
void kv_vector_to_line_2d(double x, double y, const vector_2d* v, line_2d* out) {
  const pnt_2d start{x, y};
  pnt_2d end;
  kv_pntangledist(1, &start, v->length, v->angle, &end);  // mode 1: radians
  *out = {start, end};
}

}  // extern "C"
