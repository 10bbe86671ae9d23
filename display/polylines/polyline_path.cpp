// A path of world points drawn into every on-screen viewport.

#include "display/polylines/polyline_parts.h"

#include "display/kvrender.h"
#include "display/render/device_polyline.h"
#include "display/render/viewport_walk.h"
#include "display/transforms/view_rules.h"

#include "database/kvdata.h"

#include <vector>

namespace kvview {
namespace {

// A plan's outlines come by the thousand: their points go into buffers kept from one
// path to the next, which grow but are never cleared, looked up once a path.
struct PathBuffers {
  // Both vectors are resized together, so the size of views stands for both. They may be longer
  // than the current path.
  std::vector<pnt_2d> views, device;
};

// The reference is to storage of the calling thread. A later call with more points may reallocate
// it, so pointers taken from it last only until then. Old values stay in place, and callers must
// go by their own point count.
[[gnu::noinline]] PathBuffers& pathBuffers(std::size_t points) {
  thread_local PathBuffers buffers;
  if (buffers.views.size() < points) {
    buffers.views.resize(points);
    buffers.device.resize(points);
  }
  return buffers;
}

}  // namespace

// The polyline's own fill bit is required first; then either the drawing's fill mode or bit 1 of
// the entity's flag is enough. With fill_mode 0 and flag 1 the answer is still true.
bool filled(const scrn_glb& context, const entity& record, int32_t flags) {
  if (!(flags & kFilled)) return false;
  return context.fill_mode != 0 || (record.flag & 1) != 0;
}

void drawPath(scrn_glb* context, std::span<const pnt_3d> points, int32_t fill_style,
              bool outline_item) {
  // One point makes no side, and leaving here keeps the context and its recording state untouched.
  if (points.size() < 2) return;
  const auto count = static_cast<int32_t>(points.size());
  PathBuffers& buffers = pathBuffers(points.size());
  pnt_2d* views = buffers.views.data();
  pnt_2d* device = buffers.device.data();
  context->recording = 1;
  context->first_vport = 1;
  walkViewports(context, WalkEnd::atOnlyViewport, [&](int32_t, vport_tbl& viewport) {
    viewChain(context, viewport, points, {views, points.size()});
    for (std::size_t i = 0; i < points.size(); ++i)
      device[i] = viewportPoint(viewport, views[i].x, views[i].y);
    // Device indexes equal world indexes, so a pick hit reported by index can be turned back into
    // the two world points of the side. The range check keeps stale or unset indexes from reading
    // outside the path.
    if (context->measuring != 1) {
      const int32_t hit = fill_style != 0
                              ? kv_draw_poly(context, device, count, fill_style)
                              : kv_device_polyline(context, device, count, context->color);
      const auto [first, second] = context->pick_hit_index;
      if (hit == 1 && first >= 0 && first < count && second >= 0 && second < count) {
        context->pick_hit_points[0] = points[static_cast<std::size_t>(first)];
        context->pick_hit_points[1] = points[static_cast<std::size_t>(second)];
      }
    }
    // This return leaves only the current viewport's callback; the walk goes on and recording is
    // still reset after it.
    if (context->replaying == 1) return;
    const bool both = fill_style != 0 && outline_item;
    // The fill item goes in before its outline. While measuring, a path with both records just the
    // outline.
    if (!both || context->measuring != 1)
      kv_AddDrawList(context, views, count, context->color, fill_style);
    if (both) kv_AddDrawList(context, views, count, context->color, 0);
  });
  context->recording = 0;
}

}  // namespace kvview
