#pragma once
// The VPORT record of a viewport slot; a number outside the table names no slot.

#include "database/kvscreen.h"

namespace kv {

inline vport_tbl* slotViewport(const scrn_glb* context, int32_t slot) {
  if (!context || slot < 0 || slot >= KV_VPORT_SLOTS) return nullptr;
  return context->vport_slot[slot];
}

}  // namespace kv
