#pragma once
// Drawing an entity again over what it recorded last time.

#include "database/kvdrawnode.h"
#include "database/kvscreen.h"

#include <array>

namespace kvview {

// While one lives, the entity's draw lists of the on-screen places in use are empty, as
// kv_clear_drawing_list leaves them, but the items they held wait to be written again:
// an entity drawn again records mostly what it recorded before, so the next item it
// records in a place is written over the next waiting one of the place, whatever kind
// either is, and what is left waiting is freed at the end. Points and lines recorded
// when none waits are held here, in no list yet, until the entity ends, a nested draw
// begins, or an item of another kind follows, and then go to their lists in order from
// one heap block.
class DrawListReuse {
 public:
  DrawListReuse(const scrn_glb* context, entity* record);
  ~DrawListReuse();
  DrawListReuse(const DrawListReuse&) = delete;
  DrawListReuse& operator=(const DrawListReuse&) = delete;

  // The reuse under way for the owner of recorded items, or null.
  static DrawListReuse* of(const entity* owner);
  // Records the item at the tail of the place's list, which is the entity's; false
  // when it cannot be made.
  bool record(list_hdr& list, int32_t place, const pnt_2d* points, int32_t kind, int32_t color,
              int32_t fill_style);
  // Records a point or line as `record` does when it need not make or free anything;
  // false, having done nothing, otherwise.
  bool recordShortWay(list_hdr& list, int32_t place, const pnt_2d* points, int32_t kind,
                      int32_t color);

 private:
  // A point or line held until the next flush, as its list will hold it.
  struct Held {
    int32_t place;
    alignas(double) unsigned char item[kv::kDrawItemBytes];
  };
  static constexpr int32_t kHeldItems = 128;

  bool recordAnyKind(list_hdr& list, int32_t place, const pnt_2d* points, int32_t kind,
                     int32_t color, int32_t fill_style);
  // Unlinks the head of the waiting list, which is the next item to write over.
  static void takeWaiting(list_hdr& waiting);
  void hold(int32_t place, const pnt_2d* points, int32_t kind, int32_t color);
  // Links the items held to their lists.
  void flush();

  entity* record_;
  DrawListReuse* outer_;
  std::array<list_hdr, KV_SCREEN_VIEWPORTS> waiting_{};
  int32_t held_count_ = 0;
  std::array<Held, kHeldItems> held_;
};

}  // namespace kvview
