#pragma once
// The pick tool object of one kv_pick_tool call: a copy of the context's
// select_state, stepped by one event and written back.

#include "database/kvscreen.h"

#include <cstdint>

namespace kvtools {

// The entity the last single pick found, what kv_find_pick_entity returned:
// an insert for a hit inside one (whose inner entity lies in pick_blkentity,
// which a pick elsewhere leaves as it was).
inline entity*& pickedEntity(scrn_glb* context) { return context->pick_entity; }

}  // namespace kvtools

class kv_pick_tool_object {
 public:
  explicit kv_pick_tool_object(scrn_glb* context)
      : context_(context), state_(context->select_state) {}
  virtual ~kv_pick_tool_object() { context_->select_state = state_; }
  kv_pick_tool_object(const kv_pick_tool_object&) = delete;
  kv_pick_tool_object& operator=(const kv_pick_tool_object&) = delete;

  int32_t run(int32_t type, int32_t kind, int32_t x, int32_t y);

 private:
  int32_t clear();
  int32_t rectangle(int32_t kind, int32_t x, int32_t y);
  int32_t single(int32_t kind, int32_t x, int32_t y);
  int32_t fence(int32_t type, int32_t kind, int32_t x, int32_t y);
  int32_t multiple(int32_t kind, int32_t x, int32_t y);
  int32_t show(bool last);
  int32_t undo_last();
  int32_t deselect(int32_t kind, int32_t x, int32_t y);

  // Ends a fence or polygon: the entities it meets are collected.
  int32_t collect();
  void add_fence_point(int32_t x, int32_t y);
  void highlight_list();

  scrn_glb* context_;
  select_state state_;
};
