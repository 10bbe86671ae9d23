// The drawing extents, measured by drawing every entity without output:
// every layer and only viewport slot 0 on, without perspective. Layers and
// viewports are as before afterwards.

#include "display/draw/entity_drawing.h"

#include "display/kvdraw.h"

#include "database/kvdata.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Holds the measuring setup for the length of a scope: the constructor saves the layer flags,
// viewports and perspective it changes, and the destructor puts them back on leaving the scope.
class MeasuringState {
 public:
  explicit MeasuringState(scrn_glb* context) : context_(context) {
    for (int32_t slot = 0; slot < KV_LAYER_SLOTS; ++slot)
      if (const layer_tbl* layer = context->layer_slot[slot]) layer_flags_[slot] = layer->flags;
    // Saved before the status calls below, which change the viewports that are on; slot -1 stands
    // for all of them.
    std::copy_n(context->onscreen_vport, KV_SCREEN_VIEWPORTS, onscreen_.begin());
    kv_set_layer_on(context, "KV_ALL");
    kv_set_vport_status(context, 0, -1);
    kv_set_vport_status(context, 1, 0);
    if (vport_tbl* first = context->vport_slot[0])
      perspective_ = std::exchange(first->perspective, 0);
    context->no_draw = 1;
  }

  ~MeasuringState() {
    for (int32_t slot = 0; slot < KV_LAYER_SLOTS; ++slot)
      if (layer_tbl* layer = context_->layer_slot[slot]) layer->flags = layer_flags_[slot];
    // All off first, so that slot 0 stays on only if it was on before; entries of -1 in the saved
    // list hold no viewport.
    kv_set_vport_status(context_, 0, -1);
    for (const int32_t slot : onscreen_)
      if (slot != -1) kv_set_vport_status(context_, 1, slot);
    if (vport_tbl* first = context_->vport_slot[0]) first->perspective = perspective_;
    context_->no_draw = 0;
  }

  MeasuringState(const MeasuringState&) = delete;
  MeasuringState& operator=(const MeasuringState&) = delete;

 private:
  scrn_glb* context_;
  std::array<int32_t, KV_LAYER_SLOTS> layer_flags_{};
  std::array<int32_t, KV_SCREEN_VIEWPORTS> onscreen_{};
  int32_t perspective_ = 0;
};

}  // namespace

// Without a context, drawing or entity list the result is the empty box, made of the KV_EMPTY
// values. Entities whose visible field is nonzero are skipped by walkEntities and do not count.
extern "C" rect_3d kv_compute_drawing_extents(scrn_glb* context) {
  const pnt_3d empty_min{KV_EMPTY_MIN, KV_EMPTY_MIN, KV_EMPTY_MIN};
  const pnt_3d empty_max{KV_EMPTY_MAX, KV_EMPTY_MAX, KV_EMPTY_MAX};
  if (!context || !context->drawing || !context->drawing->entities)
    return {empty_min.x, empty_min.y, empty_min.z, empty_max.x, empty_max.y, empty_max.z};
  context->extents_min = empty_min;
  context->extents_max = empty_max;
  {
    const MeasuringState state(context);
    context->measuring = 1;
    // The walk ends by publishing the extents through kv_set_dwg_extents, so measuring does more
    // than fill the context's own fields.
    kvview::walkEntities(context);
    context->measuring = 0;
  }
  const pnt_3d& low = context->extents_min;
  const pnt_3d& high = context->extents_max;
  return {low.x, low.y, low.z, high.x, high.y, high.z};
}
