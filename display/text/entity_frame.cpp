#include "display/text/entity_frame.h"

#include "database/kvconvert.h"
#include "database/kvdata.h"
#include "display/kvattrib.h"
#include "display/kvpick.h"

#include <cmath>

namespace kvview {

bool hiddenNow(const scrn_glb* context, const entity* record) {
  const data_area* drawing = context->drawing;
  const bool tiles = drawing && drawing->header && drawing->header->tilemode == 1;
  return (tiles && record->space == 1) || record->visible != 0;
}

EntityFrame::EntityFrame(scrn_glb* context, entity* record)
    : c_(context),
      color_(context->color),
      ltype_(context->current_line_style_slot),
      layer_(context->current_layer_slot),
      vport_(context->current_viewport),
      temp_color_(context->temp_color),
      glyph_matrix_on_(context->glyph_matrix_on),
      recording_(context->recording),
      cur_entity_(context->cur_entity),
      entity_cs_(context->entity_cs) {
  c_->glyph_matrix_on = 0;
  c_->pen_width = record->penwidth;
  kv_set_current_layer(c_, record->layer);
  if (const layer_tbl* layer = kv_get_layer(c_, 1, record->layer); layer && kv_layer_locked(layer))
    c_->temp_color = 9007;
  kv_set_current_color(c_, record->color);
  kv_set_current_linestyle(c_, record->line_style);
  c_->cur_entity = record;
  kv_clear_pick_blk(c_, 9000, record);
}

EntityFrame::~EntityFrame() {
  c_->current_line_style_slot = ltype_;
  c_->current_layer_slot = layer_;
  c_->current_viewport = vport_;
  c_->temp_color = temp_color_;
  kv_set_current_color(c_, color_);
  c_->glyph_matrix_on = glyph_matrix_on_;
  c_->recording = recording_;
  c_->cur_entity = cur_entity_;
  c_->entity_cs = entity_cs_;
}

void useEntityCoordinates(scrn_glb* context, const entity* record) {
  const pnt_3d& z = record->coordsys;
  if (std::fabs(z.x) <= 1e-7 && std::fabs(z.y) <= 1e-7 && z.z > 1e-7) return;
  const pnt_3d origin{0.0, 0.0, 0.0};
  kv_def_entity_coordsys(&origin, &z, &context->entity_cs);
}

}  // namespace kvview
