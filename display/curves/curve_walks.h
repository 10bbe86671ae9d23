#pragma once
// What the arc, circle and ellipse routines share: the fill an entity asks
// for, the walk of arcs over every viewport slot, dashed arcs, and a curve
// drawn as one polyline with its raised copy.

#include "display/curves/curve_pattern.h"
#include "display/curves/extrusion_frame.h"
#include "display/render/renderer_frame.h"
#include "display/transforms/view_rules.h"

namespace kvview {

// The fill style when FILLMODE is 1 and the entity being drawn asks for a
// fill; 0 otherwise.
int32_t entityFillStyle(const scrn_glb* context);

// Arcs visit the viewport slots in order rather than the on-screen places,
// with the same only-viewport, space and status tests, and all of them;
// recording ends after the first.
template <typename Draw>
void walkViewportSlots(scrn_glb* context, Draw&& draw) {
  for (int32_t slot = 0; slot < context->viewport_count && slot < KV_VPORT_SLOTS; ++slot) {
    vport_tbl* viewport = viewportAt(context, slot);
    if (!viewport || !shownNow(context, viewport)) continue;
    if (context->selected_viewport >= 0 && slot != context->selected_viewport) continue;
    kv_set_current_viewport(context, slot);
    draw(*viewport);
    context->recording = 0;
  }
}

// The dash pattern walked along the arc from its start angle in every
// viewport slot, each dash a short arc of 4 chords a whole circle, of the
// entity's extrusion and thickness; the whole arc is booked in the first.
void drawArcPattern(scrn_glb* context, const entity& record, const arc_ent& arc,
                    const CurvePattern& pattern);

// The outline as one polyline (closed when asked) and its raised copy with
// the risers between them; the fill only without a raised copy.
void drawOutline(scrn_glb* context, vport_tbl& viewport, const ExtrudedOutline& outline,
                 bool closed, int32_t fill_style);

// The entity renderers: the patterned routine while a line type is current
// (when there is one), else the solid routine with a copy of the record and
// the entity's extrusion and thickness.
template <typename Record>
int32_t renderCurve(scrn_glb* context, entity* record, const FrameRules& rules,
                    void (*patterned)(scrn_glb*, entity*),
                    void (*solid)(scrn_glb*, const Record*, const pnt_3d*, double)) {
  return renderInFrame<Record>(context, record, rules, [&](const Record& curve) {
    if (patterned && context->current_line_style_slot != 0) {
      patterned(context, record);
      return;
    }
    const Record copy = curve;
    solid(context, &copy, &record->coordsys, record->thickness);
  });
}

}  // namespace kvview
