// The screen section: the settings of a window's screen context and the names
// of the table records in its slots, which reading points back at the records
// of those names in the drawing just read.

#include "database/entities/list_walk.h"
#include "database/kvstore.h"
#include "database/native/store_io.h"

#include <algorithm>
#include <span>

namespace {

using kv::FormReader;
using kv::FormWriter;

constexpr std::size_t kScreenRecordSize = 852;
constexpr std::size_t kSlotRecordSize = 36;

// Names are written as bounded, zero-filled copies and read up to their
// terminator, whatever the context keeps after it.
template <std::size_t N>
void name(FormWriter& w, const char (&field)[N]) {
  char copy[N];
  kv_strcpy(copy, N, field);
  w.text(copy);
}
template <std::size_t N>
void name(FormReader& r, char (&field)[N]) {
  char copy[N];
  r.text(copy);
  kv_strcpy(field, N, copy);
}

template <class Form, class C>
void screenFields(Form& f, C& c) {
  for (auto* value :
       {&c.paint_mode,       &c.current_layer_slot, &c.layer_count,    &c.line_style_count,
        &c.material_count,   &c.picture_limit,      &c.fill_mode,      &c.fill_style,
        &c.fill_color,       &c.curve_segments,     &c.color,          &c.current_line_style_slot,
        &c.current_viewport, &c.color_mode,         &c.viewport_count, &c.spare_setting,
        &c.background,       &c.pick_box,           &c.pick_style,     &c.map_mode,
        &c.outline_vport})
    f.i32(*value);
  for (auto& value : c.text_state) f.i32(value);
  for (auto& value : c.world_window) f.f64(value);
  for (auto& value : c.pick_state) f.i32(value);
  f.point(c.saved_point_1);
  f.point(c.saved_point_2);
  f.point(c.extents_min);
  f.point(c.extents_max);
  name(f, c.saved_name);
  name(f, c.ucsicon_block);
  name(f, c.font_path);
  f.point(c.ucs_origin);
  f.point(c.ucs_xaxis);
  f.point(c.ucs_yaxis);
  for (auto& value : c.text_frame) f.i32(value);
}

// A slot table: its opening tag, the table records it holds, the slot table's
// database list and where the names of its records lie.
template <class R, std::size_t N>
struct SlotTable {
  int32_t code;
  R* (scrn_glb::*slots)[N];
  int32_t scrn_glb::*count;
  list_hdr* data_area::*list;
};

constexpr SlotTable<layer_tbl, KV_LAYER_SLOTS> kLayerSlots{
    KVSTORE_LAYER_SLOTS, &scrn_glb::layer_slot, &scrn_glb::layer_count, &data_area::layer_list};
constexpr SlotTable<ltype_tbl, KV_LINE_STYLE_SLOTS> kLineStyleSlots{
    KVSTORE_LINE_STYLE_SLOTS, &scrn_glb::line_style_slot, &scrn_glb::line_style_count,
    &data_area::ltype_list};
constexpr SlotTable<material_tbl, KV_MATERIAL_SLOTS> kMaterialSlots{
    KVSTORE_MATERIAL_SLOTS, &scrn_glb::material_slot, &scrn_glb::material_count,
    &data_area::material_list};
// Every viewport slot is stored, whatever the count.
constexpr SlotTable<vport_tbl, KV_VPORT_SLOTS> kVportSlots{
    KVSTORE_VPORT_SLOTS, &scrn_glb::vport_slot, nullptr, &data_area::vport_list};

template <class R, std::size_t N>
std::span<R* const> storedSlots(const scrn_glb& context, const SlotTable<R, N>& table) {
  std::span<R* const> slots(context.*table.slots);
  if (!table.count) return slots;
  const int32_t count = context.*table.count;
  return slots.first(
      static_cast<std::size_t>(std::clamp<int32_t>(count, 0, static_cast<int32_t>(N))));
}

// The table's tag, its slot records and, unless it is the last, its closing tag.
template <class R, std::size_t N>
bool writeSlots(FILE* stream, const scrn_glb& context, const SlotTable<R, N>& table, bool last) {
  const auto slots = storedSlots(context, table);
  int32_t occupied = 0;
  for (R* record : slots) occupied += record != nullptr;
  if (!kv::store::writeTag(stream, table.code, occupied)) return false;
  for (std::size_t slot = 0; slot < slots.size(); ++slot) {
    if (!slots[slot]) continue;
    const bool written = kv::store::writeForm<kSlotRecordSize>(stream, [&](FormWriter& w) {
      name(w, slots[slot]->name);
      w.i32(static_cast<int32_t>(slot));
    });
    if (!written) return false;
  }
  return last || kv::store::writeTag(stream, KVSTORE_END, 0);
}

// The slot records that follow a slot table's tag. A record naming no record
// of the database or no slot changes nothing.
template <class R, std::size_t N>
bool readSlots(FILE* stream, scrn_glb& context, const data_area& database,
               const SlotTable<R, N>& table, int32_t count) {
  if (!kv::store::holds(stream, int64_t{count} * kSlotRecordSize)) return false;
  for (int32_t i = 0; i < count; ++i) {
    char stored_name[32];
    int32_t slot = 0;
    if (!kv::store::readForm<kSlotRecordSize>(stream, [&](FormReader& r) {
          r.text(stored_name);
          r.i32(slot);
        }))
      return false;
    if (slot < 0 || slot >= static_cast<int32_t>(N)) continue;
    if (R* record = kv::findByName<R>(database.*table.list, stored_name))
      (context.*table.slots)[slot] = record;
  }
  return true;
}

// A slot table's records, up to the closing tag.
bool readSlotTables(FILE* stream, scrn_glb& context, const data_area& database) {
  for (int pass = 0; pass < 4; ++pass) {
    for (;;) {
      kv::store::Tag tag;
      if (!kv::store::readTag(stream, tag)) return false;
      if (tag.code == KVSTORE_END) break;
      bool read = true;
      if (tag.code == kLayerSlots.code)
        read = readSlots(stream, context, database, kLayerSlots, tag.word);
      else if (tag.code == kLineStyleSlots.code)
        read = readSlots(stream, context, database, kLineStyleSlots, tag.word);
      else if (tag.code == kMaterialSlots.code)
        read = readSlots(stream, context, database, kMaterialSlots, tag.word);
      else if (tag.code == kVportSlots.code)
        read = readSlots(stream, context, database, kVportSlots, tag.word);
      else
        read = false;
      if (!read) return false;
    }
  }
  return true;
}

// Counts and current slots beyond their tables cannot be right.
bool plausible(const scrn_glb& c) {
  auto within = [](int32_t value, int32_t low, int32_t high) {
    return value >= low && value <= high;
  };
  return within(c.layer_count, 0, KV_LAYER_SLOTS) &&
         within(c.line_style_count, 0, KV_LINE_STYLE_SLOTS) &&
         within(c.material_count, 0, KV_MATERIAL_SLOTS) &&
         within(c.viewport_count, 0, KV_VPORT_SLOTS) &&
         within(c.current_layer_slot, 0, KV_LAYER_SLOTS - 1) &&
         within(c.current_line_style_slot, 0, KV_LINE_STYLE_SLOTS - 1) &&
         within(c.current_viewport, 0, KV_VPORT_SLOTS - 1);
}

}  // namespace

extern "C" {

int32_t kv_write_kvsg(FILE* stream, const scrn_glb* context) {
  if (!stream || !context) return 0;
  return kv::store::writeTag(stream, KVSTORE_SCREEN, kScreenRecordSize) &&
         kv::store::writeForm<kScreenRecordSize>(
             stream, [&](FormWriter& w) { screenFields(w, *context); }) &&
         writeSlots(stream, *context, kLayerSlots, false) &&
         writeSlots(stream, *context, kLineStyleSlots, false) &&
         writeSlots(stream, *context, kMaterialSlots, false) &&
         writeSlots(stream, *context, kVportSlots, true) &&
         kv::store::writeTag(stream, KVSTORE_END, 0);
}

// The context changes only once the whole section has been read and found
// sound; 0 otherwise.
int32_t kv_read_kvsg(FILE* stream, scrn_glb* context, data_area* database) {
  if (!stream || !context || !database) return 0;
  scrn_glb read = *context;
  if (!kv::store::readForm<kScreenRecordSize>(stream,
                                              [&](FormReader& r) { screenFields(r, read); }) ||
      !plausible(read) || !readSlotTables(stream, read, *database))
    return 0;
  *context = read;
  return 1;
}

}  // extern "C"
