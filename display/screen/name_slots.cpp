// Assigning drawing records to slots by name, removing and finding them.

#include "display/kvview.h"
#include "display/screen/name_slots.h"

#include <type_traits>

namespace {

using namespace kvview;

// Places records of the drawing's lists into the context's fixed slot tables by name, empties
// slots again and looks names up. The tables are passed by value but refer to the context's own
// array and count, so changes reach the context. The count marks the end of the used slots, not
// the number of records: a removal in the middle leaves a hole that a later assignment can fill.
// Negative results are failures, never slots.
constexpr int32_t kNoArgument = -1;
constexpr int32_t kEmptyList = -2;
constexpr int32_t kNotPlaced = -3;

bool isAll(const char* name) { return std::strcmp(name, kAllNames) == 0; }

template <typename Record>
Record* findRecord(list_hdr* list, const char* name) {
  Record* found = nullptr;
  walk<Record>(list, [&](Record* record) {
    // The first match in list order wins and ends the walk.
    if (hasName(record, name)) found = record;
    return !found;
  });
  return found;
}

// Every record the keep test accepts, in list order, from slot 0.
template <typename Record, typename Keep>
int32_t assignAll(SlotTable<Record> table, Keep keep) {
  clearSlots(table);
  walk<Record>(table.list, [&](Record* record) {
    if (record && keep(record)) table.slots[table.count++] = record;
    return table.count < table.capacity;
  });
  return table.count;
}

// The first empty slot below the count, else a new one at the end.
template <typename Record>
int32_t place(SlotTable<Record> table, Record* record) {
  // With a count of 3 and slot 1 empty, the record goes to slot 1 and the count stays 3; without a
  // hole it goes to slot 3 and the count becomes 4. Holes are tried before the capacity test, so a
  // full table with a hole still has room.
  for (int32_t slot = 0; slot < table.count; ++slot) {
    if (!table.slots[slot]) {
      table.slots[slot] = record;
      return slot;
    }
  }
  if (table.count >= table.capacity) return kNotPlaced;
  table.slots[table.count] = record;
  return table.count++;
}

// Layers, line styles and materials; layers re-point a slot already holding
// the name.
template <typename Record>
int32_t assign(scrn_glb* context, SlotTable<Record> (*tableOf)(scrn_glb*), const char* name,
               bool repoint) {
  if (!context || !context->drawing || !name) return kNoArgument;
  SlotTable<Record> table = tableOf(context);
  if (ll_get_list_count(table.list) == 0) return kEmptyList;
  if (isAll(name)) {
    return assignAll(table, [](const Record* record) {
      // Only line styles leave these two names out; for the other record types the test is not
      // compiled in.
      if constexpr (std::is_same_v<Record, ltype_tbl>)
        return !hasName(record, "BYLAYER") && !hasName(record, "BYBLOCK");
      return true;
    });
  }
  Record* record = findRecord<Record>(table.list, name);
  if (!record) return kNotPlaced;
  // Line styles and materials skip this search, so assigning the same name twice takes two slots.
  if (repoint) {
    for (int32_t slot = 0; slot < table.count; ++slot) {
      if (hasName(table.slots[slot], name)) {
        table.slots[slot] = record;
        return slot;
      }
    }
  }
  return place(table, record);
}

// Empties every slot holding the name, not just the first, and returns the count afterwards. A
// null name only reads the count.
template <typename Record>
int32_t remove(scrn_glb* context, SlotTable<Record> (*tableOf)(scrn_glb*), const char* name) {
  if (!context) return 0;
  SlotTable<Record> table = tableOf(context);
  if (!name) return table.count;
  if (isAll(name)) {
    clearSlots(table);
    return 0;
  }
  for (int32_t slot = 0; slot < table.count; ++slot) {
    if (!hasName(table.slots[slot], name)) continue;
    table.slots[slot] = nullptr;
    // The count drops by one at most, even when the slot below is already empty.
    if (slot == table.count - 1) --table.count;
  }
  return table.count;
}

// Searches the whole array rather than stopping at the count. Where a name fills several slots,
// highest picks the last of them, otherwise the first.
template <typename Record, std::size_t N>
int32_t findSlot(Record* const (&slots)[N], const char* name, bool highest) {
  if (!name) return -1;
  int32_t found = -1;
  for (int32_t slot = 0; slot < static_cast<int32_t>(N); ++slot) {
    if (!hasName(slots[slot], name)) continue;
    found = slot;
    if (!highest) break;
  }
  return found;
}

}  // namespace

extern "C" {

int32_t kv_assign_layer(scrn_glb* context, const char* name) {
  return assign(context, layerSlots, name, true);
}

int32_t kv_assign_line_style(scrn_glb* context, const char* name) {
  return assign(context, lineStyleSlots, name, false);
}

int32_t kv_assign_material(scrn_glb* context, const char* name) {
  return assign(context, materialSlots, name, false);
}

// Every failure gives -1 here, without the separate codes of the other tables. All slots with the
// name are re-pointed and the highest is returned.
int32_t kv_assign_vport(scrn_glb* context, const char* name) {
  if (!context || !context->drawing || !name) return kNoArgument;
  SlotTable<vport_tbl> table = viewportSlots(context);
  if (isAll(name)) return assignAll(table, [](const vport_tbl*) { return true; });
  vport_tbl* record = findRecord<vport_tbl>(table.list, name);
  if (!record) return kNoArgument;
  if (table.count == 0) {
    table.slots[0] = record;
    table.count = 1;
    return 0;
  }
  int32_t last = -1;
  for (int32_t slot = 0; slot < table.count; ++slot) {
    if (hasName(table.slots[slot], name)) {
      table.slots[slot] = record;
      last = slot;
    }
  }
  if (last >= 0) return last;
  const int32_t slot = place(table, record);
  return slot < 0 ? kNoArgument : slot;
}

int32_t kv_remove_layer(scrn_glb* context, const char* name) {
  return remove(context, layerSlots, name);
}

int32_t kv_remove_line_style(scrn_glb* context, const char* name) {
  return remove(context, lineStyleSlots, name);
}

int32_t kv_remove_material(scrn_glb* context, const char* name) {
  return remove(context, materialSlots, name);
}

int32_t kv_remove_vport(scrn_glb* context, const char* name) {
  return remove(context, viewportSlots, name);
}

int32_t kv_get_layer_id(const scrn_glb* context, const char* name) {
  return context ? findSlot(context->layer_slot, name, true) : -1;
}

int32_t kv_get_line_style_id(const scrn_glb* context, const char* name) {
  return context ? findSlot(context->line_style_slot, name, true) : -1;
}

int32_t kv_get_vport_id(const scrn_glb* context, const char* name) {
  return context ? findSlot(context->vport_slot, name, false) : -1;
}

}  // extern "C"
