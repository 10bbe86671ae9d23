// Fill settings, the raster operation around each entity and the chord count
// of conics.

#include "display/kvattrib.h"
#include "display/kvdriver.h"

namespace {

// Exchanges fill, raster and chord settings of a display context for new ones, handing back the
// old value so a caller can restore it. Plain fields are swapped here, while the fill style goes
// through the driver together with its colour. A null context gives 0, the same as a stored 0.
int32_t exchange(int32_t& field, int32_t value) {
  const int32_t previous = field;
  field = value;
  return previous;
}

}  // namespace

extern "C" {

int32_t kv_setfillstyle(scrn_glb* context, int32_t style, int32_t color) {
  if (!context) return 0;
  // Saved first, as the driver call may change the field.
  const int32_t previous = context->fill_style;
  g_setfillstyle(context, style, color);
  return previous;
}

int32_t kv_set_fillstyle(scrn_glb* context, int32_t style) {
  // Passes the colour already kept, so only the style is meant to change.
  return context ? kv_setfillstyle(context, style, context->fill_color) : 0;
}

int32_t kv_set_fillmode(scrn_glb* context, int32_t mode) {
  return context ? exchange(context->fill_mode, mode) : 0;
}

int32_t kv_set_fillcolor(scrn_glb* context, int32_t color) {
  return context ? exchange(context->fill_color, color) : 0;
}

int32_t kv_get_fillmode(const scrn_glb* context) { return context ? context->fill_mode : 0; }
int32_t kv_get_fillstyle(const scrn_glb* context) { return context ? context->fill_style : 0; }
int32_t kv_get_fillcolor(const scrn_glb* context) { return context ? context->fill_color : 0; }

int32_t kv_set_rop(scrn_glb* context, int32_t rop) {
  // Without a device context the override keeps its old value.
  if (!context || !context->hdc) return 0;
  return exchange(context->rop_override, rop);
}

int32_t kv_set_conic_chords(scrn_glb* context, int32_t count) {
  return context ? exchange(context->curve_segments, count) : 0;
}

}  // extern "C"
