#pragma once
// What the primitives and the renderers that draw by themselves share: the
// walk over the on-screen viewports and the way a point reaches a viewport.

#include "database/kvscreen.h"
#include "display/transforms/view_rules.h"

namespace kvview {

enum class WalkEnd { atOnlyViewport, afterAll };

// The viewport at the on-screen place when drawing goes there now: the place
// names an occupied slot that passes the only-viewport restriction, belongs
// to the current space and is on. Null otherwise.
vport_tbl* walkedViewport(const scrn_glb* context, int32_t place);

// Makes each walked viewport current in turn and calls draw(place, viewport);
// recording and first_vport are cleared after each. With atOnlyViewport the
// walk ends after the restricted viewport. The number of places looked at.
template <typename Draw>
int32_t walkViewports(scrn_glb* context, WalkEnd end, Draw&& draw) {
  for (int32_t place = 0; place < KV_SCREEN_VIEWPORTS; ++place) {
    vport_tbl* viewport = walkedViewport(context, place);
    if (!viewport) continue;
    kv_set_current_viewport(context, context->onscreen_vport[place]);
    draw(place, *viewport);
    context->recording = 0;
    context->first_vport = 0;
    if (end == WalkEnd::atOnlyViewport && context->selected_viewport >= 0) return place + 1;
  }
  return KV_SCREEN_VIEWPORTS;
}

// viewPoint without booking.
pnt_3d unbookedViewPoint(scrn_glb* context, vport_tbl& viewport, const pnt_3d& point);
// View point times the viewport's scale plus its offset. Inline, as both ends of every
// chord and every point of a chain come here.
inline pnt_2d viewportPoint(const vport_tbl& viewport, double x, double y) {
  return {x * viewport.scale + viewport.offset_x, y * viewport.scale + viewport.offset_y};
}
// The on-screen place of the current viewport, or -1. Inline, as every recorded stroke
// asks it.
inline int32_t currentPlace(const scrn_glb* context) {
  for (int32_t place = 0; place < KV_SCREEN_VIEWPORTS; ++place)
    if (context->onscreen_vport[place] == context->current_viewport) return place;
  return -1;
}

}  // namespace kvview
