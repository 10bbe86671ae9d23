// Arc geometry of the arc tools, the common arc builder and the arc band.

#include "display/constructions/arc_geometry.h"

#include "display/constructions/construction_steps.h"

#include "database/kventtypes.h"
#include "kernel/kvangle.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvcircle.h"

#include "platform/gdi/drawing.h"
#include "kernel/support/angles.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kvview::construct {

namespace {

// Computes the arc a tool's three points define, builds it as an entity and shows it as a band
// that is drawn and erased by inversion. arcOfTool picks the kernel construction, and buildArc and
// showArc both take its optional result and refuse an empty one or a radius within KV_TOLERANCE.
// The arcs hold their angles in radians, which buildArc turns into degrees for the entity. The
// header is read here without a null test, so drawingOf must have succeeded first.
const header& headerOf(const scrn_glb* context) { return *context->drawing->header; }

std::optional<arc_2d> threePointArc(const pnt_2d& p1, const pnt_2d& p2, const pnt_2d& p3) {
  arc_2d arc{};
  if (kv_arc_3pnts(&p1, &p2, &p3, &arc) != 0) return std::nullopt;
  return arc;
}

// The included angle is the act angle, or the one from the start to the third
// point about the centre.
arc_2d includedAngleArc(const scrn_glb* context, const pnt_2d& start, const pnt_2d& centre,
                        const pnt_2d& third) {
  double angle = headerOf(context).actangle;
  // An act angle of zero counts as not set. A negative one is kept: -90 reaches the kernel as
  // about -1.571 radians.
  if (std::fabs(angle) <= KV_TOLERANCE)
    angle = kv_angle_diff(kv_arcangle(1, &centre, &start), kv_arcangle(1, &centre, &third));
  arc_2d arc{};
  kv_arc_sca(&start, &centre, angle / vorn::kDegreesPerRadian, &arc);
  return arc;
}

arc_2d radiusArc(const scrn_glb* context, const pnt_2d& start, const pnt_2d& end,
                 const pnt_2d& third) {
  double radius = headerOf(context).actradius;
  // A negative act radius counts as not set too, and the distance from the end to the third point
  // takes its place.
  if (radius <= KV_TOLERANCE) radius = kv_distance(&end, &third);
  arc_2d arc{};
  kv_arc_ser(&start, &end, radius, &arc);
  return arc;
}

}  // namespace

// Centre and radius come from the start and the centre alone; the third point can only exchange
// the two angles.
std::optional<arc_2d> chordLengthArc(scrn_glb* context, const pnt_2d& start, const pnt_2d& centre,
                                     const pnt_2d& third) {
  if (!drawingOf(context)) return std::nullopt;
  arc_2d arc{};
  kv_arc_scl(&start, &centre, headerOf(context).actlength, &arc);
  pnt_2d first{}, second{};
  kv_arc_end_pnts(&arc, &first, &second);
  double matrix[9];
  kv_getidmatrix2d(matrix);
  // Turning the third point by minus the chord's angle lays the chord level, so comparing y tells
  // the side. With a chord from (0, 0) to (0, 10), the point (5, 5) turns to (5, -5), which lies
  // below, and the angles are exchanged.
  kv_rotationmatrix2d(-kv_arcangle(1, &first, &second), &first, matrix);
  pnt_2d turned{};
  kv_transformpnt2d(matrix, &third, &turned);
  // A third point right of the chord asks for the other arc over it.
  if (first.y - turned.y > vorn::kEngineTolerance.allowance(first.y))
    std::swap(arc.start_angle, arc.end_angle);
  return arc;
}

std::optional<arc_2d> arcOfTool(scrn_glb* context, int32_t tool, const pnt_2d points[3]) {
  if (!drawingOf(context)) return std::nullopt;
  const pnt_2d &p0 = points[0], &p1 = points[1], &p2 = points[2];
  switch (tool) {
    case KV_TOOL_ARC_3P: return threePointArc(p0, p1, p2);
    case KV_TOOL_ARC_SCA: return includedAngleArc(context, p0, p1, p2);
    case KV_TOOL_ARC_SCE: {
      arc_2d arc{};
      kv_arc_sce(&p0, &p1, &p2, &arc);
      return arc;
    }
    case KV_TOOL_ARC_SCL: return chordLengthArc(context, p0, p1, p2);
    case KV_TOOL_ARC_SER: return radiusArc(context, p0, p1, p2);
    default: return std::nullopt;
  }
}

// An arc without radius is no arc: the kernel gives one for coinciding points.
entity* buildArc(scrn_glb* context, const std::optional<arc_2d>& arc) {
  data_area* drawing = drawingOf(context);
  if (!drawing || !arc || arc->radius <= KV_TOLERANCE) return nullptr;
  // The scope has to span the kernel call, and finish gets the result even when it is null.
  PendingScope pending(*drawing);
  const pnt_3d centre{arc->cx, arc->cy, drawing->header->elevation};
  entity* built =
      kv_construct_arc(drawing, &centre, arc->radius, arc->start_angle * vorn::kDegreesPerRadian,
                       arc->end_angle * vorn::kDegreesPerRadian);
  pending.finish(built);
  kv_init_arc_ent(drawing->spare_arc);
  return built;
}

namespace {

// Inverting the same pixels twice restores them, so the band passed to erase must be exactly the
// one that was drawn.
void invertArc(scrn_glb* context, const int32_t band[8]) {
  if (!isShown(band, 8)) return;
  InvertingPen pen(context);
  if (pen.dc())
    Arc(pen.dc(), band[0], band[1], band[2], band[3], band[4], band[5], band[6], band[7]);
}

}  // namespace

void eraseArc(scrn_glb* context, device_arc_state& state) {
  invertArc(context, state.band);
  // Zeroed only after the inversion, which still needs the old values; a second erase then does
  // nothing.
  std::fill(state.band, state.band + 8, 0);
}

void showArc(scrn_glb* context, device_arc_state& state, const std::optional<arc_2d>& arc) {
  // The old arc goes first, even when there is no new one to show.
  eraseArc(context, state);
  if (!arc || arc->radius <= KV_TOLERANCE) return;
  const double z = elevationOf(context);
  pnt_2d start{}, end{};
  kv_arc_end_pnts(&*arc, &start, &end);
  // Unclipped, because the corners of the bounding box may lie outside the viewport while part of
  // the arc is inside. For centre (50, 50) and radius 10 they are (40, 60) and (60, 40), since
  // world y runs up and device y down.
  const device_pnt corners[] = {
      deviceOf(context, {arc->cx - arc->radius, arc->cy + arc->radius, z}, Clip::kUnclipped),
      deviceOf(context, {arc->cx + arc->radius, arc->cy - arc->radius, z}, Clip::kUnclipped),
      deviceOf(context, {start.x, start.y, z}, Clip::kUnclipped),
      deviceOf(context, {end.x, end.y, z}, Clip::kUnclipped)};
  for (int i = 0; i < 4; ++i) {
    state.band[2 * i] = corners[i].x;
    state.band[2 * i + 1] = corners[i].y;
  }
  invertArc(context, state.band);
}

}  // namespace kvview::construct
