// The tables section: every table list's records in a fixed order, then the
// UCS icon inserts.

#include "database/drawing/handle_slots.h"
#include "database/entities/list_walk.h"
#include "database/kvstore.h"
#include "database/native/store_io.h"
#include "database/native/table_retirement.h"
#include "kernel/support/list_walk.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace {

using kv::store::Retirements;

// The bytes a record's tag announces: its form's size, for a viewport the
// in-memory size.
template <class R>
struct Table {
  // A pointer to member, so that one constant row serves whichever database is passed in.
  list_hdr* data_area::*list;
  int32_t code;
  // Must match the word in a record's tag exactly, or readItem refuses the record without reading
  // it.
  int32_t tag_word;
  // Layers, viewports and materials are matched by name, the others by handle.
  bool keyed_by_name;
  int32_t (*write)(FILE*, const R*);
  R* (*read)(FILE*);
  void (*purge)(R*);
};

constexpr Table<appid_tbl> kAppids{
    &data_area::appid_list, TABLE_APPID,       40, false, kv_write_appid_tbl,
    kv_read_appid_tbl,      kv_purge_appid_tbl};
constexpr Table<dimstyle_tbl> kDimstyles{
    &data_area::dimstyle_list, TABLE_DIMSTYLE,       488, false, kv_write_dimstyle_tbl,
    kv_read_dimstyle_tbl,      kv_purge_dimstyle_tbl};
constexpr Table<style_tbl> kStyles{
    &data_area::style_list, TABLE_STYLE,       460, false, kv_write_style_tbl,
    kv_read_style_tbl,      kv_purge_style_tbl};
// The material record has no handle, so the name is the only key it can be matched by.
constexpr Table<material_tbl> kMaterials{
    &data_area::material_list, DATATYPE_MATERIAL,    192, true, kv_write_material_tbl,
    kv_read_material_tbl,      kv_purge_material_tbl};
constexpr Table<view_tbl> kViews{
    &data_area::view_list, TABLE_VIEW,       156, false, kv_write_view_tbl,
    kv_read_view_tbl,      kv_purge_view_tbl};
// The stored form leaves out the handle, so a viewport read from a file can be matched only by
// name. The 5168 is the tag's word, not the length of the record.
constexpr Table<vport_tbl> kVports{
    &data_area::vport_list, TABLE_VPORT,       5168, true, kv_write_vport_tbl,
    kv_read_vport_tbl,      kv_purge_vport_tbl};
constexpr Table<ucs_tbl> kUcss{&data_area::ucs_list, TABLE_UCS,       112, false, kv_write_ucs_tbl,
                               kv_read_ucs_tbl,      kv_purge_ucs_tbl};
constexpr Table<ltype_tbl> kLtypes{
    &data_area::ltype_list, TABLE_LTYPE,       1112, false, kv_write_ltype_tbl,
    kv_read_ltype_tbl,      kv_purge_ltype_tbl};
constexpr Table<layer_tbl> kLayers{
    &data_area::layer_list, TABLE_LAYER,       76, true, kv_write_layer_tbl,
    kv_read_layer_tbl,      kv_purge_layer_tbl};

// Calls visit with each table in the order of the file.
template <class Visit>
void forEachTable(Visit visit) {
  // The order of these calls fixes the order of the tables when writing. Reading uses them only to
  // look up a tag's code, so it accepts the tables in any order.
  visit(kAppids);
  visit(kDimstyles);
  visit(kStyles);
  visit(kMaterials);
  visit(kViews);
  visit(kVports);
  visit(kUcss);
  visit(kLtypes);
  visit(kLayers);
}

template <class R>
void writeTable(FILE* stream, const data_area& database, const Table<R>& table) {
  const list_hdr* list = database.*table.list;
  // Items without data are passed over, as there is no record to write for them.
  for (list_item* item : vorn::items(list))
    if (item->data) table.write(stream, static_cast<const R*>(item->data));
}

template <class R>
bool sameKey(const Table<R>& table, const R& a, const R& b) {
  // The handle comparison is compiled only for records that have one. Tables keyed by name, and
  // records without a handle, go on to the name.
  if constexpr (requires { a.handle; })
    if (!table.keyed_by_name) return a.handle == b.handle;
  return kv::sameName(a.name, b.name);
}

// The record takes the place of the database's record of the same key, which
// is retired, and goes to the tail of its list with its stored handle.
template <class R>
bool readRecord(FILE* stream, data_area& database, const Table<R>& table,
                Retirements& retirements) {
  R* record = table.read(stream);
  if (!record) return false;
  list_hdr* list = database.*table.list;
  // The record had to be read even with no list to hold it, because that moves the stream on to
  // the next tag. It is then dropped, and this counts as success.
  if (!list) {
    table.purge(record);
    return true;
  }
  if (list_item* item =
          kv::findItem<R>(list, [&](const R& held) { return sameKey(table, held, *record); })) {
    auto* replaced = static_cast<R*>(kv::unlinkItem(list, item));
    // The handle's entry must go while the replaced record still exists, or a lookup could later
    // return freed memory.
    if constexpr (requires { replaced->handle; }) kv::unindex(database, replaced->handle, replaced);
    // Retirements stores plain void pointers, so the lambda keeps the typed pointer and the purge
    // function that belongs to it.
    retirements.add(replaced, record, [purge = table.purge, replaced] { purge(replaced); });
  }
  ll_add_list_item(list, LL_TAIL, record, table.code);
  return true;
}

// The inserts are added to those already in the list, with no matching against them. Each has its
// own entity tag, which must be read before kv_read_entity.
bool readUcsIcons(FILE* stream, data_area& database, int32_t count) {
  if (!kv::store::holds(stream, int64_t{count} * kv::store::kLeastEntitySize)) return false;
  for (int32_t i = 0; i < count; ++i) {
    kv::store::Tag tag;
    if (!kv::store::readTag(stream, tag) || tag.code != KVSTORE_ENTITY) return false;
    entity* insert = kv_read_entity(stream);
    if (!insert) return false;
    // With no icon list the insert is still read, to keep the stream in step, and then freed.
    if (database.ucsicon_list)
      ll_add_list_item(database.ucsicon_list, LL_TAIL, insert, ENTITY_INSERT);
    else
      kv_purge_entity(insert);
  }
  return true;
}

// One record of the section; false when it cannot be right or cannot be read.
bool readItem(FILE* stream, data_area& database, const kv::store::Tag& tag,
              Retirements& retirements) {
  // For this code the tag's word is the number of inserts and not a size.
  if (tag.code == TABLE_UCSICON) return readUcsIcons(stream, database, tag.word);
  bool known = false;
  bool read = true;
  forEachTable([&](const auto& table) {
    // This return leaves only the lambda, so the remaining tables are still visited; known and
    // read carry the result out.
    if (table.code != tag.code) return;
    known = true;
    read = tag.word == table.tag_word && readRecord(stream, database, table, retirements);
  });
  // An unknown code counts as read, with nothing taken from the stream beyond its tag.
  return known ? read : true;
}

}  // namespace

namespace kv::store {

// Frees the replaced records, so repoint must be called before this object goes out of scope.
Retirements::~Retirements() {
  for (const Retired& r : retired_) r.purge();
}

void Retirements::add(void* replaced, void* replacement, std::function<void()> purge) {
  retired_.push_back({replaced, replacement, std::move(purge)});
}

void Retirements::repoint(scrn_glb& context) const {
  auto repointSlots = [this](auto& slots) {
    using Slot = std::remove_reference_t<decltype(slots[0])>;
    // Retired records must be taken in the order they were added. If a file holds the same key
    // twice, A is replaced by B and then B by C; a slot holding A moves to B and then to C. In
    // reverse order it would stay on B, which is about to be freed.
    for (const Retired& r : retired_)
      std::replace(std::begin(slots), std::end(slots), static_cast<Slot>(r.replaced),
                   static_cast<Slot>(r.replacement));
  };
  repointSlots(context.layer_slot);
  repointSlots(context.line_style_slot);
  repointSlots(context.material_slot);
  repointSlots(context.vport_slot);
}

int32_t readTables(FILE* stream, data_area& database, Retirements& retirements) {
  // Only the closing tag ends the section well. Running out of bytes first is an error, and
  // records read until then stay in the database.
  for (;;) {
    Tag tag;
    if (!readTag(stream, tag)) return 1;
    if (tag.code == KVSTORE_END) return 0;
    if (!readItem(stream, database, tag, retirements)) return 1;
  }
}

}  // namespace kv::store

extern "C" {

// Returns 0 for success and 1 for an error, the opposite of the record writers.
int32_t kv_write_tables(FILE* stream, data_area* database) {
  if (!stream || !database || !kv::store::writeTag(stream, KVSTORE_TABLES, 0)) return 1;
  forEachTable([&](const auto& table) { writeTable(stream, *database, table); });
  if (const list_hdr* icons = database->ucsicon_list) {
    int32_t count = 0;
    // The count goes into the tag ahead of the inserts, so it must apply the same test for data as
    // the loop that writes them.
    for (list_item* item : vorn::items(icons)) count += item->data != nullptr;
    kv::store::writeTag(stream, TABLE_UCSICON, count);
    for (list_item* item : vorn::items(icons))
      if (item->data) kv_write_entity(stream, static_cast<const entity*>(item->data));
  }
  return kv::store::writeTag(stream, KVSTORE_END, 0) ? 0 : 1;
}

// Without a screen context to hold them, replaced records are freed at once.
int32_t kv_read_tables(FILE* stream, data_area* database) {
  if (!stream || !database) return 1;
  kv::store::Retirements retirements;
  return kv::store::readTables(stream, *database, retirements);
}

}  // extern "C"
