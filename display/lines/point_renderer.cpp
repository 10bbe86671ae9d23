// Points: a thick point is its vertical segment, any other its symbol.

#include "display/kvlines.h"
#include "display/kvrender.h"
#include "display/kvsymbols.h"
#include "display/render/renderer_frame.h"

#include "database/kventtypes.h"
#include "kernel/kvmath.h"

#include <cmath>

namespace {

constexpr kvview::FrameRules kPoint{3, 2, true, true, false, false};

}  // namespace

extern "C" int32_t kv_draw_pnt_entity(scrn_glb* context, entity* record) {
  return kvview::renderInFrame<pnt_ent>(context, record, kPoint, [&](const pnt_ent& point) {
    if (std::fabs(record->thickness) <= KV_TOLERANCE) {
      kv_draw_pnt_symbol(context, record);
      return;
    }
    const pnt_3d& offset = context->world_offset;
    const pnt_3d at{point.pnt.x + offset.x, point.pnt.y + offset.y, point.pnt.z + offset.z};
    // A line of equal ends is extruded into exactly the vertical segment.
    kv_draw_line_solid(context, &at, &at);
  });
}
