// Solids and surfaces through a 4x4 row-vector matrix, and the turning of a
// primitive built along +z onto an axis. Points take the whole matrix; face
// normals are directions and take only its linear part, never the
// translation.

#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/solids/bounding_box.h"
#include "kernel/curves/curve_support.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/list_links.h"
#include "kernel/solids/primitive_kinds.h"
#include "kernel/solids/solid_lists.h"
#include "kernel/lists/vertex_records.h"
#include "kernel/support/list_walk.h"

#include <algorithm>
#include <array>

namespace {

using kv::eps;

// A copy of the face whose normal direction is turned by the matrix; its
// angle is reset and its length kept.
polyface_3d* transformedFace(const double* matrix, const polyface_3d& face) {
  polyface_3d* copy = kv_copy_polyface_3d(&face);
  if (!copy) return nullptr;
  // The fourth component 0 cancels the translation row. Under a shift of 5 along x, the normal (0,
  // 0, 1) stays as it is, while a 1 there would give (5, 0, 1).
  const double direction[4] = {face.normal.dx, face.normal.dy, face.normal.dz, 0.0};
  double turned[4];
  kv_vectormult(matrix, direction, turned);
  copy->normal.dx = turned[0];
  copy->normal.dy = turned[1];
  copy->normal.dz = turned[2];
  copy->normal.angle = 0.0;
  return copy;
}

bool appendTransformedFaces(const double* matrix, const list_hdr* from, list_hdr* to) {
  bool failed = false;
  vorn::forEachItem(from, [&](const list_item& item) {
    // The walk is not stopped from inside, so after a failure the remaining items are passed over
    // one by one.
    if (failed || item.datatype != LL_POLYFACE_3D || !item.data) return;
    polyface_3d* face = transformedFace(matrix, *static_cast<const polyface_3d*>(item.data));
    failed = !face || !ll_add_list_item(to, LL_TAIL, face, LL_POLYFACE_3D);
    // A copy that the list refused has no other owner and is freed here.
    if (failed) kv_purge_polyface_3d(face);
  });
  return !failed;
}

bool appendTransformedVertices(const double* matrix, const list_hdr* from, solid& target) {
  bool failed = false;
  vorn::forEachItem(from, [&](const list_item& item) {
    if (failed || !item.data || !kv::holdsPoint(item.datatype)) return;
    pnt_3d point = kv::pointOf(item.data, item.datatype);
    kv_transformpnt3d(matrix, &point, &point);
    // Each point becomes an LL_POLY_3D vertex whatever its source type, and keeps its sequence
    // number.
    void* vertex = kv::newPointRecord(LL_POLY_3D, point, kv::seqnrOf(item.data, item.datatype));
    failed = !kv::addRecord(target.vertex_list, LL_TAIL, vertex, LL_POLY_3D);
    // The box is rebuilt from the moved points, since turning the old box's two corners would not
    // give the new bounds.
    kv::widenBox(target.box_min, target.box_max, point.x, point.y, point.z);
  });
  return !failed;
}

bool transformInto(const double* matrix, const solid& source, solid& target) {
  // Copies are appended, while the box and counts are those of the source alone, so a given target
  // should arrive with empty lists.
  if (!kv::ensureList(target.face_list) || !kv::ensureList(target.vertex_list)) return false;
  kv::resetBox(target.box_min, target.box_max);
  if (!appendTransformedVertices(matrix, source.vertex_list, target) ||
      !appendTransformedFaces(matrix, source.face_list, target.face_list))
    return false;

  const kv::PrimitiveKind kind = kv::primitiveKind(source.solid_type);
  void* record = kv::copyPrimitiveRecord(kind, source.prim_data);
  // A missing copy counts as failure only if there was a record of a known kind to copy.
  if (source.prim_data && kind != kv::PrimitiveKind::kNone && !record) return false;
  if (target.prim_data != source.prim_data)
    kv::freePrimitiveRecord(kv::primitiveKind(target.solid_type), target.prim_data);
  target.prim_data = record;
  // The type changes after the old record is freed, because the old type tells how to free it.
  target.solid_type = source.solid_type;
  target.face_count = source.face_count;
  target.vertex_count = source.vertex_count;
  return true;
}

// The rotation about the origin that takes +z onto the direction.
void turnUpOnto(const pnt_3d& direction, double* matrix) {
  if (kv_vector_len(&direction) <= eps) return;
  sphercoord spherical;
  kv_recttospher(&direction, &spherical);
  // The hinge is at right angles to both +z and the direction. For (1, 0, 0) it is (0, 1, 0), and
  // a quarter turn about it takes +z onto +x. Along z it shrinks to a point: +z then needs no turn
  // and -z takes a half turn.
  const line_3d hinge{{0, 0, 0}, {-direction.y, direction.x, 0}};
  if (kv_distancespace(&hinge.start, &hinge.end) > eps)
    kv_rotationmatrix3d(3, spherical.phi * KV_DEGREES_PER_RADIAN, &hinge, matrix);
  else if (direction.z < 0)
    kv_rotationmatrix3d(0, 180.0, nullptr, matrix);
}

}  // namespace

extern "C" {

solid* kv_transform_solid(const double matrix[16], const solid* source, solid* target) {
  if (!source) return nullptr;
  solid* result = target ? target : kv_create_solid();
  if (!result) return nullptr;
  if (transformInto(matrix, *source, *result)) return result;
  // Only a solid made here is purged; a caller's target stays, possibly part filled.
  if (!target) kv_purge_solid(result);
  return nullptr;
}

// The result may be a new solid, with the old one cleared, or the body itself, so callers must go
// on with the returned pointer.
solid* kv_transform_solid_vector(solid* body, const pnt_3d* axis) {
  if (!body || body->solid_type == KV_SOLID_SPHERE || body->solid_type == KV_SOLID_PRISM)
    return body;
  const pnt_3d base = kv::primitivePosition(kv::primitiveKind(body->solid_type), body->prim_data);
  double matrix[16];
  kv_getidmatrix3d(matrix);
  // The base moves to the origin first because turnUpOnto turns about the origin; no move back is
  // added.
  kv_translatematrix3d(-base.x, -base.y, -base.z, matrix);
  if (axis) turnUpOnto(*axis, matrix);
  solid* turned = kv_transform_solid(matrix, body, nullptr);
  // On failure the body comes back unturned and intact, as it is cleared only once the copy
  // exists.
  if (!turned) return body;
  kv_clear_solid(body);
  return turned;
}

int32_t kv_transform_surface(const double matrix[16], const surface* source, surface* target) {
  if (!source || !target) return 2;
  // All six headers are made before anything is copied, so a failure here adds no items.
  for (auto list : {&surface::control_points, &surface::vertices, &surface::faces,
                    &surface::weights, &surface::knots_u, &surface::knots_v})
    if (!kv::ensureList(target->*list)) return 80;

  int32_t vertices = 0;
  vorn::forEachItem(source->vertices, [&](const list_item& item) {
    if (item.datatype == LL_POLY_3D && item.data) ++vertices;
  });
  const int32_t before = target->vertices->count;
  kv_transform_pnt_set(matrix, source->vertices, target->vertices);
  // The point routine's success is judged by growth: with 2 vertices before and 4 valid ones in
  // the source, the target must now hold 6.
  if (target->vertices->count - before != vertices ||
      !appendTransformedFaces(matrix, source->faces, target->faces))
    return 80;
  for (auto list :
       {&surface::knots_v, &surface::weights, &surface::knots_u, &surface::control_points})
    if (kv_copy_polygon(source->*list, target->*list) < 0) return 80;

  // The plain fields are written only after every list succeeded, but a return of 80 can leave
  // some lists already extended.
  target->surf_type = source->surf_type;
  std::copy_n(&source->coef_x[0][0], 16, &target->coef_x[0][0]);
  std::copy_n(&source->coef_y[0][0], 16, &target->coef_y[0][0]);
  std::copy_n(&source->coef_z[0][0], 16, &target->coef_z[0][0]);
  target->step_u = source->step_u;
  target->step_v = source->step_v;
  target->count_v = source->count_v;
  target->count_u = source->count_u;
  return 0;
}

}  // extern "C"
