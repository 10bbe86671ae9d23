// Complete entities of the simple geometric records, built on the drawing's
// current settings.

#include "database/geometry/entity_construction.h"
#include "database/kvdata.h"
#include "database/kventtypes.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvangle.h"
#include "kernel/support/angles.h"

namespace {

// Makes whole entities for the simple shapes, from points and lines to images, solids and traces.
// Each constructor passes kv::constructEntity an entity type, the function that creates the
// matching record and a lambda that fills that record, then hands the resulting entity to the
// caller. Most lambdas copy their arguments, while the traces, rays and ellipses derive values
// first: corner positions, a unit direction, an axis ratio and parameters in radians. Points and
// vectors are read through their pointers without a null test, so callers must supply them.
pnt_2d planar(const pnt_3d& p) { return {p.x, p.y}; }

// The corners of a trace along the segment in stored order: start and end on
// the right of the direction of travel, then start and end on its left.
void traceCorners(const pnt_3d& start, const pnt_3d& end, double start_width, double end_width,
                  trace_ent& trace) {
  // Length and angle are measured in the plane only. The z of the end point is ignored, and all
  // four corners get the z of the start.
  const pnt_2d from = planar(start);
  const pnt_2d to = planar(end);
  const double length = kv_distance(&from, &to);
  const pnt_2d origin{0.0, 0.0};
  double frame[9];
  // The matrix must start as the identity because the next two calls add to it. The rotation comes
  // before the translation, so a local corner is turned about the origin and only then moved to
  // the start point. In the other order the start offset would be turned as well.
  kv_getidmatrix2d(frame);
  kv_rotationmatrix2d(kv_arcangle(1, &from, &to), &origin, frame);
  kv_translatematrix2d(start.x, start.y, frame);
  // In this local frame x runs along the segment and negative y is its right side. A segment of
  // length 10 that is 2 wide at both ends gives (0, -1), (10, -1), (0, 1) and (10, 1).
  const pnt_2d local[4] = {{0.0, -start_width / 2},
                           {length, -end_width / 2},
                           {0.0, start_width / 2},
                           {length, end_width / 2}};
  // The pointers follow the order of the local array, so the index k pairs each local corner with
  // its field.
  pnt_3d* corners[4] = {&trace.corner1, &trace.corner2, &trace.corner3, &trace.corner4};
  for (int k = 0; k < 4; ++k) {
    pnt_2d world;
    kv_transformpnt2d(frame, &local[k], &world);
    *corners[k] = {world.x, world.y, start.z};
  }
}

// RAY and XLINE: the base and the unit direction towards the second point.
entity* constructRay(const data_area* database, int32_t type, ray_ent* (*create)(),
                     const pnt_3d& base, const pnt_3d& through) {
  // The two kinds share the record type and differ only in the entity type and the creating
  // function passed in.
  return kv::constructEntity(database, type, create, [&](ray_ent& ray) {
    pnt_3d direction;
    // The second point is not stored, only the direction to it. Base (1, 1, 0) and second point
    // (4, 5, 0) differ by (3, 4, 0), which becomes (0.6, 0.8, 0).
    kv_vector_sub(&through, &base, &direction);
    ray.base = base;
    kv_unitvector_3d(&direction, &ray.direction);
  });
}

}  // namespace

extern "C" {

entity* kv_construct_pnt(const data_area* database, const pnt_3d* pnt, int32_t symbol) {
  return kv::constructEntity(database, ENTITY_POINT, kv_create_pnt_ent, [&](pnt_ent& point) {
    point.pnt = *pnt;
    // There is no parameter for the angle, so a new point starts at zero; kv_set_pnt_ent can set
    // another value.
    point.angle = 0.0;
    point.symbol = symbol;
  });
}

entity* kv_construct_line(const data_area* database, const pnt_3d* start, const pnt_3d* end) {
  return kv::constructEntity(database, ENTITY_LINE, kv_create_line_ent, [&](line_ent& line) {
    line.start = *start;
    line.end = *end;
  });
}

// An image without its clip list is not made.
entity* kv_construct_image(const data_area* database, const char* file_name,
                           const pnt_3d* insert_pnt, const pnt_3d* uvec, const pnt_3d* vvec,
                           const double* size, int32_t disp_prop, int32_t clip_state,
                           int32_t brightness, int32_t contrast, int32_t fade, int32_t clip_type,
                           int32_t clip_count, const list_hdr* clip) {
  entity* made =
      kv::constructEntity(database, ENTITY_IMAGE, kv_create_image_ent, [&](image_ent& image) {
        // The lambda has no way to report a failure, so the outcome is judged afterwards by the
        // record's clip pointer.
        kv_set_image_ent(file_name, insert_pnt, uvec, vvec, size, disp_prop, clip_state, brightness,
                         contrast, fade, clip_type, clip_count, clip, &image);
      });
  // The entity itself may be null, so it is tested before its geometry is read. An entity that
  // lacks the clip list is released here, since the caller gets only null and could not release
  // it.
  if (made && !static_cast<image_ent*>(made->geometry)->clip) {
    kv_purge_entity(made);
    return nullptr;
  }
  return made;
}

entity* kv_construct_arc(const data_area* database, const pnt_3d* centre, double radius,
                         double start_angle, double end_angle) {
  return kv::constructEntity(database, ENTITY_ARC, kv_create_arc_ent, [&](arc_ent& arc) {
    arc.centre = *centre;
    arc.radius = radius;
    // The angles are stored in the unit in which they come, unlike those of the ellipse, which are
    // converted.
    arc.start_angle = start_angle;
    arc.end_angle = end_angle;
  });
}

entity* kv_construct_circle(const data_area* database, const pnt_3d* centre, double radius) {
  return kv::constructEntity(database, ENTITY_CIRCLE, kv_create_circle_ent,
                             [&](circle_ent& circle) {
                               circle.centre = *centre;
                               circle.radius = radius;
                             });
}

// The ratio divides by the major axis, so an axis without length makes no
// ellipse.
entity* kv_construct_ellipse(const data_area* database, const pnt_3d* centre,
                             const pnt_3d* major_axis, double minor_length, double start_angle,
                             double end_angle) {
  // The axis is a vector from the centre, so its length is taken as the distance from the centre
  // to the axis end. A z component counts too.
  pnt_3d axis_end;
  kv_vector_add(centre, major_axis, &axis_end);
  const double major_length = kv_distancespace(centre, &axis_end);
  // This returns before an entity exists, so nothing has to be released.
  if (major_length <= KV_TOLERANCE) return nullptr;
  return kv::constructEntity(database, ENTITY_ELLIPSE, kv_create_ellipse_ent,
                             [&](ellipse_ent& ellipse) {
                               ellipse.centre = *centre;
                               ellipse.major_axis = *major_axis;
                               // A minor length of 2 with the major axis (4, 0, 0) gives a ratio
                               // of 0.5.
                               ellipse.ratio = minor_length / major_length;
                               // The arguments are degrees and the record holds radians, so 360 is
                               // stored as about 6.2832.
                               ellipse.start_param = start_angle * vorn::kRadiansPerDegree;
                               ellipse.end_param = end_angle * vorn::kRadiansPerDegree;
                             });
}

entity* kv_construct_ray(const data_area* database, const pnt_3d* base, const pnt_3d* through) {
  return constructRay(database, ENTITY_RAY, kv_create_ray_ent, *base, *through);
}

entity* kv_construct_xline(const data_area* database, const pnt_3d* base, const pnt_3d* through) {
  return constructRay(database, ENTITY_XLINE, kv_create_xline_ent, *base, *through);
}

entity* kv_construct_3dface(const data_area* database, const pnt_3d* corner1, const pnt_3d* corner2,
                            const pnt_3d* corner3, const pnt_3d* corner4, const int32_t* switches) {
  return kv::constructEntity(database, ENTITY_3DFACE, kv_create_3dface_ent, [&](face_3d_ent& face) {
    face.corner1 = *corner1;
    face.corner2 = *corner2;
    face.corner3 = *corner3;
    face.corner4 = *corner4;
    face.edge_flags = 0;
    // Without switches the flags stay zero. Otherwise switch k sets bit k only when it is exactly
    // 1: {1, 0, 2, 1} gives 1 + 8 = 9.
    for (int k = 0; switches && k < 4; ++k)
      if (switches[k] == 1) face.edge_flags |= 1 << k;
  });
}

// The outline order A, B, C, D is stored crosswise as A, B, D, C.
entity* kv_construct_solid(const data_area* database, const pnt_3d* corner1, const pnt_3d* corner2,
                           const pnt_3d* corner3, const pnt_3d* corner4) {
  return kv::constructEntity(database, ENTITY_SOLID, kv_create_solid_ent, [&](solid_ent& solid) {
    solid.corner1 = *corner1;
    solid.corner2 = *corner2;
    // For the outline (0, 0), (1, 0), (1, 1), (0, 1) the third stored corner is (0, 1) and the
    // fourth is (1, 1).
    solid.corner3 = *corner4;
    solid.corner4 = *corner3;
  });
}

entity* kv_construct_trace(const data_area* database, const pnt_3d* start, const pnt_3d* end) {
  // The header is read before kv::constructEntity is called, so both pointers have to be tested
  // here.
  if (!database || !database->header) return nullptr;
  const double width = database->header->tracewid;
  return kv_construct_trace_se(database, start, end, width, width);
}

entity* kv_construct_trace_se(const data_area* database, const pnt_3d* start, const pnt_3d* end,
                              double start_width, double end_width) {
  return kv::constructEntity(database, ENTITY_TRACE, kv_create_trace_ent, [&](trace_ent& trace) {
    traceCorners(*start, *end, start_width, end_width, trace);
  });
}

}  // extern "C"
