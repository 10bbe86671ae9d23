// The painting primitives of shading, handed to the graphics driver.

#include "display/kvshade.h"

#include "display/kvdriver.h"

extern "C" {

void kv_draw_facet_pnt(scrn_glb* context, int32_t x, int32_t y, int32_t index) {
  g_draw_facet_pnt(context, x, y, index);
}

void kv_fill_facet(scrn_glb* context, const pnt_2d* points, int32_t count, int32_t index,
                   int32_t fill_mode, int32_t fill_value) {
  g_fill_facet(context, points, count, index, fill_mode, fill_value);
}

// Filled in the colour, outlined in the current colour.
void kv_paint_polygon(const pnt_2d* points, scrn_glb* context, int32_t count, int32_t color,
                      int32_t fill_mode) {
  if (!context) return;
  const int32_t saved = context->fill_color;
  context->fill_color = color;
  g_paint_polygon(context, points, count, context->color, fill_mode);
  context->fill_color = saved;
}

}  // extern "C"
