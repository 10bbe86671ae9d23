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
#include "kernel/support/record_alloc.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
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

// Writes a point or line record over the 40 bytes of an item, as a new item holds it.
void writeRecord(void* item, const pnt_2d* points, int32_t kind, int32_t color) {
  if (kind == KV_DRAW_POINT) {
    struct WholePoint {
      PointItem point;
      double unused[2];
    };
    static_assert(sizeof(WholePoint) == kv::kDrawItemBytes);
    *static_cast<WholePoint*>(item) = {{KV_DRAW_POINT, color, points[0].x, points[0].y}, {0, 0}};
  } else {
    *static_cast<LineItem*>(item) = {KV_DRAW_LINE, color,       points[0].x,
                                     points[0].y,  points[1].x, points[1].y};
  }
}

// Writes a polyline item over the 40 bytes of an item, holding `points`.
void writeChain(draw_list* item, pnt_2d* points, int32_t kind, int32_t color, int32_t fill_style) {
  unsigned char bytes[kv::kDrawItemBytes] = {};
  const draw_list chain{kind, {color, fill_style}, points};
  std::memcpy(bytes, &chain.kind, sizeof chain.kind);
  std::memcpy(bytes + offsetof(draw_list, words), chain.words, sizeof chain.words);
  std::memcpy(bytes + offsetof(draw_list, points), &chain.points, sizeof chain.points);
  std::memcpy(static_cast<void*>(item), bytes, sizeof bytes);
}

// Writes the item over whatever it held: a point or line record, or a polyline item
// over a copy of the points, in the array it holds already when that is of their count.
// False when no array can be made; the item is then a plain item of no points.
bool writeItem(draw_list* item, const pnt_2d* points, int32_t kind, int32_t color,
               int32_t fill_style) {
  pnt_2d* kept = nullptr;
  if (kv::ownsPoints(item->kind)) {
    if (item->kind == kind)
      kept = item->points;
    else
      kv::freeRecord(item->points);
  }
  if (!kv::ownsPoints(kind)) {
    writeRecord(item, points, kind, color);
    return true;
  }
  if (!kept) kept = kv_create_pnt_2d_array(kind);
  if (kept) std::copy_n(points, kind, kept);
  writeChain(item, kept, kept ? kind : 0, color, fill_style);
  return kept != nullptr;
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

// The reuse under way on this thread.
thread_local kvview::DrawListReuse* current_reuse = nullptr;

// Frees the node and its item, which are in no list.
void freeAlone(list_item* node) {
  list_hdr alone{node, node, node, 1};
  kv_clear_drawing_list(&alone);
}

}  // namespace

namespace kvview {

DrawListReuse::DrawListReuse(const scrn_glb* context, entity* record)
    : record_(record), outer_(current_reuse) {
  // What the outer entity holds goes before whatever it records during this one.
  if (outer_) outer_->flush();
  for (int32_t place = 0; place < KV_SCREEN_VIEWPORTS; ++place) {
    list_hdr* list = record->drawing_list[place];
    if (context->onscreen_vport[place] == -1 || !list) continue;
    waiting_[place] = *list;
    *list = list_hdr{};
  }
  current_reuse = this;
}

DrawListReuse::~DrawListReuse() {
  flush();
  current_reuse = outer_;
  for (list_hdr& waiting : waiting_)
    if (waiting.head) kv_clear_drawing_list(&waiting);
}

inline DrawListReuse* DrawListReuse::of(const entity* owner) {
  return current_reuse && current_reuse->record_ == owner ? current_reuse : nullptr;
}

bool DrawListReuse::record(list_hdr& list, int32_t place, const pnt_2d* points, int32_t kind,
                           int32_t color, int32_t fill_style) {
  return recordShortWay(list, place, points, kind, color) ||
         recordAnyKind(list, place, points, kind, color, fill_style);
}

// Most strokes are lines over lines: those, and points, go the short way, which calls
// nothing.
inline bool DrawListReuse::recordShortWay(list_hdr& list, int32_t place, const pnt_2d* points,
                                          int32_t kind, int32_t color) {
  list_hdr& waiting = waiting_[place];
  list_item* node = waiting.head;
  const bool short_way =
      !kv::ownsPoints(kind) &&
      (node ? node->data && !kv::ownsPoints(static_cast<draw_list*>(node->data)->kind)
            : held_count_ < kHeldItems);
  if (!short_way) return false;
  if (!node) {
    hold(place, points, kind, color);
    return true;
  }
  takeWaiting(waiting);
  writeRecord(node->data, points, kind, color);
  node->datatype = kind;
  kv::linkAtTail(list, node);
  return true;
}

inline void DrawListReuse::takeWaiting(list_hdr& waiting) {
  if (--waiting.count == 0)
    waiting = list_hdr{};
  else
    waiting.head = waiting.current = waiting.head->next;
}

inline void DrawListReuse::hold(int32_t place, const pnt_2d* points, int32_t kind, int32_t color) {
  Held& held = held_[held_count_++];
  held.place = place;
  writeRecord(held.item, points, kind, color);
}

bool DrawListReuse::recordAnyKind(list_hdr& list, int32_t place, const pnt_2d* points, int32_t kind,
                                  int32_t color, int32_t fill_style) {
  list_hdr& waiting = waiting_[place];
  if (list_item* node = waiting.head) {
    takeWaiting(waiting);
    auto* item = static_cast<draw_list*>(node->data);
    if (!item || !writeItem(item, points, kind, color, fill_style)) {
      freeAlone(node);
      if (!item) return record(list, place, points, kind, color, fill_style);
      return false;
    }
    node->datatype = datatypeOf(kind);
    kv::linkAtTail(list, node);
    return true;
  }
  flush();
  if (kv::ownsPoints(kind)) return recordNew(list, points, kind, color, fill_style);
  hold(place, points, kind, color);
  return true;
}

void DrawListReuse::flush() {
  const int32_t count = held_count_;
  if (count == 0) return;
  held_count_ = 0;
  kv::DrawSlot* slots = count > 1 ? kv::newSlotBlock(static_cast<uint32_t>(count)) : nullptr;
  for (int32_t i = 0; i < count; ++i) {
    const Held& held = held_[i];
    int32_t kind;
    std::memcpy(&kind, held.item, sizeof kind);
    draw_list* item = slots ? kv::itemOf(slots[i]) : kv_create_draw_list(kind);
    list_hdr* list = record_->drawing_list[held.place];
    if (!item) continue;
    if (!list) {
      kv_purge_draw_list_item(item);
      continue;
    }
    std::memcpy(static_cast<void*>(item), held.item, sizeof held.item);
    kv::appendThroughOwnNode(*list, item, kind);
  }
}

}  // namespace kvview

namespace {

// What the short way leaves: the place's list to make, an item of any kind, or an item
// made on its own outside a reuse.
[[gnu::noinline]] int32_t addItem(entity* owner, int32_t place, const pnt_2d* points, int32_t kind,
                                  int32_t color, int32_t fill_style) {
  list_hdr*& list = owner->drawing_list[place];
  if (!list) list = ll_create_list();
  if (!list) return 0;
  if (kvview::DrawListReuse* reuse = kvview::DrawListReuse::of(owner))
    return reuse->record(*list, place, points, kind, color, fill_style) ? 1 : 0;
  return recordNew(*list, points, kind, color, fill_style) ? 1 : 0;
}

}  // namespace

extern "C" {

int32_t kv_AddDrawList(scrn_glb* context, const pnt_2d* points, int32_t kind, int32_t color,
                       int32_t fill_style) {
  if (!context || !points || kind <= 0) return 0;
  entity* owner = context->draw_entity ? context->draw_entity : context->cur_entity;
  const int32_t place = kvview::currentPlace(context);
  if (!owner || place < 0) return 0;
  list_hdr* list = owner->drawing_list[place];
  kvview::DrawListReuse* reuse = kvview::DrawListReuse::of(owner);
  if (list && reuse && reuse->recordShortWay(*list, place, points, kind, color)) return 1;
  return addItem(owner, place, points, kind, color, fill_style);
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
