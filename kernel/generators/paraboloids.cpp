// The paraboloid: an open bowl of rings about the axis of a parabola, built
// about the origin and then laid along an axis of the drawing at the centre.

#include "kernel/circles/conic_segments.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/kvsolidgen.h"
#include "kernel/polygons/polygon_points.h"
#include "kernel/generators/primitive_frame.h"
#include "kernel/support/record_alloc.h"

#include <memory>

namespace {

struct SolidPurge {
  void operator()(solid* body) const { kv_purge_solid(body); }
};
using OwnedSolid = std::unique_ptr<solid, SolidPurge>;

// The tip at the origin and a ring of `around` points for each profile point
// from the tip outwards, at the point's height with its x as radius. Faces are
// numbered by their first vertex.
bool buildBowl(kv::SolidBuilder& builder, const std::vector<pnt_2d>& profile, int32_t around) {
  if (!builder.addVertex({0, 0, 0})) return false;
  const auto rings = static_cast<int32_t>(profile.size() / 2);
  for (int32_t r = 1; r <= rings; ++r) {
    const pnt_2d& p = profile[static_cast<std::size_t>(rings - r)];
    if (!builder.addCircle({0, 0, p.y}, p.x, around)) return false;
  }
  for (int32_t r = 1; r <= rings; ++r)
    for (int32_t j = 0; j < around; ++j) {
      const int32_t v = (r - 1) * around + 1 + j;
      const int32_t next = (r - 1) * around + 1 + (j + 1) % around;
      const bool made = r == 1 ? builder.addFace(v, {v, 0, next})
                               : builder.addFace(v, {v, v - around, next - around, next});
      if (!made) return false;
    }
  return true;
}

// Turns the bowl, opening along +z or -z, onto the axis the mode names, then
// moves its tip to the centre.
void placement(int32_t mode, const pnt_3d& centre, double focal, double* matrix) {
  kv_getidmatrix3d(matrix);
  const bool downwards = focal <= KV_TOLERANCE;
  if (mode == 0) kv_rotationmatrix3d(1, downwards ? 90.0 : 270.0, nullptr, matrix);
  if (mode == 1) kv_rotationmatrix3d(0, downwards ? 90.0 : 270.0, nullptr, matrix);
  if (mode == 2 && downwards) kv_rotationmatrix3d(1, 180.0, nullptr, matrix);
  kv_translatematrix3d(centre.x, centre.y, centre.z, matrix);
}

kv::Build buildParaboloid(kv::SolidBuilder& builder, paraboloid_rec& record, int32_t mode) {
  solid& body = builder.body();
  const int32_t around = record.around_count, halves = record.axis_count / 2;
  const OwnedSolid bowl{kv::createRecord<solid>("kv_parabpoloidpnts - ts")};
  if (!bowl) return kv::Build::kFailed;
  if (!(bowl->face_list = kv::createRecord<list_hdr>("kv_parabpoloidpnts - flist")) ||
      !(bowl->vertex_list = kv::createRecord<list_hdr>("kv_parabpoloidpnts - vlist")))
    return kv::Build::kFailed;
  const kv::OwnedPolygon parabola{kv::createRecord<list_hdr>("kv_parabpoloidpnts - parabola")};
  if (!parabola) return kv::Build::kFailed;
  const pnt_2d tip{0, 0};
  int32_t segments = record.axis_count, count = 0;
  if (kv_parabolapnts(1, &tip, record.focal, record.height, &segments, &count, parabola.get()) != 0)
    return kv::Build::kFailed;

  kv::SolidBuilder bowlBuilder(*bowl);
  const bool made = buildBowl(bowlBuilder, kv::polygonOf(parabola.get()), around);
  bowl->solid_type = KV_SOLID_PARABOLOID;
  bowl->face_count = around * halves;
  bowl->vertex_count = around * halves + 1;
  // The bowl carries the record through the transform, which hands the solid
  // a copy of it.
  bowl->prim_data = body.prim_data;
  body.prim_data = nullptr;
  double matrix[16];
  placement(mode, record.centre, record.focal, matrix);
  if (!kv_transform_solid(matrix, bowl.get(), &body)) return kv::Build::kFailed;
  return kv::completeIf(made);
}

}  // namespace

extern "C" {

solid* kv_paraboloid_pnts(int32_t mode, const pnt_3d* centre, double focal, double height,
                          int32_t* axis_count, int32_t* around, const pnt_3d* axis, solid* body) {
  if (!centre || !axis_count || !around) return nullptr;
  *axis_count = kv::segmentsInMultiples(*axis_count, 2);
  *around = kv::segmentsInMultiples(*around, 4);
  return kv::generateSolid(KV_SOLID_PARABOLOID, "kv_paraboloid_pnts", kv_create_paraboloid, axis,
                           body, [&](kv::SolidBuilder& builder, paraboloid_rec& record) {
                             record.centre = *centre;
                             record.focal = focal;
                             record.height = height;
                             record.axis_count = *axis_count;
                             record.around_count = *around;
                             return buildParaboloid(builder, record, mode);
                           });
}

}  // extern "C"
