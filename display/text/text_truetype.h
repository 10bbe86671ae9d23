#pragma once
// Texts whose style names a TrueType face, written through GDI.

#include "database/kventtypes.h"
#include "database/kvscreen.h"
#include "database/kvtable.h"

namespace kvview {

// 0 drawn (or not drawn, as kv_draw_text_entity says), 99 when the face
// could not be made for the last viewport; layer_slot is layerSlotOf the text.
int32_t drawTrueTypeText(scrn_glb* context, entity* record, const text_ent& text,
                         const style_tbl& style, int32_t layer_slot);

}  // namespace kvview
