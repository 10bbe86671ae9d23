#pragma once
// The display library's functions that the model calls, resolved when the program
// links the display library.

#include <cstdint>

#include "platform/win/types.h"

extern "C" {

struct scrn_glb;
struct entity;

// 0 found; 1 no context or no on-screen viewport holds the device point.
int32_t kv_get_world_pnt(scrn_glb* context, int32_t x, int32_t y, double* world_x, double* world_y);
// 1 when the point lies inside the current viewport's rectangle, else 0.
int32_t kv_get_device_pnt_nc(scrn_glb* context, double x, double y, double z, int32_t* device_x,
                             int32_t* device_y);

// The paint bracket around every drawing pass; the device context is the context's.
void kv_begin_draw(scrn_glb* context);
void kv_end_draw(scrn_glb* context);
scrn_glb* kv_set_window_DC(scrn_glb* context, HDC dc);

// 0 drawn or skipped; 2 (3 for the polyline) without an entity, context or device.
int32_t kv_draw_entity(scrn_glb* context, entity* record);
int32_t kv_draw_polyline_entity(scrn_glb* context, entity* record);
// Leaves the insert's box in the entity.
int32_t kv_draw_block_entity(scrn_glb* context, entity* record);
int32_t kv_draw_grid(scrn_glb* context);
// The previous temporary colour.
int32_t kv_set_temp_color(scrn_glb* context, int32_t color);

// The insert of a new block of hatch lines filling the entity with the context's fill
// style and colour, added to the drawing; null when nothing was generated.
entity* kv_fill_entity(scrn_glb* context, entity* record);

// The layer's slot, or a negative code.
int32_t kv_assign_layer(scrn_glb* context, const char* name);
int32_t kv_set_layer_on(scrn_glb* context, const char* name);
}
