// Arcs: chords from the start to the end angle, or the dash pattern walked
// from the start angle.

#include "display/kvcurve.h"

#include "kernel/support/angles.h"
#include "support/guarded.h"
#include "display/curves/conic_points.h"
#include "display/curves/curve_dashes.h"
#include "display/curves/curve_walks.h"
#include "display/curves/point_chains.h"
#include "display/curves/recent_outlines.h"

#include "kernel/kvcircle.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace kvview;

constexpr FrameRules kArc{2, 3, true, true, true, false};
// Each dash is an arc of this many chords a whole circle: a short dash is one chord.
constexpr int32_t kDashChords = 4;

// A viewport that looks along the extrusion sees the raised copy on top of
// the base.
bool looksAlong(const vport_tbl& viewport, const pnt_3d& extrusion) {
  const auto same = [](double a, double b) { return vorn::kEngineTolerance.eq(a, b); };
  const pnt_3d& view = viewport.view_direction;
  return same(view.x, extrusion.x) && same(view.y, extrusion.y) && same(view.z, extrusion.z);
}

double arcLength(const arc_ent& arc) {
  const arc_2d flat{arc.centre.x,
                    arc.centre.y,
                    arc.radius,
                    0,
                    arc.start_angle * vorn::kRadiansPerDegree,
                    arc.end_angle * vorn::kRadiansPerDegree};
  return kv_arclength(&flat);
}

// The chords of both copies and the risers between them, into one viewport.
void drawArcOutline(scrn_glb* context, vport_tbl& viewport, const ExtrudedOutline& outline,
                    const pnt_3d& extrusion) {
  drawChords(context, viewport, outline.base);
  if (outline.raised.empty()) return;
  if (context->measuring != 1 && looksAlong(viewport, extrusion)) return;
  drawChords(context, viewport, outline.raised);
  drawRisers(context, viewport, outline);
}

thread_local RecentOutlines<11> recent_arcs;

}  // namespace

namespace kvview {

void drawArcPattern(scrn_glb* context, const entity& record, const arc_ent& arc,
                    const CurvePattern& pattern) {
  const pnt_3d& extrusion = record.coordsys;
  // The pattern's degrees run a little long; no piece goes round more than once.
  const auto outline = [&](double from, double to, int32_t chords) {
    const arc_ent piece{arc.centre, arc.radius, from, std::min(to, from + 360.0)};
    return extrudeToWorld(arcPoints(piece, chords), extrusion, record.thickness);
  };
  const ExtrudedOutline whole = outline(arc.start_angle, arc.end_angle, context->curve_segments);
  const Conic conic{
      arc.centre, {arc.radius, 0.0, 0.0}, {0.0, arc.radius, 0.0}, extrusion, record.thickness};
  const DashWalk walk{arc.start_angle, 1.0, vorn::kRadiansPerDegree};
  context->recording = 1;
  walkViewportSlots(context, [&](vport_tbl& viewport) {
    if (context->recording == 1) bookOutline(context, viewport, whole);
    context->recording = 0;
    walkVisibleDashes(
        context, viewport, conic, pattern, walk,
        [&](double from, double to) {
          drawArcOutline(context, viewport, outline(from, to, kDashChords), extrusion);
        },
        [&](double from, double to) {
          drawArcOutline(context, viewport, outline(from, to, context->curve_segments), extrusion);
        });
  });
  kv_set_current_viewport(context, 0);
}

}  // namespace kvview

extern "C" {

int32_t kv_draw_arc_entity(scrn_glb* context, entity* record) {
  return renderCurve<arc_ent>(context, record, kArc, kv_draw_arc_pat, kv_draw_arc_solid);
}

void kv_draw_arc_solid(scrn_glb* context, const arc_ent* arc, const pnt_3d* extrusion,
                       double thickness) {
  if (!context || !arc || !extrusion) return;
  vorn::guarded([&] {
    const pnt_3d& c = arc->centre;
    const pnt_3d& e = *extrusion;
    const ExtrudedOutline& outline =
        recent_arcs.outline({c.x, c.y, c.z, arc->radius, arc->start_angle, arc->end_angle, e.x, e.y,
                             e.z, thickness, static_cast<double>(context->curve_segments)},
                            [&](ExtrudedOutline& made) {
                              keptArcPoints(*arc, context->curve_segments, made.base);
                              extrudeInPlace(made, e, thickness);
                            });
    context->recording = 1;
    walkViewportSlots(context,
                      [&](vport_tbl& viewport) { drawArcOutline(context, viewport, outline, e); });
    kv_set_current_viewport(context, 0);
  });
}

// An arc shorter than its pattern is drawn solid at the usual chord count: at
// 2 chords per circle an arc under 180 degrees would become a straight line.
void kv_draw_arc_pat(scrn_glb* context, entity* record) {
  const auto* arc =
      context && record ? static_cast<const arc_ent*>(kv_get_entity_data(record)) : nullptr;
  if (!arc) return;
  vorn::guarded([&] {
    const auto pattern = curvePattern(*context, arcLength(*arc), arc->radius, record->lscale);
    if (!pattern) {
      kv_draw_arc_solid(context, arc, &record->coordsys, record->thickness);
      return;
    }
    drawArcPattern(context, *record, *arc, *pattern);
  });
}

}  // extern "C"
