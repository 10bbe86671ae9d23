// The two ways a symbol reaches the viewports: a closed polygon of world
// points and a single dot.

#include "display/kvdriver.h"
#include "display/kvrender.h"
#include "display/kvsymbols.h"
#include "display/render/viewport_walk.h"
#include "display/symbols/symbol_place.h"

#include "database/kventtypes.h"

#include <new>
#include <vector>

extern "C" {

int32_t kv_draw_poly_symbol(scrn_glb* context, const pnt_3d* points, int32_t count,
                            int32_t filled) {
  if (!context || !points || count < 1) return 0;
  // Shared by all viewports and overwritten for each one. The extra slot holds the repeated first
  // point that closes the polygon. Allocation comes before the context is touched, so a failure
  // returns 0 with nothing changed.
  std::vector<pnt_2d> view, device;
  try {
    view.resize(count + 1);
    device.resize(count + 1);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  context->recording = 1;
  context->first_vport = 1;
  return kvview::walkViewports(
      context, kvview::WalkEnd::atOnlyViewport, [&](int32_t, vport_tbl& viewport) {
        // All points go through viewPoint before the measuring test, so a measuring pass still
        // handles each of them but draws and records nothing.
        for (int32_t i = 0; i < count; ++i) {
          const pnt_3d at = kvview::viewPoint(context, viewport, points[i]);
          view[i] = {at.x, at.y};
        }
        if (context->measuring == 1) return;
        view[count] = view[0];
        for (int32_t i = 0; i <= count; ++i)
          device[i] = kvview::viewportPoint(viewport, view[i].x, view[i].y);
        // On a hit the picked indices refer to the closed list and are turned back into world
        // points. With 4 points, index 3 gives the last and index 4 the first again.
        if (kv_draw_poly(context, device.data(), count + 1, filled) == 1) {
          // Index count is the closing repeat of the first point.
          const auto world = [&](int32_t i) { return points[i > 0 && i < count ? i : 0]; };
          context->pick_hit_points[0] = world(context->pick_hit_index[0]);
          context->pick_hit_points[1] = world(context->pick_hit_index[1]);
        }
        // The list keeps view coordinates, not device ones. A replay adds nothing, since its items
        // would otherwise be recorded twice.
        if (context->replaying != 1)
          kv_AddDrawList(context, view.data(), count + 1, context->color, filled);
      });
}

void kv_draw_pnt_dot(scrn_glb* context, entity* point) {
  const auto* record = point ? static_cast<const pnt_ent*>(kv_get_entity_data(point)) : nullptr;
  if (!context || !record) return;
  // Found once, as the world position is the same for all viewports.
  const pnt_3d at = kvview::symbolPosition(*point, *record);
  context->recording = 1;
  context->first_vport = 1;
  kvview::walkViewports(context, kvview::WalkEnd::atOnlyViewport,
                        [&](int32_t, vport_tbl& viewport) {
                          const pnt_3d view = kvview::viewPoint(context, viewport, at);
                          if (context->measuring == 1) return;
                          const pnt_2d device = kvview::viewportPoint(viewport, view.x, view.y);
                          // A dot has a single position, so both hit points receive it.
                          if (kv_draw_pnt(context, device.x, device.y, context->color) == 1)
                            context->pick_hit_points[0] = context->pick_hit_points[1] = at;
                          if (context->replaying != 1) {
                            const pnt_2d item{view.x, view.y};
                            // KV_DRAW_POINT goes where the polygon passes its number of points,
                            // marking the item as a dot.
                            kv_AddDrawList(context, &item, KV_DRAW_POINT, context->color, 0);
                          }
                        });
}

}  // extern "C"
