// Arcs: chords from the start to the end angle, or the dash pattern walked
// from the start angle.

#include "display/kvcurve.h"

#include "display/curves/allocation_guard.h"
#include "display/curves/conic_points.h"
#include "display/curves/curve_dashes.h"
#include "display/curves/curve_walks.h"
#include "display/curves/point_chains.h"
#include "display/curves/recent_outlines.h"

#include "kernel/kvcircle.h"

#include <cmath>

namespace {

using namespace kvview;

constexpr FrameRules kArc{2, 3, true, true, true, false};

// A viewport that looks along the extrusion sees the raised copy on top of
// the base.
bool looksAlong(const vport_tbl& viewport, const pnt_3d& extrusion) {
  const auto same = [](double a, double b) { return std::fabs(a - b) <= (std::fabs(b) + 1.0) * 1e-7; };
  const pnt_3d& view = viewport.view_direction;
  return same(view.x, extrusion.x) && same(view.y, extrusion.y) && same(view.z, extrusion.z);
}

double arcLength(const arc_ent& arc) {
  const arc_2d flat{arc.centre.x, arc.centre.y, arc.radius, 0, arc.start_angle * kRadiansPerDegree,
                    arc.end_angle * kRadiansPerDegree};
  return kv_arclength(&flat);
}

thread_local RecentOutlines<11> recent_arcs;

}  // namespace

extern "C" {

int32_t kv_draw_arc_entity(scrn_glb* context, entity* record) {
  return renderCurve<arc_ent>(context, record, kArc, kv_draw_arc_pat, kv_draw_arc_solid);
}

void kv_draw_arc_solid(scrn_glb* context, const arc_ent* arc, const pnt_3d* extrusion,
                       double thickness) {
  if (!context || !arc || !extrusion) return;
  unlessMemoryFails([&] {
    const pnt_3d& c = arc->centre;
    const pnt_3d& e = *extrusion;
    const ExtrudedOutline& outline = recent_arcs.outline(
        {c.x, c.y, c.z, arc->radius, arc->start_angle, arc->end_angle, e.x, e.y, e.z, thickness,
         static_cast<double>(context->curve_segments)},
        [&] { return extrudeToWorld(arcPoints(*arc, context->curve_segments), e, thickness); });
    context->recording = 1;
    walkViewportSlots(context, [&](vport_tbl& viewport) {
      drawChords(context, viewport, outline.base);
      if (outline.raised.empty()) return;
      if (context->measuring != 1 && looksAlong(viewport, *extrusion)) return;
      drawChords(context, viewport, outline.raised);
      drawRisers(context, viewport, outline);
    });
    kv_set_current_viewport(context, 0);
  });
}

// An arc shorter than its pattern is drawn solid at the usual chord count: at
// 2 chords per circle an arc under 180 degrees would become a straight line.
void kv_draw_arc_pat(scrn_glb* context, entity* record) {
  const auto* arc = context && record ? static_cast<const arc_ent*>(kv_get_entity_data(record))
                                      : nullptr;
  if (!arc) return;
  unlessMemoryFails([&] {
    const auto pattern = curvePattern(*context, arcLength(*arc), arc->radius, record->lscale);
    if (!pattern) {
      kv_draw_arc_solid(context, arc, &record->coordsys, record->thickness);
      return;
    }
    walkCurveDashes(context, *pattern, arc->start_angle, 1.0, [&](double from, double to) {
      const arc_ent dash{arc->centre, arc->radius, from, to};
      kv_draw_arc_solid(context, &dash, &record->coordsys, record->thickness);
    });
  });
}

}  // extern "C"
