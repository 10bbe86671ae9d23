#pragma once
// The walk over the on-screen places 0 to 3: each shown viewport in the
// current space (only the selected one when one is) is made current and
// drawn; recording and first_vport are lowered after each.

#include "database/kvscreen.h"
#include "display/transforms/view_rules.h"

namespace kvview {

template <class Draw>
void walkViewports(scrn_glb* context, Draw draw) {
  for (int32_t place = 0; place < KV_SCREEN_VIEWPORTS; ++place) {
    const int32_t slot = context->onscreen_vport[place];
    vport_tbl* viewport = viewportAt(context, slot);
    const int32_t only = context->selected_viewport;
    if (!viewport || (only >= 0 && slot != only) || !shownNow(context, viewport)) continue;
    kv_set_current_viewport(context, slot);
    draw(viewport);
    context->recording = 0;
    context->first_vport = 0;
    if (only >= 0) break;
  }
}

}  // namespace kvview
