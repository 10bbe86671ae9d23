// Recording what an entity draws: each item at the tail of its place's list, written
// over what the entity recorded there before where it can be.

#include "display/kvrender.h"
#include "display/render/draw_list_reuse.h"

#include "database/kvdata.h"
#include "database/kvdrawnode.h"
#include "kernel/support/record_alloc.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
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

// Frees the node and its item, which are in no list.
void freeAlone(list_item* node) {
  list_hdr alone{node, node, node, 1};
  kv_clear_drawing_list(&alone);
}

}  // namespace

namespace kvview {

DrawListReuse::DrawListReuse(const scrn_glb* context, entity* record)
    : record_(record), outer_(current_) {
  // What the outer entity holds goes before whatever it records during this one.
  if (outer_) outer_->flush();
  for (int32_t place = 0; place < KV_SCREEN_VIEWPORTS; ++place) {
    list_hdr* list = record->drawing_list[place];
    if (context->onscreen_vport[place] == -1 || !list) continue;
    waiting_[place] = *list;
    *list = list_hdr{};
  }
  current_ = this;
}

DrawListReuse::~DrawListReuse() {
  flush();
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
  if (held_count_ == kHeldItems) flush();
  if (kv::ownsPoints(kind)) {
    flush();
    return recordNew(list, points, kind, color, fill_style);
  }
  if (!held_ && !(held_ = kv::allocateSlotBlock(kHeldItems))) return false;
  holdInBlock(list, points, kind, color);
  return true;
}

// A block not filled is cut to the slots held; where it cannot be, it stays whole. A
// block of one slot becomes a slot alone, which takes less of the heap.
void DrawListReuse::flush() {
  const uint32_t count = held_count_;
  if (count == 0) return;
  held_count_ = 0;
  kv::SlotBlock* block = held_;
  held_ = nullptr;
  if (count == 1) {
    kv::DrawSlot* slot = kv::loneSlotOf(block);
    slot->node.data = slot->item;
    kv::linkAtTail(*held_lists_[0], &slot->node);
    return;
  }
  if (count < kHeldItems)
    if (void* cut = std::realloc(block, kv::slotBlockBytes(count)))
      block = static_cast<kv::SlotBlock*>(cut);
  kv::DrawSlot* slots = kv::claimSlots(block, count);
  // Nearly all of them go to one list: each run of one list is chained, then linked whole.
  for (uint32_t start = 0; start < count;) {
    list_hdr* list = held_lists_[start];
    uint32_t end = start + 1;
    while (end < count && held_lists_[end] == list) ++end;
    list_item* previous = &slots[start].node;
    for (kv::DrawSlot* slot = slots + start + 1; slot != slots + end; ++slot) {
      slot->node.prev = previous;
      previous->next = &slot->node;
      previous = &slot->node;
    }
    kv::linkRunAtTail(*list, &slots[start].node, previous, static_cast<int32_t>(end - start));
    start = end;
  }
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
