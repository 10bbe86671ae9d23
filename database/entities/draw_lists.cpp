// The items of an entity's drawing lists. This library only makes and frees
// them; the display library fills them while it draws.

#include "database/kventity.h"
#include "kernel/support/record_alloc.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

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
// free is still caught.
class FreeBlocks {
 public:
  FreeBlocks() = default;
  FreeBlocks(const FreeBlocks&) = delete;
  FreeBlocks& operator=(const FreeBlocks&) = delete;
  ~FreeBlocks() {
    while (head_) std::free(take());
  }

  // A zeroed block, or null when the heap has none.
  void* zeroed() {
    if (!head_) return std::calloc(1, kItemBytes);
    return std::memset(take(), 0, kItemBytes);
  }

  void give(void* block) {
    if (count_ == kMostKept) {
      std::free(block);
      return;
    }
    head_ = new (block) Link{head_};
    ASAN_POISON_MEMORY_REGION(block, kItemBytes);
    ++count_;
  }

 private:
  struct Link {
    Link* next;
  };
  static constexpr std::size_t kMostKept = std::size_t{1} << 20;

  void* take() {
    Link* block = head_;
    ASAN_UNPOISON_MEMORY_REGION(block, kItemBytes);
    head_ = block->next;
    --count_;
    return block;
  }

  Link* head_ = nullptr;
  std::size_t count_ = 0;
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
