#pragma once
// kvbase: every item of an entity's drawing list comes in one slot with a list node in
// front of it, so that a recorded stroke costs one slot rather than a node and an item
// apart. kv_create_draw_list makes a slot as a heap block of its own; the display
// library takes the slots of the points and lines it records one after another from
// heap blocks of many, whatever entity records them, so that a drawing of millions of
// strokes pays a heap block's overhead and a call of the allocator per block of strokes
// rather than per stroke or per entity. C++ and inline, so that the display library
// links an item through its node and takes a slot without an export.
//
// An item linked through its own node leaves its list only through
// kv_clear_drawing_list, kv_purge_drawing_list or by being unlinked by hand and freed
// with kv_purge_draw_list_item: the kernel's removals free the node as a heap block of
// its own, which a slot is not.

#include "database/kventity.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace kv {

// Kinds 1 and 2 are records of 24 and 40 bytes; every other kind is a plain item. Every
// item takes the room of the largest, so that an item recorded again as another kind
// fits where it is.
constexpr std::size_t kDrawItemBytes = 40;
static_assert(kDrawItemBytes >= sizeof(draw_list));

// Whether an item of the kind may own a point array.
inline bool ownsPoints(int32_t kind) { return kind != 1 && kind != 2; }

// A node and the item it links.
struct DrawSlot {
  list_item node;
  alignas(double) unsigned char item[kDrawItemBytes];
};
static_assert(offsetof(DrawSlot, item) == sizeof(list_item) && sizeof(DrawSlot) == 72);

// A block of slots begins with the count of its slots not yet freed, and one more
// while slots are taken from it; the block goes when the count reaches 0. The slots
// of one block belong to many entities, which may be freed on another thread than the
// one drawing: the count is changed atomically.
struct alignas(DrawSlot) SlotBlock {
  uint32_t live;
};
static_assert(sizeof(SlotBlock) == alignof(DrawSlot));

// Each slot keeps where its block begins, as a distance in bytes (0 for a slot that is
// a heap block of its own), in the four bytes a node leaves unused between its datatype
// and its links: nothing writes a node whole once it is made, so they stay the slot's.
constexpr std::size_t kBlockDistanceAt = offsetof(list_item, datatype) + sizeof(int32_t);
static_assert(kBlockDistanceAt + sizeof(uint32_t) <= offsetof(list_item, prev));

inline uint32_t blockDistanceOf(const DrawSlot& slot) {
  uint32_t distance;
  std::memcpy(&distance, reinterpret_cast<const unsigned char*>(&slot) + kBlockDistanceAt,
              sizeof distance);
  return distance;
}

// Takes `count` off the block's count; true when that leaves none, and the block is to
// be freed.
inline bool releaseSlots(SlotBlock& block, uint32_t count) {
  return std::atomic_ref<uint32_t>(block.live).fetch_sub(count, std::memory_order_acq_rel) == count;
}

// Faults the whole pages of a new block in with one call, where the kernel can, rather
// than one fault a page as its slots are first written: a first draw into fresh memory
// spends most of its time in the kernel otherwise. Nothing when the call fails, as the
// first writes fault the pages in all the same.
inline void faultInPages(void* start, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  static const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t first = (reinterpret_cast<uintptr_t>(start) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(start) + bytes) & ~(page - 1);
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)start;
  (void)bytes;
#endif
}

// Hands out the slots of heap blocks one by one, in order, each knowing where its block
// begins and its node holding its item, whatever the item holds. The block slots are
// taken from is counted whole, and one more, when made; what is not taken of it is
// given back when it is left, full or when the source ends.
class SlotSource {
 public:
  // Enough for a block to span many pages, so that faulting them in at once pays.
  static constexpr uint32_t kSlotsPerBlock = 1024;

  SlotSource() = default;
  ~SlotSource() { leave(); }
  SlotSource(const SlotSource&) = delete;
  SlotSource& operator=(const SlotSource&) = delete;

  // The next slot of the block at hand, or null, having done nothing, when there is
  // none. Inline and calling nothing, as nearly every stroke comes here.
  DrawSlot* takeAtHand() {
    if (!block_ || taken_ == kSlotsPerBlock) return nullptr;
    DrawSlot& slot = reinterpret_cast<DrawSlot*>(block_ + 1)[taken_];
    const auto distance = static_cast<uint32_t>(sizeof(SlotBlock) + taken_ * sizeof(DrawSlot));
    std::memcpy(reinterpret_cast<unsigned char*>(&slot) + kBlockDistanceAt, &distance,
                sizeof distance);
    slot.node.data = slot.item;
    ++taken_;
    return &slot;
  }
  // The next slot, from a new block when the one at hand is full; null when no block
  // can be made. Reports nothing.
  DrawSlot* take() {
    if (DrawSlot* slot = takeAtHand()) return slot;
    leave();
    constexpr std::size_t kBlockBytes = sizeof(SlotBlock) + kSlotsPerBlock * sizeof(DrawSlot);
    block_ = static_cast<SlotBlock*>(std::malloc(kBlockBytes));
    if (!block_) return nullptr;
    faultInPages(block_, kBlockBytes);
    block_->live = kSlotsPerBlock + 1;
    taken_ = 0;
    return takeAtHand();
  }

 private:
  void leave() {
    if (block_ && releaseSlots(*block_, kSlotsPerBlock - taken_ + 1)) std::free(block_);
    block_ = nullptr;
  }

  SlotBlock* block_ = nullptr;
  uint32_t taken_ = 0;
};

inline DrawSlot* slotOf(draw_list* item) {
  return reinterpret_cast<DrawSlot*>(reinterpret_cast<unsigned char*>(item) -
                                     offsetof(DrawSlot, item));
}

inline draw_list* itemOf(DrawSlot& slot) { return reinterpret_cast<draw_list*>(slot.item); }

// The node that comes with an item of kv_create_draw_list or of a block.
inline list_item* ownNodeOf(draw_list* item) { return &slotOf(item)->node; }

// Whether the node is the one that came with the item it holds.
inline bool holdsOwnItem(const list_item* node) { return node->data == node + 1; }

// Links `count` nodes, chained already through their links from `first` to `last`, at
// the list's tail as that many appends of the kernel would.
inline void linkRunAtTail(list_hdr& list, list_item* first, list_item* last, int32_t count) {
  first->prev = list.tail;
  last->next = nullptr;
  if (list.tail)
    list.tail->next = first;
  else
    list.head = first;
  list.tail = list.current = last;
  list.count += count;
}

// Links a node at the list's tail as the kernel's append links a new one: it
// becomes the current item and the count grows by one.
inline void linkAtTail(list_hdr& list, list_item* node) { linkRunAtTail(list, node, node, 1); }

// Appends an item of kv_create_draw_list or of a block through its own node.
inline void appendThroughOwnNode(list_hdr& list, draw_list* item, int32_t datatype) {
  list_item* node = ownNodeOf(item);
  node->data = item;
  node->datatype = datatype;
  linkAtTail(list, node);
}

}  // namespace kv
