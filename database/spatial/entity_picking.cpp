// Choosing the entity nearest a point from a caller's array, by a distance of
// each entity type measured to sample points or to the lines through edges.

#include "database/conversion/polyline_vertices.h"
#include "database/conversion/world_mapping.h"
#include "database/kvspatial.h"
#include "database/tables/record_memory.h"
#include "kernel/kvanalytic.h"
#include "kernel/support/angles.h"
#include "kernel/support/tolerance.h"

#include <cmath>
#include <optional>

namespace {

constexpr double kFar = 1.7e+200;
constexpr int32_t kSearchGridCells = 16;
// Polyline flags of curve- and spline-fit outlines.
constexpr int32_t kFitted = 2 | 4;

bool below(double a, double b) { return a < b - vorn::kEngineTolerance.allowance(b); }
bool atMost(double a, double b) { return a <= b + vorn::kEngineTolerance.allowance(b); }
bool near(double a, double q) { return vorn::kEngineTolerance.eq(a, q); }

// The smallest of the distances offered; a new one counts only when it is
// smaller by more than the tolerance.
class Nearest {
 public:
  void offer(double distance) {
    if (below(distance, value_)) value_ = distance;
  }
  void point(const pnt_3d& from, const pnt_3d& to) { offer(kv_distancespace(&from, &to)); }
  void line(const pnt_3d& from, const pnt_3d& a, const pnt_3d& b) {
    const line_3d through{a, b};
    offer(kv_distpntlnsp_ls(&from, &through));
  }
  double value() const { return value_; }

 private:
  double value_ = kFar;
};

double reducedAngle(double a) {
  while (vorn::kEngineTolerance.gt(a, vorn::kTwoPi)) a -= vorn::kTwoPi;
  return a;
}

double snappedToZero(double v) { return std::fabs(v) <= KV_TOLERANCE ? 0.0 : v; }

// The n sample points of an arc from start to end (radians), mapped.
double toArcSamples(const pnt_3d& p, const pnt_3d& centre, double radius, double start, double end,
                    int n, const kv::WorldMapping& to_world) {
  const double s = reducedAngle(start), e = reducedAngle(end);
  const double sweep = atMost(s, e) ? e - s : e - s + vorn::kTwoPi;
  const double step = sweep / n;
  Nearest nearest;
  for (int i = 0; i < n; ++i) {
    double a = s + i * step;
    if (vorn::kEngineTolerance.gt(a, vorn::kTwoPi)) a -= vorn::kTwoPi;
    pnt_3d sample{centre.x, centre.y, centre.z};
    if (std::fabs(a) <= KV_TOLERANCE || near(a, vorn::kTwoPi))
      sample.x += radius;
    else if (near(a, vorn::kHalfPi))
      sample.y += radius;
    else if (near(a, vorn::kPi))
      sample.x -= radius;
    else if (near(a, vorn::kThreeHalfPi))
      sample.y -= radius;
    else
      sample = {snappedToZero(centre.x + radius * std::cos(a)),
                snappedToZero(centre.y + radius * std::sin(a)), centre.z};
    nearest.point(p, to_world(sample));
  }
  return nearest.value();
}

// The lines through the edges of a closed outline of four corners.
double toOutline(const pnt_3d& p, const pnt_3d (&corners)[4]) {
  Nearest nearest;
  for (int k = 0; k < 4; ++k) nearest.line(p, corners[k], corners[(k + 1) % 4]);
  return nearest.value();
}

// Solids and traces are stored crosswise: corner 1, 2, 4, 3 around.
template <class Quad>
double toCrosswiseOutline(const pnt_3d& p, const Quad& quad, const pnt_3d& extrusion) {
  const kv::WorldMapping to_world(extrusion);
  const pnt_3d corners[4] = {to_world(quad.corner1), to_world(quad.corner2), to_world(quad.corner4),
                             to_world(quad.corner3)};
  return toOutline(p, corners);
}

pnt_3d vertexPoint(const kv::PolylineVertex& v) {
  return v.location ? *v.location : pnt_3d{0, 0, 0};
}

double toPolyline(const pnt_3d& p, const polyline_ent& polyline, const pnt_3d& extrusion) {
  Nearest nearest;
  if (kv_check_polyline_type(&polyline, POLYLINE_MESH) ||
      (!kv_check_polyline_type(&polyline, kFitted) &&
       kv_check_polyline_type(&polyline, POLYLINE_POLYFACE))) {
    kv::forEachVertex(polyline,
                      [&](const kv::PolylineVertex& v) { nearest.point(p, vertexPoint(v)); });
    return nearest.value();
  }
  // Fitted outlines are measured as stored.
  const bool fitted = kv_check_polyline_type(&polyline, kFitted);
  const kv::WorldMapping to_world(fitted ? pnt_3d{0, 0, 1} : extrusion);
  std::optional<pnt_3d> first, previous;
  kv::forEachVertex(polyline, [&](const kv::PolylineVertex& v) {
    const pnt_3d point = to_world(vertexPoint(v));
    if (previous) nearest.line(p, *previous, point);
    if (!first) first = point;
    previous = point;
  });
  if (previous && kv_check_polyline_type(&polyline, POLYLINE_CLOSED))
    nearest.line(p, *previous, *first);
  return nearest.value();
}

// The entity's pick distance, or none for a type that is never picked.
std::optional<double> pickDistance(const entity& e, const pnt_3d& p) {
  const void* geometry = e.geometry;
  if (!geometry) return std::nullopt;
  switch (e.entity_type) {
    case ENTITY_POINT: return kv_distancespace(&p, &static_cast<const pnt_ent*>(geometry)->pnt);
    case ENTITY_LINE: {
      const auto& line = *static_cast<const line_ent*>(geometry);
      const line_3d through{line.start, line.end};
      return kv_distpntlnsp_ls(&p, &through);
    }
    case ENTITY_CIRCLE: {
      const auto& circle = *static_cast<const circle_ent*>(geometry);
      return toArcSamples(p, circle.centre, circle.radius, 0.0, vorn::kTwoPi, 12,
                          kv::WorldMapping(e.coordsys));
    }
    case ENTITY_ARC: {
      const auto& arc = *static_cast<const arc_ent*>(geometry);
      return toArcSamples(p, arc.centre, arc.radius, arc.start_angle * vorn::kRadiansPerDegree,
                          arc.end_angle * vorn::kRadiansPerDegree, 6, kv::WorldMapping(e.coordsys));
    }
    case ENTITY_TRACE:
      return toCrosswiseOutline(p, *static_cast<const trace_ent*>(geometry), e.coordsys);
    case ENTITY_TEXT:
      return kv_distancespace(&p, &static_cast<const text_ent*>(geometry)->insertpnt);
    case ENTITY_POLYLINE:
      return toPolyline(p, *static_cast<const polyline_ent*>(geometry), e.coordsys);
    default: return std::nullopt;
  }
}

// The box is not widened by the aperture: a flat entity is picked only at its
// own height.
bool insideBox(const double box[6], const pnt_3d& p) {
  const double coordinates[3] = {p.x, p.y, p.z};
  for (int k = 0; k < 3; ++k) {
    const double lower = box[k], upper = box[k + 3];
    if (coordinates[k] < lower - vorn::kEngineTolerance.allowance(lower) ||
        coordinates[k] > upper + vorn::kEngineTolerance.allowance(upper))
      return false;
  }
  return true;
}

}  // namespace

extern "C" {

entity* kv_pick_entity(entity* const* entities, const pnt_3d* point, double aperture,
                       int32_t count) {
  if (!entities || !point) return nullptr;
  double best = kFar;
  entity* chosen = nullptr;
  for (int32_t i = 0; i < count; ++i) {
    entity* e = entities[i];
    if (!e || !insideBox(e->bdry, *point)) continue;
    const std::optional<double> distance = pickDistance(*e, *point);
    if (distance && atMost(*distance, aperture) && below(*distance, best)) {
      best = *distance;
      chosen = e;
    }
  }
  return chosen;
}

double kv_dist_pnt_to_3dface(const scrn_glb* context, const entity* e, const pnt_3d* point) {
  if (!point) return kFar;
  face_3d_ent* face = kv_get_geom_3dface(context, e);
  if (!face) return kFar;
  const pnt_3d corners[4] = {face->corner1, face->corner2, face->corner3, face->corner4};
  kv_purge_3dface_ent(face);
  return toOutline(*point, corners);
}

double kv_dist_pnt_to_solid(const scrn_glb* context, const entity* e, const pnt_3d* point) {
  if (!context || !e || !e->geometry || !point) return kFar;
  return toCrosswiseOutline(*point, *static_cast<const solid_ent*>(e->geometry), e->coordsys);
}

// The cells are emptied as well, so that a second release finds nothing to free.
int32_t kv_purge_search_grid(list_hdr** grid) {
  if (!grid) return 0;
  for (int32_t k = 0; k < kSearchGridCells; ++k) {
    if (!grid[k]) continue;
    kv::drainList(grid[k], [](void*, int32_t) {});
    ll_purge_list(grid[k]);
    grid[k] = nullptr;
  }
  return 0;
}

}  // extern "C"
