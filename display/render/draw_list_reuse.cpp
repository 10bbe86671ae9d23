// Recording what an entity draws: each item at the tail of its place's list, written
// over what the entity recorded there before where it can be.

#include "display/kvrender.h"
#include "display/render/draw_list_reuse.h"

#include "database/kvdata.h"
#include "database/kvdrawnode.h"
#include "kernel/support/record_alloc.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

using kvview::writeRecord;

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

kv::SlotSource& threadSlots() {
  static thread_local kv::SlotSource source;
  return source;
}

// Frees the node and its item, which are in no list.
void freeAlone(list_item* node) {
  list_hdr alone{node, node, node, 1};
  kv_clear_drawing_list(&alone);
}

}  // namespace

namespace kvview {

DrawListReuse::DrawListReuse(const scrn_glb* context, entity* record)
    : record_(record), outer_(current_), slots_(&threadSlots()) {
  for (int32_t place = 0; place < KV_SCREEN_VIEWPORTS; ++place) {
    list_hdr* list = record->drawing_list[place];
    if (context->onscreen_vport[place] == -1 || !list) continue;
    waiting_[place] = *list;
    *list = list_hdr{};
  }
  current_ = this;
}

DrawListReuse::~DrawListReuse() {
  current_ = outer_;
  for (list_hdr& waiting : waiting_)
    if (waiting.head) kv_clear_drawing_list(&waiting);
}

bool DrawListReuse::record(list_hdr& list, int32_t place, const pnt_2d* points, int32_t kind,
                           int32_t color, int32_t fill_style) {
  return recordShortWay(list, place, points, kind, color) ||
         recordAnyKind(list, place, points, kind, color, fill_style);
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
  if (kv::ownsPoints(kind)) return recordNew(list, points, kind, color, fill_style);
  kv::DrawSlot* slot = slots_->take();
  if (!slot) return false;
  recordInSlot(list, *slot, points, kind, color);
  return true;
}

int32_t addDrawItem(entity* owner, int32_t place, const pnt_2d* points, int32_t kind, int32_t color,
                    int32_t fill_style) {
  list_hdr*& list = owner->drawing_list[place];
  if (!list) list = ll_create_list();
  if (!list) return 0;
  if (DrawListReuse* reuse = DrawListReuse::of(owner))
    return reuse->record(*list, place, points, kind, color, fill_style) ? 1 : 0;
  return recordNew(*list, points, kind, color, fill_style) ? 1 : 0;
}

}  // namespace kvview

extern "C" {

int32_t kv_AddDrawList(scrn_glb* context, const pnt_2d* points, int32_t kind, int32_t color,
                       int32_t fill_style) {
  return kvview::DrawListRecorder(context).add(points, kind, color, fill_style);
}

}  // extern "C"
