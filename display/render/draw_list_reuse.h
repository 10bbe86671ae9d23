#pragma once
// Recording what an entity draws into its drawing lists, over what it recorded last time.

#include "display/render/viewport_walk.h"

#include "database/kvdrawnode.h"
#include "database/kvscreen.h"

#include <array>
#include <cstdint>

namespace kvview {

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
inline void writeRecord(void* item, const pnt_2d* points, int32_t kind, int32_t color) {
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

// While one lives, the entity's draw lists of the on-screen places in use are empty, as
// kv_clear_drawing_list leaves them, but the items they held wait to be written again:
// an entity drawn again records mostly what it recorded before, so the next item it
// records in a place is written over the next waiting one of the place, whatever kind
// either is, and what is left waiting is freed at the end. A point or line recorded when
// none waits is written into the next slot of the thread's slot source and linked at
// once: a point or line is reported recorded only once its slot is there.
class DrawListReuse {
 public:
  DrawListReuse(const scrn_glb* context, entity* record);
  ~DrawListReuse();
  DrawListReuse(const DrawListReuse&) = delete;
  DrawListReuse& operator=(const DrawListReuse&) = delete;

  // The reuse under way for the owner of recorded items, or null.
  static DrawListReuse* of(const entity* owner) {
    return current_ && current_->record_ == owner ? current_ : nullptr;
  }
  // Records the item at the tail of the place's list, which is the entity's; false
  // when it cannot be made.
  bool record(list_hdr& list, int32_t place, const pnt_2d* points, int32_t kind, int32_t color,
              int32_t fill_style);
  // Records a point or line as `record` does when it need not make or free anything;
  // false, having done nothing, otherwise. Inline and calling nothing, as nearly every
  // stroke comes here.
  bool recordShortWay(list_hdr& list, int32_t place, const pnt_2d* points, int32_t kind,
                      int32_t color) {
    list_hdr& waiting = waiting_[place];
    list_item* node = waiting.head;
    if (kv::ownsPoints(kind)) return false;
    if (!node) {
      kv::DrawSlot* slot = slots_->takeAtHand();
      if (!slot) return false;
      recordInSlot(list, *slot, points, kind, color);
      return true;
    }
    if (!node->data || kv::ownsPoints(static_cast<draw_list*>(node->data)->kind)) return false;
    takeWaiting(waiting);
    writeRecord(node->data, points, kind, color);
    node->datatype = kind;
    kv::linkAtTail(list, node);
    return true;
  }

 private:
  bool recordAnyKind(list_hdr& list, int32_t place, const pnt_2d* points, int32_t kind,
                     int32_t color, int32_t fill_style);
  // Unlinks the head of the waiting list, which is the next item to write over.
  static void takeWaiting(list_hdr& waiting) {
    if (--waiting.count == 0)
      waiting = list_hdr{};
    else
      waiting.head = waiting.current = waiting.head->next;
  }
  // Writes the point or line into a new slot and links it at the list's tail.
  static void recordInSlot(list_hdr& list, kv::DrawSlot& slot, const pnt_2d* points, int32_t kind,
                           int32_t color) {
    writeRecord(slot.item, points, kind, color);
    slot.node.datatype = kind;
    kv::linkAtTail(list, &slot.node);
  }
  // The reuse under way on this thread.
  static inline thread_local DrawListReuse* current_ = nullptr;

  entity* record_;
  DrawListReuse* outer_;
  // The thread's, which lives as long as the thread, so that the strokes of one entity
  // after another share heap blocks.
  kv::SlotSource* slots_;
  std::array<list_hdr, KV_SCREEN_VIEWPORTS> waiting_{};
};

// What kv_AddDrawList does past the short way, for the owner's place.
int32_t addDrawItem(entity* owner, int32_t place, const pnt_2d* points, int32_t kind, int32_t color,
                    int32_t fill_style);

// Records strokes as kv_AddDrawList records them, for a renderer that records many in
// one go: the owner, its on-screen place and the reuse under way are found once, when
// it is made, so each stroke costs the short way alone. Valid while the context's entity
// drawn, its current viewport and the draw of that entity stay as they are, as while a
// GlyphStrokes lives.
class DrawListRecorder {
 public:
  explicit DrawListRecorder(const scrn_glb* context) {
    if (!context) return;
    owner_ = context->draw_entity ? context->draw_entity : context->cur_entity;
    place_ = currentPlace(context);
    if (!owner_ || place_ < 0) {
      owner_ = nullptr;
      return;
    }
    reuse_ = DrawListReuse::of(owner_);
  }
  // kv_AddDrawList(context, points, kind, color, fill_style): 1 when the item is recorded.
  int32_t add(const pnt_2d* points, int32_t kind, int32_t color, int32_t fill_style) const {
    if (!owner_ || !points || kind <= 0) return 0;
    list_hdr* list = owner_->drawing_list[place_];
    if (list && reuse_ && reuse_->recordShortWay(*list, place_, points, kind, color)) return 1;
    return addDrawItem(owner_, place_, points, kind, color, fill_style);
  }

 private:
  entity* owner_ = nullptr;
  int32_t place_ = -1;
  DrawListReuse* reuse_ = nullptr;
};

}  // namespace kvview
