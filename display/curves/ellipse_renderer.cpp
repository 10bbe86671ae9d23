// Ellipses: computed with the major axis along x, turned into place, and
// drawn as one polyline, closed when whole.

#include "display/kvcurve.h"

#include "kernel/support/angles.h"
#include "support/guarded.h"
#include "display/curves/conic_points.h"
#include "display/curves/curve_dashes.h"
#include "display/curves/curve_walks.h"
#include "display/curves/point_chains.h"
#include "display/render/viewport_walk.h"

#include "kernel/kvanalytic.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using namespace kvview;

constexpr FrameRules kEllipse{2, 2, true, true, true, false};
// Each dash is an elliptic arc of this many chords.
constexpr int32_t kDashChords = 4;

}  // namespace

extern "C" {

// Passes nullptr where a patterned routine would go, so a dashed ellipse comes out solid here. A
// host that wants dashes calls kv_draw_ellipse_pat itself, having first made the entity, its
// colour and its line style current.
int32_t kv_draw_ellipse_entity(scrn_glb* context, entity* record) {
  return renderCurve<ellipse_ent>(context, record, kEllipse, nullptr, kv_draw_ellipse_solid);
}

void kv_draw_ellipse_solid(scrn_glb* context, const ellipse_ent* ellipse, const pnt_3d* extrusion,
                           double thickness) {
  if (!context || !ellipse || !extrusion) return;
  vorn::guarded([&] {
    const int32_t fill_style = entityFillStyle(context);
    // The points are made in the ellipse's own plane and mapped to world once, before the walk, so
    // each viewport draws the same outline. A zero axis or zero ratio leaves no points and nothing
    // is drawn.
    std::vector<pnt_3d> points =
        ellipsePoints(ellipseInPlane(*ellipse, *extrusion), context->curve_segments);
    if (points.empty()) return;
    const ExtrudedOutline outline = extrudeToWorld(std::move(points), *extrusion, thickness);
    // Only a whole ellipse is closed back to its first point; half of one at 64 segments stays an
    // open chain of 65 points.
    const bool whole = wholeEllipse(*ellipse);
    context->recording = 1;
    context->first_vport = 1;
    walkViewports(context, WalkEnd::atOnlyViewport, [&](int32_t, vport_tbl& viewport) {
      drawOutline(context, viewport, outline, whole, fill_style);
    });
  });
}

// The walk takes the ellipse's length as that of a circle of the mean
// quadratic radius and its angles at the major radius. Each dash is an
// elliptic arc of 4 chords.
void kv_draw_ellipse_pat(scrn_glb* context, entity* record) {
  const auto* ellipse =
      context && record ? static_cast<const ellipse_ent*>(kv_get_entity_data(record)) : nullptr;
  if (!ellipse || degenerateEllipse(*ellipse)) return;
  vorn::guarded([&] {
    const pnt_3d origin{0.0, 0.0, 0.0};
    const double major = kv_distancespace(&origin, &ellipse->major_axis);
    const double minor = major * ellipse->ratio;
    // With major 3 and ratio 0.5, minor is 1.5 and the length is pi * sqrt(22.5), about 14.9.
    // Equal axes give exactly 2 * pi * major.
    const double length = vorn::kPi * std::sqrt(2.0 * (major * major + minor * minor));
    const auto pattern = curvePattern(*context, length, major, record->lscale);
    // Without a usable pattern the ellipse is drawn solid. The record's own ellipse is passed, not
    // a flattened one, because the solid routine flattens it itself.
    if (!pattern) {
      kv_draw_ellipse_solid(context, ellipse, &record->coordsys, record->thickness);
      return;
    }
    const pnt_3d& extrusion = record->coordsys;
    const ellipse_ent flat = ellipseInPlane(*ellipse, extrusion);
    // The pattern's degrees run a little long; no piece goes round more than once.
    const auto outline = [&](double from, double to, int32_t chords) {
      // From 0.1 to 6.5 radians is cut to end at about 6.383, one turn after its start.
      const ellipse_ent part{flat.centre, flat.major_axis, flat.ratio, from,
                             std::min(to, from + vorn::kTwoPi)};
      return extrudeToWorld(ellipsePoints(part, chords), extrusion, record->thickness);
    };
    const ExtrudedOutline whole = outline(0.0, vorn::kTwoPi, context->curve_segments);
    const pnt_3d& axis = flat.major_axis;
    // The sign is dropped so that the minor axis below lies a quarter turn counterclockwise from
    // the major one: axis (0, 2) with ratio 0.5 gives (-1, 0).
    const double ratio = std::fabs(flat.ratio);
    const Conic conic{
        flat.centre, axis, {-axis.y * ratio, axis.x * ratio, 0.0}, extrusion, record->thickness};
    // The pattern is measured in degrees but outline() takes radians, hence the factor: 90 becomes
    // about 1.571.
    const DashWalk walk{0.0, vorn::kRadiansPerDegree, 1.0};
    context->recording = 1;
    context->first_vport = 1;
    walkViewports(context, WalkEnd::atOnlyViewport, [&](int32_t, vport_tbl& viewport) {
      // The whole ellipse is booked while recording is still 1, then recording is switched off.
      // The walk yields just the dashes in view, so booking those instead would make the extents
      // depend on the zoom.
      if (context->recording == 1) bookOutline(context, viewport, whole);
      context->recording = 0;
      walkVisibleDashes(
          context, viewport, conic, pattern.value(), walk,
          [&](double from, double to) {
            drawOutline(context, viewport, outline(from, to, kDashChords), false, 0);
          },
          [&](double from, double to) {
            // An unbroken stretch gets the full chord count and closes only if it spans a whole
            // turn, judged on the ends before outline() cuts them.
            drawOutline(context, viewport, outline(from, to, context->curve_segments),
                        to - from >= vorn::kTwoPi, 0);
          });
    });
  });
}

void kv_get_ellipse_rect(const ellipse_ent* ellipse, pnt_3d* corner1, pnt_3d* corner2,
                         pnt_3d* corner3, pnt_3d* corner4) {
  if (!ellipse || !corner1 || !corner2 || !corner3 || !corner4) return;
  // With centre (1, 1), major axis (0, 2) and ratio 0.5 the corners run (2, -1), (2, 3), (0, 3),
  // (0, -1), each at the centre's z.
  const std::array<pnt_3d, 4> corners = ellipseCorners(*ellipse);
  *corner1 = corners[0];
  *corner2 = corners[1];
  *corner3 = corners[2];
  *corner4 = corners[3];
}

}  // extern "C"
