// What the display library does not draw yet: entities are recorded instead of
// drawn, and a fill is an insert of a block named "kvFILL" added to the drawing.

#include "app/model/tests/draw_loop_double.h"

#include <cstring>

#include "database/kvdata.h"
#include "database/kvscreen.h"

DrawLoopRecord& DrawLoop() {
  static DrawLoopRecord record;
  return record;
}

extern "C" int32_t kv_draw_entity(scrn_glb*, entity* record) {
  DrawLoop().drawn.push_back(record);
  return 0;
}

extern "C" int32_t kv_draw_polyline_entity(scrn_glb*, entity* record) {
  DrawLoop().drawn.push_back(record);
  return 0;
}

extern "C" int32_t kv_draw_block_entity(scrn_glb*, entity* record) {
  DrawLoop().drawn.push_back(record);
  return 0;
}

extern "C" int32_t kv_draw_grid(scrn_glb*) { return 0; }

extern "C" entity* kv_fill_entity(scrn_glb* context, entity* outline) {
  if (!context || !outline || !context->drawing) return nullptr;
  DrawLoop().fillStyle = context->fill_style;
  DrawLoop().fillColor = context->fill_color;
  entity* insert = kv_create_default_entity(context->drawing);
  insert_ent* geometry = kv_create_insert_ent();
  std::strcpy(geometry->name, "kvFILL1");
  kv_set_entity_geometry(insert, ENTITY_INSERT, geometry);
  kv_update_entity_list(context->drawing, 0, insert);
  return insert;
}
