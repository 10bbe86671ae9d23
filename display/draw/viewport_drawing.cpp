// Viewports drawn one at a time: drawing is restricted to the slot, which is
// recomputed first.

#include "display/kvdraw.h"
#include "display/kvviewport.h"

namespace {

// Redraws single viewport slots by naming the slot in selected_viewport while kv_draw_it runs.
// Both entry points need a context with a device context and a window, and return 0 without them.
bool canDrawViewports(const scrn_glb* context) { return context && context->hdc && context->hwnd; }

void drawAlone(scrn_glb* context, int32_t slot, bool cleared) {
  context->selected_viewport = slot;
  kv_reset_vport(context, slot);
  if (cleared) kv_clear_viewport(context, slot);
  kv_draw_it(context);
  // Left at the slot, the selection would go on restricting later draws.
  context->selected_viewport = -1;
}

}  // namespace

extern "C" {

int32_t kv_draw_vport(scrn_glb* context, int32_t slot) {
  if (!canDrawViewports(context) || slot < 0 || slot >= KV_VPORT_SLOTS ||
      !context->vport_slot[slot])
    return 0;
  drawAlone(context, slot, false);
  return slot;
}

int32_t kv_draw_vport_list(scrn_glb* context) {
  if (!canDrawViewports(context)) return 0;
  int32_t drawn = 0;
  for (int32_t slot = 0; slot < KV_VPORT_SLOTS; ++slot) {
    // The stored order is tested only for its sign: slots are drawn by rising slot number.
    if (context->vport_order[slot] < 0) continue;
    if (!context->vport_slot[slot]) return 0;
    drawAlone(context, slot, true);
    ++drawn;
  }
  return drawn;
}

}  // extern "C"
