// Hatch boundaries. Circles and ellipses are divided into the context's chords
// of a whole conic, at least four.

#include "display/hatch/hatch_boundary.h"
#include "database/kvconvert.h"
#include "database/kventtypes.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using kvview::HatchBoundary;

struct PolygonFree {
  void operator()(list_hdr* list) const { kv_purge_polygon(list); }
};
using Polygon = std::unique_ptr<list_hdr, PolygonFree>;

// The point of a kernel list item of any point kind, z 0 for 2D kinds.
pnt_3d pointOf(const list_item& item) {
  switch (item.datatype) {
    case LL_PNT_2D: {
      const auto& p = *static_cast<const pnt_2d*>(item.data);
      return {p.x, p.y, 0.0};
    }
    case LL_PNT_3D: return *static_cast<const pnt_3d*>(item.data);
    case LL_POLY_2D: {
      const auto& p = *static_cast<const poly_2d*>(item.data);
      return {p.x, p.y, 0.0};
    }
    default: {
      const auto& p = *static_cast<const poly_3d*>(item.data);
      return {p.x, p.y, p.z};
    }
  }
}

bool isPoint(const list_item& item) {
  return item.data && (item.datatype == LL_PNT_2D || item.datatype == LL_PNT_3D ||
                       item.datatype == LL_POLY_2D || item.datatype == LL_POLY_3D);
}

// The boundary of the points; a last point on the first is left out.
std::optional<HatchBoundary> boundaryOf(const std::vector<pnt_3d>& points) {
  if (points.empty()) return std::nullopt;
  HatchBoundary boundary{{}, points.front()};
  for (const pnt_3d& p : points) boundary.points.push_back({p.x, p.y});
  if (boundary.points.size() > 1 && kv_samepnt(&boundary.points.front(), &boundary.points.back()))
    boundary.points.pop_back();
  if (boundary.points.size() < 3) return std::nullopt;
  return boundary;
}

std::optional<HatchBoundary> boundaryOf(const list_hdr* list) {
  std::vector<pnt_3d> points;
  if (list)
    for (const list_item* item = list->head; item && points.size() < std::size_t(list->count);
         item = item->next)
      if (isPoint(*item)) points.push_back(pointOf(*item));
  return boundaryOf(points);
}

int32_t conicChords(const scrn_glb& context) { return std::max(context.curve_segments, 4); }

std::optional<HatchBoundary> circleBoundary(const scrn_glb& context, const circle_ent& circle) {
  Polygon list(ll_create_list());
  int32_t count = 0;
  if (!list || kv_circlepnts_3d(circle.centre.x, circle.centre.y, circle.centre.z, circle.radius,
                                conicChords(context), &count, list.get()) != 0)
    return std::nullopt;
  return boundaryOf(list.get());
}

// The quadrilateral of a 3D face runs through its corners as stored; that of
// a solid crosswise, as it is drawn.
std::optional<HatchBoundary> cornerBoundary(const pnt_3d& c1, const pnt_3d& c2, const pnt_3d& c3,
                                            const pnt_3d& c4) {
  std::vector<pnt_3d> points{c1, c2, c3};
  if (!kv_samepnt3d(&c4, &c3)) points.push_back(c4);
  return boundaryOf(points);
}

// The whole ellipse about the origin, turned to its major axis and moved to
// its centre.
std::optional<HatchBoundary> ellipseBoundary(const scrn_glb& context, const ellipse_ent& ellipse) {
  const pnt_3d& axis = ellipse.major_axis;
  const double a = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
  const double b = a * ellipse.ratio;
  const rect_2d rect{-a, -b, a, b};
  Polygon list(ll_create_list());
  int32_t segments = conicChords(context), count = 0;
  if (!list || kv_ellipsepnts(&rect, &segments, &count, list.get()) != 0) return std::nullopt;
  auto boundary = boundaryOf(list.get());
  if (!boundary) return boundary;
  const double angle = std::atan2(axis.y, axis.x);
  const double c = std::fabs(angle) > KV_TOLERANCE ? std::cos(angle) : 1.0;
  const double s = std::fabs(angle) > KV_TOLERANCE ? std::sin(angle) : 0.0;
  for (pnt_2d& p : boundary->points)
    p = {p.x * c - p.y * s + ellipse.centre.x, p.x * s + p.y * c + ellipse.centre.y};
  boundary->base.x = boundary->points.front().x;
  boundary->base.y = boundary->points.front().y;
  return boundary;
}

// The outline of a 2D or 3D polyline with its arcs as points; meshes have none.
std::optional<HatchBoundary> polylineBoundary(const entity& source) {
  const auto& polyline = *static_cast<const polyline_ent*>(source.geometry);
  const int32_t flags = polyline.flags;
  if ((flags & POLYLINE_MESH) || (!(flags & POLYLINE_3D) && (flags & POLYLINE_POLYFACE)))
    return std::nullopt;
  Polygon list(static_cast<list_hdr*>(kv_convert_entity_to_cad(&source)));
  return boundaryOf(list.get());
}

}  // namespace

namespace kvview {

std::optional<HatchBoundary> hatchBoundary(const scrn_glb& context, const entity& source) {
  const void* geometry = source.geometry;
  if (!geometry) return std::nullopt;
  switch (source.entity_type) {
    case ENTITY_CIRCLE: return circleBoundary(context, *static_cast<const circle_ent*>(geometry));
    case ENTITY_SOLID: {
      const auto& solid = *static_cast<const solid_ent*>(geometry);
      return cornerBoundary(solid.corner1, solid.corner2, solid.corner4, solid.corner3);
    }
    case ENTITY_3DFACE: {
      const auto& face = *static_cast<const face_3d_ent*>(geometry);
      return cornerBoundary(face.corner1, face.corner2, face.corner3, face.corner4);
    }
    case ENTITY_POLYLINE: return polylineBoundary(source);
    case ENTITY_ELLIPSE:
      return ellipseBoundary(context, *static_cast<const ellipse_ent*>(geometry));
    default: return std::nullopt;
  }
}

}  // namespace kvview
