// Arcs, circles and ellipses as the chords they are drawn with, or with a
// thickness as the 3D faces of the band between the curve and its raised
// copy.

#include "display/kvexplode.h"

#include "display/explode/pieces.h"

#include "database/kvconvert.h"
#include "database/kventtypes.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvangle.h"
#include "kernel/kvcircle.h"
#include "kernel/support/angles.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace kvview;

// Breaks an arc, circle or ellipse into straight pieces. Each entry point takes its typed record,
// lets the kernel compute points along the curve and wraps them in a Band, which adds a raised
// second row when there is a thickness. explodeBand then moves both rows into the world if asked
// and has Pieces join neighbouring points by lines or faces. The caller owns the returned list.
template <class Record>
const Record* recordOf(const entity* source, int32_t type) {
  // The type is checked before the cast. A null source, another type and a missing record give
  // null alike, so callers need one test.
  if (!source || source->entity_type != type) return nullptr;
  return static_cast<const Record*>(source->geometry);
}

// The curve's points with, for a thickness, their raised copies; both taken
// from the entity's coordinate system into the world when asked, and then
// through the block transform when asked.
struct Band {
  std::vector<pnt_3d> base;
  std::vector<pnt_3d> top;

  Band(std::vector<pnt_3d> points, double thickness) : base(std::move(points)) {
    // top stays empty without a thickness, which is how addChain knows to make lines. The copy is
    // raised along the entity's own z, so this has to come before toWorld; a negative thickness
    // lowers it.
    if (std::fabs(thickness) > KV_TOLERANCE)
      for (const pnt_3d& p : base) top.push_back({p.x, p.y, p.z + thickness});
  }

  void toWorld(const entity& source, const Pieces* placement) {
    ecs_def coordsys;
    const pnt_3d origin{0, 0, 0};
    kv_def_entity_coordsys(&origin, &source.coordsys, &coordsys);
    for (std::vector<pnt_3d>* points : {&base, &top})
      for (pnt_3d& p : *points) {
        pnt_3d world;
        kv_ecs_to_wcs(&coordsys, &p, &world);
        p = placement ? placement->placed(world) : world;
      }
  }
};

list_hdr* explodeBand(scrn_glb* context, const entity& source, Band& band, bool closed,
                      bool to_world, bool placed) {
  Pieces pieces(*context, source);
  if (!pieces.made()) return nullptr;
  if (to_world) band.toWorld(source, placed ? &pieces : nullptr);
  pieces.addChain(band.base, band.top, closed);
  // An empty result becomes null here, and the destructor of pieces frees the list.
  return pieces.release(false);
}

}  // namespace

extern "C" {

list_hdr* kv_explode_arc_entity(scrn_glb* context, entity* record) {
  const auto* arc = recordOf<arc_ent>(record, ENTITY_ARC);
  if (!context || !arc) return nullptr;
  // A chord count of 0 still gives the arc one chord.
  const int32_t chords = std::max(context->curve_segments, 1);
  // One more point than chords, since the arc is open: 8 chords need 9 points.
  std::vector<pnt_3d> points(static_cast<size_t>(chords) + 1);
  kv_arcpnts_3dA(arc->centre.x, arc->centre.y, arc->centre.z, arc->radius,
                 arc->start_angle * vorn::kRadiansPerDegree,
                 arc->end_angle * vorn::kRadiansPerDegree, chords, points.data());
  Band band(std::move(points), record->thickness);
  return explodeBand(context, *record, band, false, !kv_entity_in_wcs(record), true);
}

list_hdr* kv_explode_circle_entity(scrn_glb* context, entity* record) {
  const auto* circle = recordOf<circle_ent>(record, ENTITY_CIRCLE);
  if (!context || !circle) return nullptr;
  list_hdr list{};
  int32_t count = 0;
  kv_circlepnts_3d(circle->centre.x, circle->centre.y, circle->centre.z, circle->radius,
                   context->curve_segments, &count, &list);
  // takePoints empties the kernel's list, so the local header can simply go out of scope.
  Band band(takePoints(list), record->thickness);
  const pnt_3d& extrusion = record->coordsys;
  const bool tilted =
      std::fabs(extrusion.x) > KV_TOLERANCE || std::fabs(extrusion.y) > KV_TOLERANCE;
  return explodeBand(context, *record, band, true, tilted, true);
}

list_hdr* kv_explode_ellipse_entity(scrn_glb* context, entity* record) {
  const auto* ellipse = recordOf<ellipse_ent>(record, ENTITY_ELLIPSE);
  if (!context || !ellipse) return nullptr;
  const pnt_3d& c = ellipse->centre;
  const pnt_2d centre{c.x, c.y};
  const pnt_2d axis_end{c.x + ellipse->major_axis.x, c.y + ellipse->major_axis.y};
  const double angle = kv_arcangle(2, &centre, &axis_end);
  const double a = std::hypot(ellipse->major_axis.x, ellipse->major_axis.y, ellipse->major_axis.z);
  const double b = a * ellipse->ratio;
  // The kernel gets an unturned ellipse as a box, and the turn follows below. Major axis (3, 4, 0)
  // with ratio 0.5 gives a = 5 and b = 2.5, so the corners lie 5 and 2.5 either side of the
  // centre.
  const pnt_3d corner1{c.x - a, c.y - b, c.z}, corner2{c.x + a, c.y + b, c.z};
  int32_t chords = std::max(context->curve_segments, 1);
  int32_t count = 0;
  list_hdr list{};
  // Only parameters from 0 to 2 pi count as a full ellipse; other ranges go to the arc routine.
  const bool full = std::fabs(ellipse->start_param) <= KV_TOLERANCE &&
                    vorn::kEngineTolerance.eq(ellipse->end_param, vorn::kTwoPi);
  if (full)
    kv_ellipsepnts_3d(&corner1, &corner2, &chords, &count, &list);
  else
    kv_elliptic_arc_3d(&corner1, &corner2, &chords, ellipse->start_param, ellipse->end_param,
                       &list);
  std::vector<pnt_3d> points = takePoints(list);
  if (angle > KV_TOLERANCE) {
    const double cosine = std::cos(angle), sine = std::sin(angle);
    for (pnt_3d& p : points) {
      const double dx = p.x - c.x, dy = p.y - c.y;
      // dx and dy are taken first because p is overwritten. Turned by 90 degrees about (1, 1), the
      // point (3, 1) has dx = 2 and dy = 0 and goes to (1, 3).
      p = {c.x + dx * cosine - dy * sine, c.y + dx * sine + dy * cosine, p.z};
    }
  }
  Band band(std::move(points), record->thickness);
  const pnt_3d& extrusion = record->coordsys;
  const bool tilted = std::fabs(extrusion.x) > KV_TOLERANCE ||
                      std::fabs(extrusion.y) > KV_TOLERANCE || extrusion.z < -KV_TOLERANCE;
  return explodeBand(context, *record, band, false, tilted, false);
}

}  // extern "C"
