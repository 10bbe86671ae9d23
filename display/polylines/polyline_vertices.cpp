// Vertex entities of every kind, and the chords of bulged sides.

#include "display/polylines/polyline_parts.h"

#include "kernel/kvcircle.h"
#include "kernel/kvpolygon.h"
#include "kernel/support/angles.h"

#include <algorithm>
#include <cmath>

namespace kvview {

namespace {}  // namespace

// The flags and the entity type are passed on unchanged, so callers can still tell spline frame
// points and vertex kinds apart.
std::optional<PolylineVertex> readVertex(const entity& item) {
  const void* data = item.geometry;
  if (!data) return std::nullopt;
  switch (item.entity_type) {
    case ENTITY_VERTEX: {
      const auto& v = *static_cast<const vertex_ent*>(data);
      // Points of a polyface mesh carry 64 and 128 together and are kept; 128 without 64 marks a
      // face record, whose indexes are no position.
      if ((v.flags & kFaceRecord) && !(v.flags & kMeshVertex)) return std::nullopt;
      return PolylineVertex{v.pnt, v.bulge, false, v.flags, item.entity_type};
    }
    case kArcVertex: {
      const auto& v = *static_cast<const polyarc_geom*>(data);
      return PolylineVertex{v.pnt, v.bulge, true, v.flags, item.entity_type};
    }
    case kWideVertex: {
      const auto& v = *static_cast<const wide_vertex_geom*>(data);
      return PolylineVertex{v.pnt, v.bulge, false, v.flags, item.entity_type};
    }
    case kPointVertex: {
      const auto& v = *static_cast<const pnt_vertex_geom*>(data);
      return PolylineVertex{v.pnt, 0.0, false, v.flags, item.entity_type};
    }
    default: return std::nullopt;
  }
}

std::vector<const entity*> vertexEntities(const polyline_ent& polyline) {
  std::vector<const entity*> items;
  const list_hdr* list = polyline.vertices;
  if (!list) return items;
  // A negative count would turn into a huge size here, so it is raised to 0.
  items.reserve(static_cast<std::size_t>(std::max(list->count, 0)));
  const list_item* item = list->head;
  // The walk ends at the count or at a null link, whichever comes first, so a count larger than
  // the chain does no harm.
  for (int32_t i = 0; item && i < list->count; ++i, item = item->next)
    if (item->data) items.push_back(static_cast<const entity*>(item->data));
  return items;
}

// The bulge is the tangent of a quarter of the included angle. A bulge of 0.414214 gives about 90
// degrees, and with an increment of 7.5 that makes 12 chords.
int32_t arcChords(double bulge, double degree_increment) {
  const double increment =
      std::isfinite(degree_increment) && degree_increment > 0.0 ? degree_increment : 7.5;
  const double degrees = 4.0 * std::atan(std::fabs(bulge)) * vorn::kDegreesPerRadian;
  // The cap must come before the cast: for 90 degrees an increment of 1e-9 asks for 90 billion
  // chords, too many for int32_t, and the cap leaves 900.
  const double chords = std::min(std::trunc(degrees / increment), std::trunc(degrees * 10.0));
  // A bulge too flat for one whole increment truncates to 0 chords, but a side needs at least one.
  return std::max(1, static_cast<int32_t>(chords));
}

std::vector<pnt_3d> arcPoints(const pnt_3d& from, const pnt_3d& to, double bulge,
                              double degree_increment) {
  const pnt_2d start{from.x, from.y}, end{to.x, to.y};
  arc_2d arc;
  const int32_t stored = kv_arc_seb(&start, &end, bulge, &arc);
  // Without a stored arc the side is just its two ends.
  if (stored == 0) return {from, to};
  list_hdr* list = ll_create_list();
  int32_t count = 0;
  kv_arcpnts(&arc, arcChords(bulge, degree_increment), list, &count);
  std::vector<pnt_3d> points;
  if (count > 0) {
    points.reserve(static_cast<std::size_t>(count));
    // An arc stored from the far end runs backwards.
    const bool forwards = stored == 1;
    // The test at the foot of the loop stops on the far item itself, so the walk does not depend
    // on that item's next or prev being null.
    for (const list_item* item = forwards ? list->head : list->tail; item;
         item = forwards ? item->next : item->prev) {
      const auto& p = *static_cast<const poly_2d*>(item->data);
      points.push_back({p.x, p.y, from.z});
      if (item == (forwards ? list->tail : list->head)) break;
    }
  }
  // The points have been copied by value, so the list can go before they are used.
  kv_purge_polygon(list);
  if (points.size() < 2) return {from, to};
  // Computed ends carry rounding. Putting the given ends back makes neighbouring sides meet
  // exactly.
  points.front() = from;
  points.back() = {to.x, to.y, from.z};
  return points;
}

}  // namespace kvview
