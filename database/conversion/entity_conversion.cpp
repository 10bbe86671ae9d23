// Entities as kernel geometry in world coordinates, for the kernel's
// intersection, distance and fill routines.

#include "database/kvconvert.h"
#include "database/conversion/point_list_builder.h"
#include "database/conversion/polyline_conversion.h"
#include "database/conversion/world_mapping.h"
#include "kernel/kvanalytic.h"

#include <initializer_list>

namespace {

// Four corners as poly_3d items numbered 0 to 3, each mapped.
template <class Map>
list_hdr* cornerList(const pnt_3d& a, const pnt_3d& b, const pnt_3d& c, const pnt_3d& d, Map map) {
  kv::PointListBuilder corners;
  int32_t number = 0;
  for (const pnt_3d* corner : {&a, &b, &c, &d}) corners.add3d(map(*corner), number++);
  return corners.release();
}

pnt_3d asStored(const pnt_3d& p) { return p; }

pnt_3d* pointOf(const pnt_ent& point) {
  pnt_3d* result = kv_create_pnt_3d();
  if (result) *result = point.pnt;
  return result;
}

line_3d* lineOf(const line_ent& line) {
  line_3d* result = kv_create_line_3d();
  if (result) *result = {line.start, line.end};
  return result;
}

// The z of the mapped centre is dropped.
circle_2d* circleOf(const circle_ent& circle, const pnt_3d& extrusion) {
  circle_2d* result = kv_create_circle_2d();
  if (!result) return nullptr;
  const pnt_3d centre = kv::WorldMapping(extrusion)(circle.centre);
  *result = {centre.x, centre.y, circle.radius};
  return result;
}

arc_2d* arcOf(const arc_ent& arc, const pnt_3d& extrusion) {
  arc_2d* result = kv_create_arc_2d();
  if (!result) return nullptr;
  const pnt_3d centre = kv::WorldMapping(extrusion)(arc.centre);
  kv_set_arc_2d(centre.x, centre.y, arc.radius, 1, arc.start_angle, arc.end_angle, result);
  return result;
}

// Only the size and the centre's x and y: the direction of the major axis and
// the arc's parameters are not carried.
ellipse_2d* ellipseOf(const ellipse_ent& ellipse) {
  ellipse_2d* result = kv_create_ellipse_2d();
  if (!result) return nullptr;
  const pnt_3d origin{0.0, 0.0, 0.0};
  const double major = kv_distancespace(&origin, &ellipse.major_axis);
  result->cx = ellipse.centre.x;
  result->cy = ellipse.centre.y;
  result->major = major;
  result->minor = major * ellipse.ratio;
  return result;
}

// TRACE and SOLID store their corners crosswise; the list runs round the outline.
template <class Quad>
list_hdr* outlineOf(const Quad& quad, const pnt_3d& extrusion) {
  return cornerList(quad.corner1, quad.corner2, quad.corner4, quad.corner3,
                    kv::WorldMapping(extrusion));
}

}  // namespace

extern "C" {

void* kv_convert_entity_to_cad(const entity* record) {
  if (!record || !record->geometry) return nullptr;
  const void* geometry = record->geometry;
  const pnt_3d& extrusion = record->coordsys;
  switch (record->entity_type) {
    case ENTITY_POINT: return pointOf(*static_cast<const pnt_ent*>(geometry));
    case ENTITY_LINE: return lineOf(*static_cast<const line_ent*>(geometry));
    case ENTITY_CIRCLE: return circleOf(*static_cast<const circle_ent*>(geometry), extrusion);
    case ENTITY_ARC: return arcOf(*static_cast<const arc_ent*>(geometry), extrusion);
    case ENTITY_TRACE: return outlineOf(*static_cast<const trace_ent*>(geometry), extrusion);
    case ENTITY_SOLID: return outlineOf(*static_cast<const solid_ent*>(geometry), extrusion);
    case ENTITY_POLYLINE:
      return kv::convertPolyline(*static_cast<polyline_ent*>(record->geometry), extrusion);
    case ENTITY_3DFACE: {
      // A 3DFACE lies in world coordinates already.
      const auto& face = *static_cast<const face_3d_ent*>(geometry);
      return cornerList(face.corner1, face.corner2, face.corner3, face.corner4, asStored);
    }
    case ENTITY_ELLIPSE: return ellipseOf(*static_cast<const ellipse_ent*>(geometry));
    default: return nullptr;
  }
}

}  // extern "C"
