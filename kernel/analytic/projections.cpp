// The projection of one vector on another, and the part of it across.

#include "kernel/analytic/record_parts.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"

namespace {

using kv::vanishes;
pnt_3d direction(const vector_3d* v) { return {v->dx, v->dy, v->dz}; }

// The projection of v on u, or, with `across`, v less it; 43 when u is zero.
int32_t project(const pnt_3d& v, const pnt_3d& u, bool across, pnt_3d* out) {
  if (vanishes(u)) return 43;
  pnt_3d along;
  kv_vectormult_3d(&u, kv_dotproduct_3d(&v, &u) / kv_dotproduct_3d(&u, &u), &along);
  if (across)
    kv_vector_sub(&v, &along, out);
  else
    *out = along;
  return 0;
}

// The record forms change the direction components alone.
int32_t projectRecords(const vector_3d* v, const vector_3d* u, bool across, vector_3d* out) {
  pnt_3d result;
  const int32_t status = project(direction(v), direction(u), across, &result);
  if (status == 0) {
    out->dx = result.x;
    out->dy = result.y;
    out->dz = result.z;
  }
  return status;
}

}  // namespace

extern "C" {

int32_t kv_projectvector_3d(const pnt_3d* v, const pnt_3d* u, pnt_3d* out) {
  return project(*v, *u, false, out);
}

int32_t kv_projectednormal_3d(const pnt_3d* v, const pnt_3d* u, pnt_3d* out) {
  return project(*v, *u, true, out);
}

int32_t kv_projectvector(const vector_3d* v, const vector_3d* u, vector_3d* out) {
  return projectRecords(v, u, false, out);
}

int32_t kv_projectednormal(const vector_3d* v, const vector_3d* u, vector_3d* out) {
  return projectRecords(v, u, true, out);
}

}  // extern "C"
