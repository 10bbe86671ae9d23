// A path of world points drawn into every on-screen viewport.

#include "display/polylines/polyline_parts.h"

#include "display/kvrender.h"
#include "display/render/device_polyline.h"
#include "display/render/viewport_walk.h"

#include "database/kvdata.h"

namespace kvview {

bool filled(const scrn_glb& context, const entity& record, int32_t flags) {
  if (!(flags & kFilled)) return false;
  return context.fill_mode != 0 || (record.flag & 1) != 0;
}

void drawPath(scrn_glb* context, std::span<const pnt_3d> points, int32_t fill_style,
              bool outline_item) {
  if (points.size() < 2) return;
  const auto count = static_cast<int32_t>(points.size());
  std::vector<pnt_2d> views(points.size()), device(points.size());
  context->recording = 1;
  context->first_vport = 1;
  walkViewports(context, WalkEnd::atOnlyViewport, [&](int32_t, vport_tbl& viewport) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      const pnt_3d view = viewPoint(context, viewport, points[i]);
      views[i] = {view.x, view.y};
      device[i] = viewportPoint(viewport, view.x, view.y);
    }
    if (context->measuring != 1) {
      const int32_t hit = fill_style != 0
                              ? kv_draw_poly(context, device.data(), count, fill_style)
                              : kv_device_polyline(context, device.data(), count, context->color);
      const auto [first, second] = context->pick_hit_index;
      if (hit == 1 && first >= 0 && first < count && second >= 0 && second < count) {
        context->pick_hit_points[0] = points[static_cast<std::size_t>(first)];
        context->pick_hit_points[1] = points[static_cast<std::size_t>(second)];
      }
    }
    if (context->replaying == 1) return;
    const bool both = fill_style != 0 && outline_item;
    if (!both || context->measuring != 1)
      kv_AddDrawList(context, views.data(), count, context->color, fill_style);
    if (both) kv_AddDrawList(context, views.data(), count, context->color, 0);
  });
  context->recording = 0;
}

}  // namespace kvview
