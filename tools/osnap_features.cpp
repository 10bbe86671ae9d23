// Feature points of the object snap: ends, middles and division points of
// lines, of the picked segment of polylines and faces, and of circles, arcs
// and ellipses.

#include "kernel/support/angles.h"
#include "kernel/support/record_alloc.h"
#include "tools/osnap_object.h"
#include "tools/tolerance.h"

#include "database/kventtypes.h"
#include "kernel/kvcircle.h"
#include "kernel/kvrecord.h"
#include "kernel/kvsolid.h"

#include <algorithm>
#include <vector>

using namespace kvtools;

namespace {

// Types whose -2 means the end nearer to the cursor.
bool keepsNearerEnd(int32_t type) {
  return type == ENTITY_LINE || type == ENTITY_RAY || type == ENTITY_XLINE ||
         type == ENTITY_POLYLINE || type == ENTITY_TRACE || type == ENTITY_SOLID ||
         type == ENTITY_3DFACE || type == 45;
}

// The index of the division point of the device segment, of n parts, that is
// clearly nearer to the cursor than every earlier one.
int32_t nearestDivision(const pnt_2d& from, const pnt_2d& to, const pnt_2d& cursor, int32_t n) {
  int32_t winner = 0;
  double best = kFarAway;
  for (int32_t i = 0; i <= n; ++i) {
    double t = double(i) / n;
    if (std::fabs(t - 1.0) <= 2e-7) t = 1.0;
    const pnt_2d p{from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)};
    const double distance = distance2d(p, cursor);
    if (vorn::kEngineTolerance.lt(distance, best)) {
      best = distance;
      winner = i;
    }
  }
  return winner;
}

// The world point of division index i of n between two world points.
pnt_3d divisionPoint(const pnt_3d& from, const pnt_3d& to, int32_t i, int32_t n) {
  if (isZero(distance3d(from, to))) return from;
  double t = double(i) / n;
  if (std::fabs(t - 1.0) <= 2e-7) return to;
  return t == 0.0 ? from : along(from, to, t);
}

// The poly_3d records of a kernel list as world points of the entity, the
// list emptied and freed.
std::vector<pnt_3d> takePoints(list_hdr* list) {
  std::vector<pnt_3d> points;
  while (list->count > 0) {
    auto* p = static_cast<poly_3d*>(ll_pop_list(list));
    points.push_back({p->x, p->y, p->z});
    kv::freeRecord(p);
  }
  ll_purge_list(list);
  return points;
}

// The ring's points and, for a thick entity, the same points raised, in world
// coordinates.
std::vector<pnt_3d> withThickness(const entity& e, const std::vector<pnt_3d>& ecs) {
  std::vector<pnt_3d> world;
  for (const pnt_3d& p : ecs) world.push_back(toWorld(e, p));
  if (!isZero(e.thickness))
    for (const pnt_3d& p : ecs) world.push_back(toWorld(e, p, e.thickness));
  return world;
}

// The candidates of a divided arc by sub-mode: the start, the end, the
// middle or every point.
std::vector<pnt_3d> arcCandidates(const std::vector<pnt_3d>& ring, int32_t sub_mode) {
  if (ring.empty()) return {};
  if (sub_mode < 0) return {ring.front()};
  if (sub_mode == 0) return {ring.back()};
  if (sub_mode == 1) return {ring[std::min<std::size_t>(1, ring.size() - 1)]};
  return ring;
}

// The point clearly nearer to the target than every earlier one.
std::optional<pnt_3d> clearlyNearest(const std::vector<pnt_3d>& points, const pnt_3d& target) {
  std::optional<pnt_3d> best;
  double nearest = kFarAway;
  for (const pnt_3d& p : points) {
    const double distance = distance3d(p, target);
    if (vorn::kEngineTolerance.lt(distance, nearest)) {
      nearest = distance;
      best = p;
    }
  }
  return best;
}

}  // namespace

std::optional<pnt_3d> kv_osnap_object::feature(const entity& target, int32_t sub_mode) const {
  if (sub_mode < 0 && !(sub_mode == -2 && keepsNearerEnd(target.entity_type))) sub_mode = -1;
  switch (target.entity_type) {
    case ENTITY_LINE:
    case ENTITY_RAY:
    case ENTITY_XLINE: return line_feature(target, sub_mode);
    case ENTITY_POLYLINE:
    case ENTITY_TRACE:
    case ENTITY_SOLID:
    case ENTITY_3DFACE:
    case 45: return segment_feature(sub_mode);
    case ENTITY_CIRCLE: return circle_feature(target, sub_mode);
    case ENTITY_ARC: return arc_feature(target, sub_mode);
    case ENTITY_ELLIPSE: return ellipse_feature(target, sub_mode);
    default: return std::nullopt;
  }
}

std::optional<pnt_3d> kv_osnap_object::line_feature(const entity& target, int32_t sub_mode) const {
  // Line and ray records both hold two 3D values.
  const auto& line = *static_cast<const line_ent*>(target.geometry);
  const pnt_3d p1 = line.start, p2 = line.end;
  switch (sub_mode) {
    case -1: return p1;
    case 0: return p2;
    case 1: return along(p1, p2, 0.5);
    case -2:
      return vorn::kEngineTolerance.lt(distance2d(cursor(), b()), distance2d(cursor(), a())) ? p2
                                                                                             : p1;
    default:
      if (isZero(distance3d(p1, p2)) || isZero(distance2d(a(), b()))) return p1;
      return divisionPoint(p1, p2, nearestDivision(a(), b(), cursor(), sub_mode), sub_mode);
  }
}

std::optional<pnt_3d> kv_osnap_object::segment_feature(int32_t sub_mode) const {
  switch (sub_mode) {
    case -1: return c();
    case 0: return d();
    case 1: return along(c(), d(), 0.5);
    case -2:
      return vorn::kEngineTolerance.lt(distance2d(cursor(), a()), distance2d(cursor(), b())) ? c()
                                                                                             : d();
    default:
      if (isZero(distance3d(c(), d())) || isZero(distance2d(a(), b()))) return c();
      return divisionPoint(c(), d(), nearestDivision(a(), b(), cursor(), sub_mode), sub_mode);
  }
}

std::optional<pnt_3d> kv_osnap_object::circle_feature(const entity& target,
                                                      int32_t sub_mode) const {
  const auto& circle = *static_cast<const circle_ent*>(target.geometry);
  if (sub_mode < 2) {
    if (isPlusZ(target.coordsys) && !isZero(target.coordsys.z)) return std::nullopt;
    const pnt_3d zero{circle.centre.x + circle.radius, circle.centre.y, circle.centre.z};
    const pnt_3d base = toWorld(target, zero);
    if (isZero(target.thickness)) return base;
    const pnt_3d raised = toWorld(target, zero, target.thickness);
    return vorn::kEngineTolerance.eq(raised.z, c().z) ? raised : base;
  }
  list_hdr* list = ll_create_list();
  if (!list) return std::nullopt;
  int32_t count = 0;
  kv_circlepnts_3d(circle.centre.x, circle.centre.y, circle.centre.z, circle.radius, sub_mode,
                   &count, list);
  const pnt_3d to = reference();
  std::optional<pnt_3d> best;
  double nearest = kFarAway;
  for (const pnt_3d& p : withThickness(target, takePoints(list))) {
    const double distance = distance3d(p, to);
    if (distance <= nearest + vorn::kEngineTolerance.allowance(nearest)) {
      nearest = distance;
      best = p;
    }
  }
  return best;
}

std::optional<pnt_3d> kv_osnap_object::arc_feature(const entity& target, int32_t sub_mode) const {
  const auto& arc = *static_cast<const arc_ent*>(target.geometry);
  const int32_t parts = std::max(sub_mode, 2);
  list_hdr* list = ll_create_list();
  if (!list) return std::nullopt;
  kv_arcpnts_3d(arc.centre.x, arc.centre.y, arc.centre.z, arc.radius,
                arc.start_angle * vorn::kRadiansPerDegree, arc.end_angle * vorn::kRadiansPerDegree,
                parts, list);
  return clearlyNearest(withThickness(target, arcCandidates(takePoints(list), sub_mode)),
                        reference());
}

std::optional<pnt_3d> kv_osnap_object::ellipse_feature(const entity& target,
                                                       int32_t sub_mode) const {
  const auto& ellipse = *static_cast<const ellipse_ent*>(target.geometry);
  const double a = majorAxisLength(ellipse), b = std::fabs(a * ellipse.ratio);
  // The kernel would report a degenerate ellipse in a message box.
  if (a <= kEps || b <= kEps) return std::nullopt;
  const pnt_3d& c = ellipse.centre;
  const pnt_3d low{c.x - a, c.y - b, c.z}, high{c.x + a, c.y + b, c.z};
  list_hdr* list = ll_create_list();
  if (!list) return std::nullopt;
  const bool full = isWholeEllipse(ellipse);
  int32_t parts = full ? std::max(sub_mode, 4) : sub_mode < 1 ? 4 : sub_mode == 1 ? 2 : sub_mode;
  int32_t count = 0;
  const int32_t failed =
      full ? kv_ellipsepnts_3d(&low, &high, &parts, &count, list)
           : kv_elliptic_arc_3d(&low, &high, &parts, ellipse.start_param, ellipse.end_param, list);
  std::vector<pnt_3d> ring = takePoints(list);
  if (failed || ring.empty()) return std::nullopt;
  for (pnt_3d& p : ring) p = turnedToMajorAxis(ellipse, p);
  // A whole ellipse has no end: up to sub-mode 1 its first point stands for
  // start, end and middle alike.
  std::vector<pnt_3d> candidates;
  if (!full)
    candidates = arcCandidates(ring, sub_mode);
  else if (sub_mode <= 1)
    candidates = {ring.front()};
  else
    candidates = std::move(ring);
  return clearlyNearest(withThickness(target, candidates), reference());
}
