// A UCS laid on an entity: its origin at a point of the entity, its x axis
// towards a further point, its y axis square to the entity's z direction.

#include "database/conversion/polyline_vertices.h"
#include "database/kvscreen.h"
#include "database/kvviews.h"
#include "database/views/ucs_frame.h"
#include "kernel/kvanalytic.h"
#include "kernel/support/angles.h"
#include "kernel/support/tolerance.h"

#include <cmath>
#include <optional>

namespace {

// Picks a placement for an entity, that is an origin, a further point and a z direction, then
// turns it into axes and writes them to the record. placementOn chooses the rule by entity type,
// and kv_set_ucs_entity does the vector work for whichever rule applied. The pick decides between
// the ends of a line or arc and gives the direction for a circle; the other types ignore it.
const pnt_3d kWorldZ{0, 0, 1};

// Where the origin goes, the point the x axis points to, and the z direction.
struct Placement {
  pnt_3d origin;
  pnt_3d further;
  // Crossed with x to give the y axis; it need not be square to x.
  pnt_3d z;
};

pnt_3d midpoint(const pnt_3d& a, const pnt_3d& b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

bool upright(const pnt_3d& z) {
  return std::fabs(z.x) <= KV_TOLERANCE && std::fabs(z.y) <= KV_TOLERANCE &&
         std::fabs(z.z - 1.0) <= KV_TOLERANCE;
}

// A point of the entity's own coordinate system in world coordinates.
pnt_3d inWorld(const pnt_3d& p, const pnt_3d& extrusion) {
  // With z on world z the entity's axes are the world axes, so the point can be used as it is.
  if (upright(extrusion)) return p;
  const pnt_3d origin{0, 0, 0};
  ecs_def system;
  kv_def_entity_coordsys(&origin, &extrusion, &system);
  pnt_3d world;
  kv_ecs_to_wcs(&system, &p, &world);
  return world;
}

Placement onLine(const line_ent& line, const pnt_3d& pick) {
  const double to_start = kv_distancespace(&line.start, &pick);
  const double to_end = kv_distancespace(&line.end, &pick);
  // The start has to be nearer by more than the tolerance; a tie goes to the end. For a line from
  // 0, 0, 0 to 4, 0, 0, a pick at 2, 1, 0 is equally far from both and puts the origin at 4, 0, 0.
  if (to_start < to_end - vorn::kEngineTolerance.allowance(to_end))
    return {line.start, line.end, kWorldZ};
  return {line.end, line.start, kWorldZ};
}

Placement onArc(const arc_ent& arc, const pnt_3d& extrusion, const pnt_3d& pick) {
  // Takes an angle in degrees and finds the point in the arc's own plane, then brings it to world
  // coordinates so that it can be measured against the pick.
  auto end = [&](double degrees) {
    const double a = degrees * vorn::kRadiansPerDegree;
    const pnt_3d local{arc.centre.x + arc.radius * std::cos(a),
                       arc.centre.y + arc.radius * std::sin(a), arc.centre.z};
    return inWorld(local, extrusion);
  };
  const pnt_3d start = end(arc.start_angle), finish = end(arc.end_angle);
  const bool start_nearer = kv_distancespace(&start, &pick) < kv_distancespace(&finish, &pick);
  return {inWorld(arc.centre, extrusion), start_nearer ? start : finish, extrusion};
}

// The vertex at the vertex list's current item and the one after it.
std::optional<Placement> onPolyline(const polyline_ent& polyline) {
  const list_hdr* vertices = polyline.vertices;
  // The tail has no item after it, so a current item there gives x no direction.
  if (!vertices || !vertices->current || vertices->current == vertices->tail) return std::nullopt;
  const list_item* items[2] = {vertices->current, vertices->current->next};
  kv::PolylineVertex found[2];
  for (int k = 0; k < 2; ++k) {
    const auto* vertex = items[k]->datatype == DATATYPE_PVERTEX
                             ? nullptr
                             : static_cast<const entity*>(items[k]->data);
    if (!vertex || !kv::vertexOfEntity(*vertex, found[k]) || !found[k].location)
      return std::nullopt;
  }
  return Placement{*found[0].location, *found[1].location, kWorldZ};
}

// No placement for a type the UCS is not laid on, or for an entity without
// the data it needs, which is told apart.
struct Outcome {
  std::optional<Placement> placement;
  bool missing_data;
};

Outcome placementOn(const entity& e, const pnt_3d& pick) {
  const void* geometry = e.geometry;
  if (!geometry) return {std::nullopt, true};
  switch (e.entity_type) {
    case ENTITY_POINT: {
      const pnt_3d& p = static_cast<const pnt_ent*>(geometry)->pnt;
      return {Placement{p, {p.x + 1, p.y, p.z}, kWorldZ}, false};
    }
    case ENTITY_LINE: return {onLine(*static_cast<const line_ent*>(geometry), pick), false};
    case ENTITY_CIRCLE:
      return {Placement{inWorld(static_cast<const circle_ent*>(geometry)->centre, e.coordsys), pick,
                        e.coordsys},
              false};
    case ENTITY_ARC:
      return {onArc(*static_cast<const arc_ent*>(geometry), e.coordsys, pick), false};
    case ENTITY_TRACE: {
      const auto& trace = *static_cast<const trace_ent*>(geometry);
      return {Placement{midpoint(trace.corner1, trace.corner4),
                        midpoint(trace.corner2, trace.corner3), kWorldZ},
              false};
    }
    case ENTITY_SOLID: {
      const auto& solid = *static_cast<const solid_ent*>(geometry);
      return {Placement{solid.corner1, solid.corner2, kWorldZ}, false};
    }
    case ENTITY_3DFACE: {
      const auto& face = *static_cast<const face_3d_ent*>(geometry);
      return {Placement{face.corner1, face.corner2, kWorldZ}, false};
    }
    case ENTITY_POLYLINE: {
      auto placement = onPolyline(*static_cast<const polyline_ent*>(geometry));
      // A polyline without a usable pair of vertices counts as missing data, unlike the default
      // case below, which has no placement but is no failure.
      return {placement, !placement};
    }
    default: return {std::nullopt, false};
  }
}

}  // namespace

extern "C" {

int32_t kv_set_ucs_entity(const scrn_glb* context, const entity* e, const pnt_3d* pick,
                          ucs_tbl* record) {
  if (!context || !record) return 1;
  // Name and flags are reset before the entity is looked at, so they are cleared even if the call
  // then fails. Origin and axes are written at the end, once a placement exists.
  kv_strcpy(record->name, sizeof record->name, "NONAME");
  record->flags = 0;
  if (!e || !pick) return 1;
  const Outcome outcome = placementOn(*e, *pick);
  if (outcome.missing_data) return 1;
  if (!outcome.placement) return 0;
  const Placement& p = *outcome.placement;
  const pnt_3d x_axis = kv::unitVector(p.origin, p.further);
  pnt_3d y_axis;
  // z crossed with x, in that order, gives a right-handed frame: 0, 0, 1 and -1, 0, 0 give 0, -1,
  // 0. A sloping x such as 0.6, 0, 0.8 gives 0, 0.6, 0, which is why the product is normalised.
  const pnt_3d square = kv::cross(p.z, x_axis);
  kv_unitvector_3d(&square, &y_axis);
  record->origin = p.origin;
  record->x_axis = x_axis;
  record->y_axis = y_axis;
  return 0;
}

}  // extern "C"
