#pragma once
// kvbase: every item of an entity's drawing list comes in one slot with a list node in
// front of it, so that a recorded stroke costs one slot rather than a node and an item
// apart. kv_create_draw_list makes a slot as a heap block of its own; the display
// library makes the slots of several strokes one entity recorded in one heap block, so
// that a drawing of millions of strokes pays a heap block's overhead and a call of the
// allocator per entity rather than per stroke. C++ and inline, so that the display
// library links an item through its node and makes a block without an export.
//
// An item linked through its own node leaves its list only through
// kv_clear_drawing_list, kv_purge_drawing_list or by being unlinked by hand and freed
// with kv_purge_draw_list_item: the kernel's removals free the node as a heap block of
// its own, which a slot is not.

#include "database/kventity.h"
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

// A block of slots begins with the count of its items not yet freed; the block goes
// when the count reaches 0.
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

// The bytes of a block of `count` slots.
constexpr std::size_t slotBlockBytes(uint32_t count) {
  return sizeof(SlotBlock) + count * sizeof(DrawSlot);
}

// A heap block with room for `count` slots, nothing in it written, or null; reports
// nothing.
inline SlotBlock* allocateSlotBlock(uint32_t count) {
  return static_cast<SlotBlock*>(std::malloc(slotBlockBytes(count)));
}

inline DrawSlot* slotsOf(SlotBlock* block) { return reinterpret_cast<DrawSlot*>(block + 1); }

// Makes the first `count` slots of the block its own, each knowing where the block
// begins and its node holding its item, whatever their items hold.
inline DrawSlot* claimSlots(SlotBlock* block, uint32_t count) {
  block->live = count;
  DrawSlot* slots = slotsOf(block);
  for (uint32_t i = 0; i < count; ++i) {
    const auto distance = static_cast<uint32_t>(slotBlockBytes(i));
    std::memcpy(reinterpret_cast<unsigned char*>(&slots[i]) + kBlockDistanceAt, &distance,
                sizeof distance);
    slots[i].node.data = slots[i].item;
  }
  return slots;
}

// Makes the one slot of the block a heap block of its own, as kv_create_draw_list makes
// a slot: moved to where the block begins, and cut to its size where the heap can.
inline DrawSlot* loneSlotOf(SlotBlock* block) {
  std::memmove(static_cast<void*>(block), slotsOf(block), sizeof(DrawSlot));
  void* cut = std::realloc(block, sizeof(DrawSlot));
  auto* slot = static_cast<DrawSlot*>(cut ? cut : block);
  const uint32_t distance = 0;
  std::memcpy(reinterpret_cast<unsigned char*>(slot) + kBlockDistanceAt, &distance,
              sizeof distance);
  return slot;
}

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
