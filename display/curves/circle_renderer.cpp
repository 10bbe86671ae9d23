// Circles: a ring of chords whose number follows each viewport's circle zoom,
// filled when the entity asks for it, or the dash pattern walked from angle 0.

#include "display/kvcurve.h"

#include "kernel/support/angles.h"
#include "support/guarded.h"
#include "display/curves/conic_points.h"
#include "display/curves/curve_walks.h"
#include "display/curves/recent_outlines.h"
#include "display/render/viewport_walk.h"

#include "database/kvdata.h"

namespace {

using namespace kvview;

constexpr FrameRules kCircle{2, 2, true, true, true, false};

// Neither the dashes of a circle nor a circle too short for its pattern are
// filled; FILLMODE is put back however the walk ends.
class FillModeOff {
 public:
  explicit FillModeOff(data_area* drawing)
      : drawing_(drawing), saved_(kv_set_sys_fillmode(drawing, 0)) {}
  ~FillModeOff() { kv_set_sys_fillmode(drawing_, saved_); }
  FillModeOff(const FillModeOff&) = delete;
  FillModeOff& operator=(const FillModeOff&) = delete;

 private:
  data_area* drawing_;
  int32_t saved_;
};

thread_local RecentOutlines<9> recent_circles;

}  // namespace

extern "C" {

int32_t kv_draw_circle_entity(scrn_glb* context, entity* record) {
  return renderCurve<circle_ent>(context, record, kCircle, kv_draw_circle_pat,
                                 kv_draw_circle_solid);
}

void kv_draw_circle_solid(scrn_glb* context, const circle_ent* circle, const pnt_3d* extrusion,
                          double thickness) {
  if (!context || !circle || !extrusion) return;
  vorn::guarded([&] {
    const int32_t fill_style = entityFillStyle(context);
    static const ExtrudedOutline kNone;
    const ExtrudedOutline* outline = &kNone;
    int32_t chords = 0;
    context->recording = 1;
    context->first_vport = 1;
    walkViewports(context, WalkEnd::atOnlyViewport, [&](int32_t, vport_tbl& viewport) {
      // The points are looked up again only where the zoom asks for other chords.
      const int32_t wanted = circleChordCount(viewport, context->curve_segments);
      if (wanted != chords) {
        chords = wanted;
        const pnt_3d& c = circle->centre;
        const pnt_3d& e = *extrusion;
        outline = &recent_circles.outline(
            {c.x, c.y, c.z, circle->radius, e.x, e.y, e.z, thickness, static_cast<double>(chords)},
            [&](ExtrudedOutline& made) {
              circlePoints(*circle, chords, made.base);
              extrudeInPlace(made, e, thickness);
            });
      }
      drawOutline(context, viewport, *outline, true, fill_style);
    });
  });
}

void kv_draw_circle_pat(scrn_glb* context, entity* record) {
  const auto* circle =
      context && record ? static_cast<const circle_ent*>(kv_get_entity_data(record)) : nullptr;
  if (!circle) return;
  const FillModeOff unfilled(context->drawing);
  vorn::guarded([&] {
    const auto pattern =
        curvePattern(*context, vorn::kTwoPi * circle->radius, circle->radius, record->lscale);
    if (!pattern) {
      kv_draw_circle_solid(context, circle, &record->coordsys, record->thickness);
      return;
    }
    drawArcPattern(context, *record, {circle->centre, circle->radius, 0.0, 360.0}, *pattern);
  });
}

}  // extern "C"
