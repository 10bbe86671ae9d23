/*
 * Decides whether an entity is drawn and brackets its drawing with saved context state.
 * EntityFrame leaves most of that state to its RendererFrame member and keeps three context fields
 * itself. useEntityCoordinates overwrites entity_cs, one of the three, so it belongs inside a
 * frame's lifetime, whose end puts the old system back.
 */
#include "display/text/entity_frame.h"

#include "display/curves/extrusion_frame.h"

#include "database/kvconvert.h"
#include "database/kvdata.h"
#include "kernel/kvmath.h"

#include <cmath>

namespace kvview {

bool hiddenNow(const scrn_glb* context, const entity* record) {
  const data_area* drawing = context->drawing;
  const bool tiles = drawing && drawing->header && drawing->header->tilemode == 1;
  return (tiles && record->space == 1) || record->visible != 0;
}

namespace {
constexpr FrameRules kRules{2, 3, true, true, true, false};
constexpr FrameRules kLayerOnly{2, 3, true, true, true, true};
}  // namespace

bool layerThawed(const scrn_glb* context, const entity* record, int32_t layer_slot) {
  return drawnNow(context, record, kLayerOnly, layer_slot);
}

EntityFrame::EntityFrame(scrn_glb* context, entity* record)
    : EntityFrame(context, record, layerSlotOf(context, record)) {}

EntityFrame::EntityFrame(scrn_glb* context, entity* record, int32_t layer_slot)
    : frame_(context, record, kRules, layer_slot),
      c_(context),
      glyph_matrix_on_(context->glyph_matrix_on),
      recording_(context->recording),
      entity_cs_(context->entity_cs) {
  c_->glyph_matrix_on = 0;
}

// The body runs before frame_ is destroyed, so these three fields return first and RendererFrame
// undoes its part last.
EntityFrame::~EntityFrame() {
  c_->glyph_matrix_on = glyph_matrix_on_;
  c_->recording = recording_;
  c_->entity_cs = entity_cs_;
}

void useEntityCoordinates(scrn_glb* context, const entity* record) {
  if (vorn::alongWorldZ(record->coordsys)) return;
  const pnt_3d origin{0.0, 0.0, 0.0};
  kv_def_entity_coordsys(&origin, &record->coordsys, &context->entity_cs);
}

}  // namespace kvview
