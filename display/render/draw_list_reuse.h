#pragma once
// Drawing an entity again over what it recorded last time.

#include "database/kvscreen.h"

#include <array>

namespace kvview {

// While one lives, the entity's draw lists of the on-screen places in use are empty, as
// kv_clear_drawing_list leaves them, but the items they held wait to be written again:
// an entity drawn again records mostly what it recorded before, and an item recorded of
// the kind (and, for a polyline, the count of points) of the next waiting one takes that
// one's blocks instead of new ones. A waiting item of another kind is freed at once, so
// that the items still waiting keep their order; what is left waiting is freed at the end.
class DrawListReuse {
 public:
  DrawListReuse(const scrn_glb* context, entity* record);
  ~DrawListReuse();
  DrawListReuse(const DrawListReuse&) = delete;
  DrawListReuse& operator=(const DrawListReuse&) = delete;

  // The reuse under way for the owner of recorded items, or null.
  static DrawListReuse* of(const entity* owner);
  // The next waiting item of the place, unlinked, when it is of the datatype and holds
  // `count` points (a polyline's); null when none waits or the next is another kind.
  list_item* take(int32_t place, int32_t datatype, int32_t count);

 private:
  entity* record_;
  DrawListReuse* outer_;
  std::array<list_hdr, KV_SCREEN_VIEWPORTS> waiting_{};
};

}  // namespace kvview
