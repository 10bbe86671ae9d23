// Texts turned into the strokes of their vector font.

#include "display/kvtext.h"

#include "database/kventtypes.h"

namespace {
constexpr int32_t kStrokeType = 43;
}

extern "C" {

int32_t kv_StoreExplosion(scrn_glb* context, pnt_3d* start, pnt_3d* end, int32_t value) {
  if (!context || !start || !end) return 0;
  dwgline_ent* stroke = kv_create_dwgline_ent();
  if (!stroke) return 0;
  stroke->start = *start;
  stroke->end = *end;
  stroke->value = value;
  ll_add_list_item(&context->explode_list, LL_TAIL, stroke, kStrokeType);
  return 1;
}

list_hdr* kv_explode_text_entity(scrn_glb* context, entity* record) {
  if (!context) return nullptr;
  list_hdr* strokes = ll_create_list();
  if (!strokes) return nullptr;
  // While exploding is 1, glyph strokes go to kv_StoreExplosion, which appends them to
  // explode_list instead of drawing them.
  context->exploding = 1;
  kv_draw_text_entity(context, record);
  *strokes = context->explode_list;
  // The returned header now holds the list's nodes; emptying the context's header keeps the next
  // explosion from appending to nodes the caller has.
  ll_init_list_hdr(&context->explode_list);
  context->exploding = 0;
  return strokes;
}

}  // extern "C"
