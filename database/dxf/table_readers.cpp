// The readers of the LAYER, LTYPE, STYLE, UCS, VIEW, VPORT, APPID and
// BLOCK_RECORD tables.

#include "database/dxf/dxf_internal.h"
#include "database/dxf/table_records.h"
#include "kernel/support/list_walk.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

using kv::dxf::readInt;
using kv::dxf::readName;
using kv::dxf::readReal;
using kv::dxf::toInt;
using kv::dxf::toReal;

// Adds at the tail without looking at names, so two records of one name both stay, in the order of
// the file.
template <class Record>
void append(list_hdr* list, Record& record, int32_t table) {
  ll_add_list_item(list, LL_TAIL, &record, table);
}

// The last definition of a name wins; "0" and "CONTINUOUS" lead the list. The
// records are found by name through an index, so that a table of many
// thousand records reads in one pass.
template <class Record>
class LastWins {
 public:
  // Records already in the list are indexed too, so a definition read now replaces one that was
  // staged earlier. A null list leaves the index empty, and readTableRecords returns on it before
  // a record could be finished.
  LastWins(list_hdr* list, int32_t table, const char* first_name, void (*purge)(Record*))
      : list_(list), table_(table), first_name_(first_name), purge_(purge) {
    if (!list) return;
    for (list_item* item : vorn::items(list)) items_[static_cast<Record*>(item->data)->name] = item;
  }

  // Takes over the record: it ends up in the list or is purged. The caller must not touch it
  // afterwards, and readTableRecords indeed goes straight on to a new one.
  void operator()(Record& record) {
    const auto found = items_.find(record.name);
    if (found != items_.end()) {
      // The deletion works on the list's current item, so current is first pointed at the old
      // definition. The data it hands back is purged here, as nothing else does it.
      list_->current = found->second;
      purge_(static_cast<Record*>(ll_delete_list_item(list_, LL_CURRENT, LL_HEAD)));
    }
    // The comparison is exact. A match goes to the head whatever its place in the file: layers
    // "A", "B", "0" end up as "0", "A", "B".
    const bool first = std::strcmp(record.name, first_name_) == 0;
    if (!ll_add_list_item(list_, first ? LL_HEAD : LL_TAIL, &record, table_)) {
      // The old item has already left the list, so its index entry would point at nothing valid.
      // The iterator still holds, because the map has not been changed since the search.
      if (found != items_.end()) items_.erase(found);
      purge_(&record);
      return;
    }
    // Relies on the add having made the new item current. For a repeated name this also overwrites
    // the pointer to the deleted item.
    items_[record.name] = list_->current;
  }

 private:
  list_hdr* list_;
  int32_t table_;
  const char* first_name_;
  void (*purge_)(Record*);
  // Every entry must point at an item still in the list, since a repeated name is deleted through
  // it without another search.
  std::unordered_map<std::string, list_item*> items_;
};

void storeLayer(layer_tbl& r, int32_t code, const char* value) {
  switch (code) {
    case 2: readName(TABLE_LAYER, r.name, value); break;
    // Handles are hexadecimal text: "1F" is stored as 31.
    case 5: r.handle = kv_hex2uint(value); break;
    case 6: readName(TABLE_LTYPE, r.linetype, value); break;
    // With -7 the colour becomes 7 and KV_LAYER_OFF is set. A later group 70 of 4 gives 4 with
    // that bit kept; an earlier one has the bit added here.
    case 62: {
      const int32_t color = toInt(value);
      // A layer switched off has its colour number negated; the lowest integer has no negation.
      r.color = color == 0 ? 9008 : color == INT32_MIN ? INT32_MAX : std::abs(color);
      if (color < 0) r.flags |= KV_LAYER_OFF;
      break;
    }
    // The flags keep a switch-off whichever of the two groups comes first.
    case 70: r.flags = toInt(value) | (r.flags & KV_LAYER_OFF); break;
    default: break;
  }
}

// Dash elements: each group 49 opens the next; the groups after it fill it.
struct LtypeReading {
  // Tells which record the count belongs to; null between records.
  ltype_tbl* record = nullptr;
  // Counts the groups 49 that had a value, and may run past KV_LTYPE_ELEMENTS.
  int elements = 0;
};

void storeLtype(LtypeReading& reading, int32_t code, const char* value) {
  ltype_tbl& r = *reading.record;
  // The element opened last, or null before the first group 49 and once the count has passed the
  // array. Groups of a surplus dash are thus dropped instead of landing in the last element that
  // fitted.
  ltype_element* element = reading.elements > 0 && reading.elements <= KV_LTYPE_ELEMENTS
                               ? &r.elements[reading.elements - 1]
                               : nullptr;
  switch (code) {
    case 2: readName(TABLE_LTYPE, r.name, value); return;
    case 3: kv_strcpy(r.description, sizeof r.description, value); return;
    case 5: r.handle = kv_hex2uint(value); return;
    case 40: r.pattern_length = toReal(value); return;
    case 70: r.flags = toInt(value); return;
    case 72: r.alignment = toInt(value); return;
    // Provisional: the finish step in kv_dxfi_get_ltype_tbl replaces it with the number of
    // elements really stored.
    case 73: r.dash_count = toInt(value); return;
    case 49:
      // An empty group 49 opens no element, so the groups after it still go to the one before.
      if (!*value) return;
      // The count goes up even when the array is full, since that is what makes element null for
      // the groups that follow.
      if (++reading.elements <= KV_LTYPE_ELEMENTS)
        r.elements[reading.elements - 1].dash_length = toReal(value);
      return;
    default: break;
  }
  if (!element) return;
  switch (code) {
    case 74: element->element_type = toInt(value); break;
    case 75: element->shape_number = toInt(value); break;
    // The style is a hexadecimal handle kept in a signed field; putElements casts it back to
    // unsigned before writing.
    case 340: element->style_id = static_cast<int32_t>(kv_hex2uint(value)); break;
    case 46: element->scale = toReal(value); break;
    case 50: element->rotation = toReal(value); break;
    case 44: element->x_offset = toReal(value); break;
    case 45: element->y_offset = toReal(value); break;
    default: break;
  }
}

void storeStyle(style_tbl& r, int32_t code, const char* value) {
  switch (code) {
    case 2: readName(TABLE_STYLE, r.name, value); break;
    // The bound is a plain 32 here and on the next line, so it must be kept within the size of
    // both fields if they change.
    case 3: kv_strcpy(r.font_file, 32, value); break;
    case 4: kv_strcpy(r.bigfont_file, 32, value); break;
    case 5: r.handle = kv_hex2uint(value); break;
    case 40: r.fixed_height = toReal(value); break;
    case 41: r.width_factor = toReal(value); break;
    case 42: r.last_height = toReal(value); break;
    case 50: r.oblique_angle = toReal(value); break;
    case 70: r.flags = toInt(value); break;
    case 71: r.generation_flags = toInt(value); break;
    default: break;
  }
}

void storePoint(pnt_3d& p, int32_t axis, const char* value) {
  (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = toReal(value);
}

// The overload for flat points. The type of the field picks it, and axis 2 is ignored because
// there is no z to set.
void storePoint(pnt_2d& p, int32_t axis, const char* value) {
  if (axis < 2) (axis == 0 ? p.x : p.y) = toReal(value);
}

void storeUcs(ucs_tbl& r, int32_t code, const char* value) {
  // The tens digit gives the axis: 12 gives 0, 22 gives 1, 32 gives 2. Other codes give numbers
  // without meaning, such as 6 for 70, but their cases do not use it.
  const int32_t axis = code / 10 - 1;
  switch (code) {
    case 2: readName(TABLE_UCS, r.name, value); break;
    case 5: r.handle = kv_hex2uint(value); break;
    case 70: r.flags = toInt(value); break;
    case 10:
    case 20:
    case 30: storePoint(r.origin, axis, value); break;
    case 11:
    case 21:
    case 31: storePoint(r.x_axis, axis, value); break;
    case 12:
    case 22:
    case 32: storePoint(r.y_axis, axis, value); break;
    default: break;
  }
}

void storeView(view_tbl& r, int32_t code, const char* value) {
  const int32_t axis = code / 10 - 1;
  switch (code) {
    case 2: readName(TABLE_VIEW, r.name, value); break;
    case 5: r.handle = kv_hex2uint(value); break;
    case 10:
    case 20: storePoint(r.view_center, axis, value); break;
    case 11:
    case 21:
    case 31: storePoint(r.view_direction, axis, value); break;
    case 12:
    case 22:
    case 32: storePoint(r.target, axis, value); break;
    case 40: r.view_height = toReal(value); break;
    case 41: r.view_width = toReal(value); break;
    case 42: r.lens_length = toReal(value); break;
    case 43: r.front_clip = toReal(value); break;
    case 44: r.back_clip = toReal(value); break;
    case 50: r.twist_angle = toReal(value); break;
    case 70: r.flags = toInt(value); break;
    case 71: r.view_mode = toInt(value); break;
    default: break;
  }
}

void storeVport(vport_tbl& r, int32_t code, const char* value) {
  // Same rule as in storeUcs, up to the groups of the target: 17 gives 0, 27 gives 1, 37 gives 2.
  const int32_t axis = code / 10 - 1;
  switch (code) {
    case 2: readName(TABLE_VPORT, r.name, value); break;
    case 5: r.handle = kv_hex2uint(value); break;
    case 10:
    case 20: storePoint(r.lower_left, axis, value); break;
    case 11:
    case 21: storePoint(r.upper_right, axis, value); break;
    case 12:
    case 22: storePoint(r.view_center, axis, value); break;
    case 13:
    case 23: storePoint(r.snap_base, axis, value); break;
    case 14:
    case 24: storePoint(r.snap_spacing, axis, value); break;
    case 15:
    case 25: storePoint(r.grid_spacing, axis, value); break;
    case 16:
    case 26:
    case 36: storePoint(r.view_direction, axis, value); break;
    case 17:
    case 27:
    case 37: storePoint(r.target, axis, value); break;
    case 40: r.view_height = toReal(value); break;
    case 41: r.aspect_ratio = toReal(value); break;
    // The value in the file is ignored; the presence of the group alone sets this fixed distance.
    case 42: r.view_distance = 1000000.0; break;
    case 43: r.front_clip = toReal(value); break;
    case 44: r.back_clip = toReal(value); break;
    case 50: r.snap_angle = toReal(value); break;
    case 51: r.twist_angle = toReal(value); break;
    // Does not last: kv_dxfi_get_vport_tbl sets the status again from the name when the record is
    // finished.
    case 68: r.status = toInt(value); break;
    case 69: r.id = toInt(value); break;
    case 70: r.flags = toInt(value); break;
    case 71: r.view_mode = toInt(value); break;
    case 72: r.circle_zoom = toInt(value); break;
    // Fast zoom is cleared whatever the file says, in step with the 0 that kv_dxfo_put_vport_tbl
    // writes.
    case 73: r.fast_zoom = 0; break;
    case 74: r.ucsicon = toInt(value); break;
    case 75: r.snap_on = toInt(value); break;
    case 76: r.grid_on = toInt(value); break;
    case 77: r.snap_style = toInt(value); break;
    case 78: r.snap_isopair = toInt(value); break;
    default: break;
  }
}

}  // namespace

extern "C" {

void kv_dxfi_get_layer_tbl(FILE* file, list_hdr* list) {
  kv::dxf::readTableRecords(file, list, "LAYER", kv_create_layer_tbl, kv_purge_layer_tbl,
                            storeLayer,
                            LastWins<layer_tbl>(list, TABLE_LAYER, "0", kv_purge_layer_tbl));
}

void kv_dxfi_get_ltype_tbl(FILE* file, list_hdr* list) {
  LtypeReading reading;
  // Like reading, this is a named local because the lambdas reach it by reference:
  // readTableRecords takes store and finish by value, and both must see the same state.
  LastWins<ltype_tbl> append_last_wins(list, TABLE_LTYPE, "CONTINUOUS", kv_purge_ltype_tbl);
  kv::dxf::readTableRecords(
      file, list, "LTYPE", kv_create_ltype_tbl, kv_purge_ltype_tbl,
      [&reading](ltype_tbl& r, int32_t code, const char* value) {
        // The first group of a new record starts the count at zero.
        if (reading.record != &r) reading = {&r, 0};
        storeLtype(reading, code, value);
      },
      [&reading, &append_last_wins](ltype_tbl& r) {
        // A record that received no group at all was never noted in reading, so it gets 0.
        // Otherwise the count is cut to the array, which keeps later loops over the elements in
        // range.
        r.dash_count = reading.record == &r ? std::min(reading.elements, KV_LTYPE_ELEMENTS) : 0;
        // The finished record or an older one of its name may be purged next, and a new record
        // could then be given the same address. Without this reset it would be taken for the old
        // one and inherit its count.
        reading = {};
        append_last_wins(r);
      });
}

void kv_dxfi_get_style_tbl(FILE* file, list_hdr* list) {
  kv::dxf::readTableRecords(file, list, "STYLE", kv_create_style_tbl, kv_purge_style_tbl,
                            storeStyle, [list](style_tbl& r) { append(list, r, TABLE_STYLE); });
}

void kv_dxfi_get_ucs_tbl(FILE* file, list_hdr* list) {
  kv::dxf::readTableRecords(file, list, "UCS", kv_create_ucs_tbl, kv_purge_ucs_tbl, storeUcs,
                            [list](ucs_tbl& r) { append(list, r, TABLE_UCS); });
}

void kv_dxfi_get_view_tbl(FILE* file, list_hdr* list) {
  kv::dxf::readTableRecords(file, list, "VIEW", kv_create_view_tbl, kv_purge_view_tbl, storeView,
                            [list](view_tbl& r) { append(list, r, TABLE_VIEW); });
}

void kv_dxfi_get_vport_tbl(FILE* file, list_hdr* list) {
  kv::dxf::readTableRecords(file, list, "VPORT", kv_create_vport_tbl, kv_purge_vport_tbl,
                            storeVport, [list](vport_tbl& r) {
                              // Decided at the end of the record, when the name is known whatever
                              // the order of the groups. It overrides group 68, and
                              // kv_dxfo_put_vport_tbl writes only records with status 1.
                              r.status = kv::dxf::isActiveViewport(r.name) ? 1 : 0;
                              append(list, r, TABLE_VPORT);
                            });
}

void kv_dxfi_get_appid_tbl(FILE* file, list_hdr* list) {
  kv::dxf::readTableRecords(
      file, list, "APPID", kv_create_appid_tbl, kv_purge_appid_tbl,
      [](appid_tbl& r, int32_t code, const char* value) {
        if (code == 2) readName(TABLE_APPID, r.name, value);
        if (code == 5) r.handle = kv_hex2uint(value);
        if (code == 70) r.flags = toInt(value);
      },
      [list](appid_tbl& r) { append(list, r, TABLE_APPID); });
}

// Only the name and the handle are taken. When kv_dxfi_read_tables_section stages these records,
// kv_dxfi_merge_tables purges them again, so nothing stored here reaches the database that way.
void kv_dxfi_get_block_tbl(FILE* file, list_hdr* list) {
  kv::dxf::readTableRecords(
      file, list, "BLOCK_RECORD", kv_create_block_tbl, kv_purge_block_tbl,
      [](block_tbl& r, int32_t code, const char* value) {
        if (code == 2) readName(TABLE_BLOCK, r.name, value);
        if (code == 5) r.handle = kv_hex2uint(value);
      },
      [list](block_tbl& r) { append(list, r, TABLE_BLOCK_RECORD); });
}

}  // extern "C"
