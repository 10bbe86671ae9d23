// Applying an entity coordinate system's axes to points, and the origin of the
// coordinate system of a plane. The record is the drawing database's; only its
// three axis vectors are read here, and its origin is left to the callers.

#include "kernel/kvanalytic.h"

#include <cstring>

namespace {

// The axes are the third, fourth and fifth of the record's 3D values.
struct Axes {
  pnt_3d x, y, z;
};

Axes axesOf(const void* coordsys) {
  Axes axes;
  const auto* values = static_cast<const unsigned char*>(coordsys);
  std::memcpy(&axes.x, values + 2 * sizeof(pnt_3d), sizeof(pnt_3d));
  std::memcpy(&axes.y, values + 3 * sizeof(pnt_3d), sizeof(pnt_3d));
  std::memcpy(&axes.z, values + 4 * sizeof(pnt_3d), sizeof(pnt_3d));
  return axes;
}

}  // namespace

extern "C" {

// Each axis is taken as a direction: its length does not scale the point.
void kv_ecs_to_wcs(const void* coordsys, const pnt_3d* p, pnt_3d* out) {
  const Axes axes = axesOf(coordsys);
  pnt_3d world{0, 0, 0};
  kv_extrude_pnt_3d(&axes.x, p->x, &world, &world);
  kv_extrude_pnt_3d(&axes.y, p->y, &world, &world);
  kv_extrude_pnt_3d(&axes.z, p->z, &world, &world);
  *out = world;
}

// The axes are applied as stored, as the columns of a matrix.
void kv_wcs_to_ecs(const void* coordsys, const pnt_3d* p, pnt_3d* out) {
  const Axes a = axesOf(coordsys);
  const double columns[16] = {a.x.x, a.y.x, a.z.x, 0,  //
                              a.x.y, a.y.y, a.z.y, 0,  //
                              a.x.z, a.y.z, a.z.z, 0,  //
                              0,     0,     0,     1};
  kv_transformpnt3d(columns, p, out);
}

// The origin is the plane's point nearest the world origin, on the normal
// through it.
int32_t kv_get_ecs_origin(const pnt_3d* base, const pnt_3d* u, const pnt_3d* v, pnt_3d* origin,
                          pnt_3d* normal) {
  pnt_3d tenU, tenV, pu, pv;
  kv_vectormult_3d(u, 10, &tenU);
  kv_vectormult_3d(v, 10, &tenV);
  kv_vector_add(base, &tenU, &pu);
  kv_vector_add(base, &tenV, &pv);
  planeeq plane;
  if (kv_planeeq_3p(base, &pu, &pv, &plane) != 0) return 1;

  pnt_3d unit;
  kv_crossproduct_3d(&tenU, &tenV, &unit);
  kv_unitvector_3d(&unit, &unit);
  const ple_3d throughOrigin{0, 0, 0, unit.x, unit.y, unit.z};
  pnt_3d foot;
  if (!kv_intlineplane_ple(&throughOrigin, &plane, &foot)) return 1;
  *origin = foot;
  *normal = unit;
  return 0;
}

}  // extern "C"
