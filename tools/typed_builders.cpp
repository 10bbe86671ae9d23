// Entities the draw tool builds itself from typed input, with the drawing's
// pending properties for the one construction.

#include "tools/tool_object.h"

#include "display/pending_scope.h"
#include "display/pending_text.h"

#include "database/kvdata.h"
#include "database/kventtypes.h"
#include "database/kvtext.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvlist.h"

#include <algorithm>
#include <iterator>

namespace {

// Callers read header->elevation and the spare entities straight away, so a missing context,
// drawing or header all come back as null, and they return before any typed state is cleared.
data_area* drawingOf(const scrn_glb* context) {
  return context && context->drawing && context->drawing->header ? context->drawing : nullptr;
}

}  // namespace

entity* kv_tool_object::const_line(const pnt_3d& first, const pnt_3d& second) {
  data_area* drawing = drawingOf(context_);
  if (!drawing) return nullptr;
  // Declared outside the block so that the result outlives the pending scope, which ends before
  // the typed count is cleared.
  entity* built = nullptr;
  {
    const kvview::PendingScope pending(*drawing);
    built = kv_construct_line(drawing, &first, &second);
    pending.finish(built);
    // Runs even when nothing was built, so a failed line does not leave its values in the spare
    // for the next one.
    kv_init_line_ent(drawing->spare_line);
  }
  // The typed points are used up; the next construction starts from the mouse.
  line_->typed = 0;
  return built;
}

entity* kv_tool_object::const_circle_cr(device_circle_state& state) {
  data_area* drawing = drawingOf(context_);
  if (!drawing) return nullptr;
  const int32_t flags = drawing->action_flags;
  // A typed centre keeps its own z, while a mouse centre takes x and y from the first point and z
  // from the drawing's elevation.
  const pnt_3d centre = flags & KV_TYPED_FIRST ? state.typed_points[0]
                                               : pnt_3d{state.points[0].x, state.points[0].y,
                                                        drawing->header->elevation};
  // Measured from the centre chosen above, typed or not: centre (0,0,0) and typed point (3,4,0)
  // give 5.
  const double radius = flags & KV_TYPED_SECOND ? kv_distancespace(&centre, &state.typed_points[1])
                                                : kv_get_sys_actradius(drawing);
  const kvview::PendingScope pending(*drawing);
  entity* built = kv_construct_circle(drawing, &centre, radius);
  pending.finish(built);
  kv_init_circle_ent(drawing->spare_circle);
  return built;
}

entity* kv_tool_object::const_typed_point(int32_t flags) {
  data_area* drawing = drawingOf(context_);
  if (!drawing) return nullptr;
  const pnt_ent& typed = *drawing->spare_point;
  // The mask lets only the colour and layer bits of the caller's flags reach the scope.
  const kvview::PendingScope pending(*drawing,
                                     flags & (kvview::kPendingColour | kvview::kPendingLayer));
  entity* built = kv_construct_pnt(drawing, &typed.pnt, typed.symbol);
  // typed refers to this same spare, so the reset must follow the construction that reads it.
  kv_init_pnt_ent(drawing->spare_point);
  if (built) kv_update_entity_list(drawing, 0, built);
  return built;
}

entity* kv_tool_object::const_typed_text(device_text_state& state) {
  data_area* drawing = drawingOf(context_);
  if (!drawing) return nullptr;
  text_ent& typed = *drawing->spare_text;
  entity* built = nullptr;
  {
    // All action flags except the line type bit are passed on.
    const kvview::PendingScope pending(*drawing, drawing->action_flags & ~kvview::kPendingLineType);
    // Each point falls back on its own, so a typed insertion can go with an alignment from
    // state.direction.
    const pnt_3d insertion = state.typed & KV_TYPED_FIRST ? typed.insertpnt : state.insertion;
    const pnt_3d alignment = state.typed & KV_TYPED_SECOND ? typed.alignpnt : state.direction;
    built = kvview::constructPendingText(*drawing, pending, insertion, alignment);
  }
  state.typed = 0;
  return built;
}
