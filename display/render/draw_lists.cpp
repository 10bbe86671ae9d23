// Drawing lists replayed: what an entity recorded, in view coordinates per on-screen
// place, drawn again at the viewports' present scale and offset.

#include "display/kvdriver.h"
#include "display/kvrender.h"
#include "display/render/device_polyline.h"
#include "display/render/draw_list_reuse.h"
#include "display/render/raster_override.h"
#include "display/render/viewport_walk.h"

#include "database/kvdata.h"

#include <array>
#include <new>
#include <vector>

namespace {

using kvview::LineItem;
using kvview::PointItem;

// A recorded polyline at the viewport's present scale and offset; up to 200
// points need no allocation.
void replayPolyline(scrn_glb* context, const vport_tbl& viewport, const draw_list& item) {
  constexpr int32_t kFixed = 200;
  std::array<pnt_2d, kFixed> fixed;
  std::vector<pnt_2d> longer;
  pnt_2d* points = fixed.data();
  if (item.kind > kFixed) {
    // Running out of memory skips this one item; the caller goes on with the rest of the list.
    try {
      longer.resize(item.kind);
    } catch (const std::bad_alloc&) {
      return;
    }
    points = longer.data();
  }
  // For a polyline `kind` is the point count, so an item of kind 5 has five points to convert. The
  // recorded points stay in view coordinates, and the copy is needed because a fill may compact
  // and reorder the points it is given.
  for (int32_t i = 0; i < item.kind; ++i)
    points[i] = kvview::viewportPoint(viewport, item.points[i].x, item.points[i].y);
  const int32_t color = item.words[0], fill_style = item.words[1];
  if (fill_style <= 0) {
    kv_device_polyline(context, points, item.kind, color);
    return;
  }
  // kv_fill_poly takes no colour and the outline path takes one, so the item's colour is lent to
  // the context and the caller's is put back.
  const int32_t previous = context->color;
  context->color = color;
  kv_fill_poly(context, points, item.kind, fill_style);
  context->color = previous;
}

// Draws the items from head to tail, so later strokes land over earlier ones as when recorded. The
// node's datatype, not the item's kind, tells which record layout lies behind `data`; the recorder
// must keep the two in step.
void replay(scrn_glb* context, const vport_tbl& viewport, const list_hdr& list) {
  const list_item* node = list.head;
  for (int32_t i = 0; i < list.count && node; ++i, node = node->next) {
    if (!node->data) continue;
    if (node->datatype == KV_DRAW_POINT) {
      const auto* point = static_cast<const PointItem*>(node->data);
      const pnt_2d at = kvview::viewportPoint(viewport, point->x, point->y);
      kv_draw_pnt(context, at.x, at.y, point->color);
    } else if (node->datatype == KV_DRAW_LINE) {
      const auto* line = static_cast<const LineItem*>(node->data);
      const pnt_2d a = kvview::viewportPoint(viewport, line->x1, line->y1);
      const pnt_2d b = kvview::viewportPoint(viewport, line->x2, line->y2);
      kv_draw_line(context, a.x, a.y, b.x, b.y, line->color, 1);
    } else {
      replayPolyline(context, viewport, *static_cast<const draw_list*>(node->data));
    }
  }
}

}  // namespace

extern "C" {

int32_t kv_redraw_entity(scrn_glb* context, entity* record) {
  // 2 means there is nothing to draw with or from; an entity that is hidden gives 0, just as a
  // drawn one does.
  if (!context || !record || !context->hdc) return 2;
  if (kv_get_sys_tilemode(context->drawing) == 1 && record->space == 1) return 0;
  if (record->visible != 0) return 0;
  // Must stay a named local: its destructor puts the previous raster operation back after the
  // walk.
  const kvview::RasterOverride raster(context);
  context->replaying = 1;
  kvview::walkViewports(context, kvview::WalkEnd::atOnlyViewport,
                        [&](int32_t place, vport_tbl& viewport) {
                          // A place has no list until something is first recorded there.
                          if (const list_hdr* list = record->drawing_list[place])
                            replay(context, viewport, *list);
                        });
  context->replaying = 0;
  return 0;
}

}  // extern "C"
