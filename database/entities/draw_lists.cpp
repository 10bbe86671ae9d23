// The items of an entity's drawing lists. This library only makes and frees
// them; the display library fills them while it draws.

#include "database/kventity.h"
#include "kernel/support/record_alloc.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include <sanitizer/asan_interface.h>

namespace {

// Kinds 1 and 2 are records of 24 and 40 bytes; every other kind is a plain
// item. Every item is one block of the largest size, so that any free block
// serves any kind.
constexpr std::size_t kItemBytes = 40;
static_assert(kItemBytes >= sizeof(draw_list));

bool ownsPoints(int32_t kind) { return kind != 1 && kind != 2; }

// A full draw frees every item of the drawing and makes them all again, so
// freed blocks wait here for the next draw rather than going back to the
// heap: the heap would be asked for hundreds of thousands of small blocks per
// draw. Each thread keeps its own, up to a bound, and frees them at its end.
// A waiting block is poisoned for the address sanitizer, so that a use after
// free is still caught; the blocks are listed apart from them, since the leak
// checker follows no pointer kept in poisoned memory and would take every
// waiting block but one for a leak.
class FreeBlocks {
 public:
  FreeBlocks() = default;
  FreeBlocks(const FreeBlocks&) = delete;
  FreeBlocks& operator=(const FreeBlocks&) = delete;
  ~FreeBlocks() {
    for (void* block : blocks_) {
      ASAN_UNPOISON_MEMORY_REGION(block, kItemBytes);
      std::free(block);
    }
  }

  // A zeroed block, or null when the heap has none.
  void* zeroed() {
    if (blocks_.empty()) return std::calloc(1, kItemBytes);
    void* block = blocks_.back();
    blocks_.pop_back();
    ASAN_UNPOISON_MEMORY_REGION(block, kItemBytes);
    return std::memset(block, 0, kItemBytes);
  }

  // A block the list has no room for goes back to the heap.
  void give(void* block) {
    if (!keep(block)) {
      std::free(block);
      return;
    }
    ASAN_POISON_MEMORY_REGION(block, kItemBytes);
  }

 private:
  static constexpr std::size_t kMostKept = std::size_t{1} << 20;

  // False when the list is full or cannot grow.
  bool keep(void* block) {
    if (blocks_.size() == kMostKept) return false;
    try {
      blocks_.push_back(block);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }

  std::vector<void*> blocks_;
};

thread_local FreeBlocks free_blocks;

}  // namespace

extern "C" {

draw_list* kv_create_draw_list(int32_t kind) {
  auto* item = static_cast<draw_list*>(free_blocks.zeroed());
  // A plain item's kind word stays 0 whatever kind was asked for.
  if (item && !ownsPoints(kind)) item->kind = kind;
  return item;
}

void kv_purge_draw_list_item(draw_list* item) {
  if (!item) return;
  if (ownsPoints(item->kind)) kv::freeRecord(item->points);
  free_blocks.give(item);
}

void kv_clear_drawing_list(list_hdr* list) {
  if (!list) return;
  while (list->head) kv_purge_draw_list_item(static_cast<draw_list*>(ll_pop_list(list)));
  ll_init_list_hdr(list);
}

void kv_purge_drawing_list(list_hdr* list) {
  if (!list) return;
  kv_clear_drawing_list(list);
  ll_purge_list(list);
}

}  // extern "C"
