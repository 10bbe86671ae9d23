#pragma once
// kvbase: every item kv_create_draw_list makes comes in one heap block with a list
// node in front of it, so that a recorded stroke costs one block rather than a node
// and an item apart. C++ and inline, so that the display library links an item
// through its node without an export.
//
// An item linked through its own node leaves its list only through
// kv_clear_drawing_list, kv_purge_drawing_list or by being unlinked by hand: the
// kernel's removals free the node, and with it the item they hand back.

#include "database/kventity.h"

namespace kv {

// The node that comes with an item of kv_create_draw_list.
inline list_item* ownNodeOf(draw_list* item) { return reinterpret_cast<list_item*>(item) - 1; }

// Whether the node is the one that came with the item it holds.
inline bool holdsOwnItem(const list_item* node) { return node->data == node + 1; }

// Links a node at the list's tail as the kernel's append links a new one: it
// becomes the current item and the count grows by one.
inline void linkAtTail(list_hdr& list, list_item* node) {
  node->prev = list.tail;
  node->next = nullptr;
  if (list.tail)
    list.tail->next = node;
  else
    list.head = node;
  list.tail = list.current = node;
  ++list.count;
}

// Appends an item of kv_create_draw_list through its own node.
inline void appendThroughOwnNode(list_hdr& list, draw_list* item, int32_t datatype) {
  list_item* node = ownNodeOf(item);
  node->data = item;
  node->datatype = datatype;
  linkAtTail(list, node);
}

}  // namespace kv
