#pragma once
// Lookups by name through a screen context: its slots first, then, when asked,
// the drawing's list.

#include "database/entities/list_walk.h"
#include "database/kvscreen.h"

#include <span>

namespace kv {

// The first occupied slot holding a record of that name.
template <class Record>
Record* findInSlots(std::span<Record* const> slots, const char* name) {
  for (Record* record : slots)
    if (record && sameName(record->name, name)) return record;
  return nullptr;
}

// Flag 1 goes on to the drawing's list; a context without a drawing has none.
template <class Record>
Record* findTableRecord(const scrn_glb* context, std::span<Record* const> slots, int32_t flag,
                        list_hdr* data_area::*list, const char* name) {
  if (!context || !name) return nullptr;
  if (Record* record = findInSlots(slots, name)) return record;
  if (flag != 1 || !context->drawing) return nullptr;
  return findByName<Record>(context->drawing->*list, name);
}

}  // namespace kv
