// The walk over the on-screen viewports and the transforms of the primitives.

#include "display/render/viewport_walk.h"

#include "display/transforms/view_rules.h"

namespace kvview {

// Decides whether the slot at an on-screen place is drawn now, testing for an empty slot before
// shownNow needs the viewport, and computes view points while recording is off.
vport_tbl* walkedViewport(const scrn_glb* context, int32_t place) {
  const int32_t slot = context->onscreen_vport[place];
  vport_tbl* viewport = viewportAt(context, slot);
  if (!viewport) return nullptr;
  if (context->selected_viewport >= 0 && slot != context->selected_viewport) return nullptr;
  return shownNow(context, viewport) ? viewport : nullptr;
}

pnt_3d unbookedViewPoint(scrn_glb* context, vport_tbl& viewport, const pnt_3d& point) {
  const int32_t recording = context->recording;
  // viewPoint must see 0 here; the caller's value goes back before the return.
  context->recording = 0;
  const pnt_3d view = viewPoint(context, viewport, point);
  context->recording = recording;
  return view;
}

}  // namespace kvview
