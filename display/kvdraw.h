#ifndef DISPLAY_KVDRAW_H
#define DISPLAY_KVDRAW_H
/* kvview: drawing a drawing, or part of it, into a screen context: each
   entity goes to the renderer of its type. The replay functions repaint
   from what the last full draw recorded, without the geometry. */

#include "database/kvscreen.h"
#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 0 drawn; 1 without a context, drawing or entity list; 2 without a device
   context. */
int32_t kv_draw_it(scrn_glb* context);
int32_t kv_redraw_it(scrn_glb* context);
int32_t kv_draw_layer(scrn_glb* context, const char* layer_name);
/* 0 drawn or skipped; 2 without an entity, context or device context. */
int32_t kv_draw_entity(scrn_glb* context, entity* record);
/* The number of entities handed to a renderer. */
int32_t kv_draw_entity_list(scrn_glb* context, list_hdr* entities);
void kv_redraw_entity_list(scrn_glb* context, list_hdr* entities);
/* Loads a DXF file into the drawing, gives every layer and line type of the
   drawing a slot of the context, takes the drawing's FILLMODE as the
   context's fill mode, and draws it: the result of
   kv_draw_it; 1 the file does not open; 2 without a context, or no entity
   list after loading; 3 the file does not load; 4 drawn without the layers
   beyond the context's layer slots. */
int32_t kv_draw_dxf_file(scrn_glb* context, const char* file_name);
/* Measures every entity, hidden layers included, and writes the extents
   into the drawing header. */
rect_3d kv_compute_drawing_extents(scrn_glb* context);

/* One viewport slot, reset and drawn alone: the slot; 0 without a context,
   device context, window or viewport. */
int32_t kv_draw_vport(scrn_glb* context, int32_t slot);
/* Every slot flagged in the draw order, reset, cleared and drawn alone: the
   number drawn; 0 as above or when a flagged slot is empty. */
int32_t kv_draw_vport_list(scrn_glb* context);

#ifdef __cplusplus
}
#endif

#endif
