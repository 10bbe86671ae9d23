// Drawing lists: what an entity drew, recorded in view coordinates per
// on-screen place, and its replay at the viewports' present scale and offset.

#include "display/kvdriver.h"
#include "display/kvrender.h"
#include "display/render/device_polyline.h"
#include "display/render/draw_list_reuse.h"
#include "display/render/raster_override.h"
#include "display/render/viewport_walk.h"

#include "database/kvdata.h"
#include "database/kvdrawnode.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace {

// The records behind kinds 1 and 2, as kvbase sizes them.
struct PointItem {
  int32_t kind;
  int32_t color;
  double x;
  double y;
};
struct LineItem {
  int32_t kind;
  int32_t color;
  double x1;
  double y1;
  double x2;
  double y2;
};
static_assert(sizeof(PointItem) == 24 && sizeof(LineItem) == 40);

// Writes a point or line record, or a polyline item over its own copy of the points,
// which it holds already when reused; false when that copy cannot be made.
bool writeItem(draw_list* item, const pnt_2d* points, int32_t kind, int32_t color,
               int32_t fill_style) {
  if (kind == KV_DRAW_POINT) {
    *reinterpret_cast<PointItem*>(item) = {KV_DRAW_POINT, color, points[0].x, points[0].y};
  } else if (kind == KV_DRAW_LINE) {
    *reinterpret_cast<LineItem*>(item) = {KV_DRAW_LINE, color,       points[0].x,
                                          points[0].y,  points[1].x, points[1].y};
  } else {
    if (!item->points) item->points = kv_create_pnt_2d_array(kind);
    if (!item->points) return false;
    std::copy_n(points, kind, item->points);
    item->kind = kind;
    item->words[0] = color;
    item->words[1] = fill_style;
  }
  return true;
}

int32_t datatypeOf(int32_t kind) {
  return kind == KV_DRAW_POINT || kind == KV_DRAW_LINE ? kind : KV_DRAW_POLYLINE;
}

// A recorded polyline at the viewport's present scale and offset; up to 200
// points need no allocation.
void replayPolyline(scrn_glb* context, const vport_tbl& viewport, const draw_list& item) {
  constexpr int32_t kFixed = 200;
  std::array<pnt_2d, kFixed> fixed;
  std::vector<pnt_2d> longer;
  pnt_2d* points = fixed.data();
  if (item.kind > kFixed) {
    try {
      longer.resize(item.kind);
    } catch (const std::bad_alloc&) {
      return;
    }
    points = longer.data();
  }
  for (int32_t i = 0; i < item.kind; ++i)
    points[i] = kvview::viewportPoint(viewport, item.points[i].x, item.points[i].y);
  const int32_t color = item.words[0], fill_style = item.words[1];
  if (fill_style <= 0) {
    kv_device_polyline(context, points, item.kind, color);
    return;
  }
  const int32_t previous = context->color;
  context->color = color;
  kv_fill_poly(context, points, item.kind, fill_style);
  context->color = previous;
}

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

// The item recorded again into a waiting node of the place; false when none waits.
bool recordAgain(entity* owner, int32_t place, const pnt_2d* points, int32_t kind, int32_t color,
                 int32_t fill_style) {
  kvview::DrawListReuse* reuse = kvview::DrawListReuse::of(owner);
  const int32_t datatype = datatypeOf(kind);
  list_item* node = reuse ? reuse->take(place, datatype, kind) : nullptr;
  if (!node) return false;
  writeItem(static_cast<draw_list*>(node->data), points, kind, color, fill_style);
  kv::linkAtTail(*owner->drawing_list[place], node);
  return true;
}

// The item recorded into a new one, linked through the node that comes with it;
// false when it cannot be made.
bool recordNew(list_hdr& list, const pnt_2d* points, int32_t kind, int32_t color,
               int32_t fill_style) {
  draw_list* item = kv_create_draw_list(kind);
  if (!item) return false;
  if (!writeItem(item, points, kind, color, fill_style)) {
    kv_purge_draw_list_item(item);
    return false;
  }
  kv::appendThroughOwnNode(list, item, datatypeOf(kind));
  return true;
}

thread_local kvview::DrawListReuse* current_reuse = nullptr;

}  // namespace

namespace kvview {

DrawListReuse::DrawListReuse(const scrn_glb* context, entity* record)
    : record_(record), outer_(current_reuse) {
  for (int32_t place = 0; place < KV_SCREEN_VIEWPORTS; ++place) {
    list_hdr* list = record->drawing_list[place];
    if (context->onscreen_vport[place] == -1 || !list) continue;
    waiting_[place] = *list;
    *list = list_hdr{};
  }
  current_reuse = this;
}

DrawListReuse::~DrawListReuse() {
  current_reuse = outer_;
  for (list_hdr& waiting : waiting_) kv_clear_drawing_list(&waiting);
}

DrawListReuse* DrawListReuse::of(const entity* owner) {
  return current_reuse && current_reuse->record_ == owner ? current_reuse : nullptr;
}

list_item* DrawListReuse::take(int32_t place, int32_t datatype, int32_t count) {
  list_hdr& waiting = waiting_[place];
  list_item* node = waiting.head;
  if (!node) return nullptr;
  waiting.head = node->next;
  if (waiting.head)
    waiting.head->prev = nullptr;
  else
    waiting.tail = nullptr;
  waiting.current = waiting.head;
  --waiting.count;
  const auto* item = static_cast<const draw_list*>(node->data);
  const bool fits =
      item && node->datatype == datatype && (datatype != KV_DRAW_POLYLINE || item->kind == count);
  if (fits) return node;
  list_hdr alone{node, node, node, 1};
  node->next = nullptr;
  kv_clear_drawing_list(&alone);
  return nullptr;
}

}  // namespace kvview

extern "C" {

int32_t kv_AddDrawList(scrn_glb* context, const pnt_2d* points, int32_t kind, int32_t color,
                       int32_t fill_style) {
  if (!context || !points || kind <= 0) return 0;
  entity* owner = context->draw_entity ? context->draw_entity : context->cur_entity;
  const int32_t place = kvview::currentPlace(context);
  if (!owner || place < 0) return 0;
  list_hdr*& list = owner->drawing_list[place];
  if (!list) list = ll_create_list();
  if (!list) return 0;
  if (recordAgain(owner, place, points, kind, color, fill_style)) return 1;
  return recordNew(*list, points, kind, color, fill_style) ? 1 : 0;
}

int32_t kv_redraw_entity(scrn_glb* context, entity* record) {
  if (!context || !record || !context->hdc) return 2;
  if (kv_get_sys_tilemode(context->drawing) == 1 && record->space == 1) return 0;
  if (record->visible != 0) return 0;
  const kvview::RasterOverride raster(context);
  context->replaying = 1;
  kvview::walkViewports(context, kvview::WalkEnd::atOnlyViewport,
                        [&](int32_t place, vport_tbl& viewport) {
                          if (const list_hdr* list = record->drawing_list[place])
                            replay(context, viewport, *list);
                        });
  context->replaying = 0;
  return 0;
}

}  // extern "C"
