// Table records enter and leave a database only through these updates: an
// added record gets a handle, a generated name in place of "NONAME" where its
// table has one, a place at the tail of its list and an entry in the handle
// index; one its list has no room for gets none of them and stays the caller's.

#include "database/drawing/handle_slots.h"
#include "database/drawing/name_index.h"
#include "database/drawing/table_append.h"
#include "database/kvdata.h"
#include "database/entities/list_walk.h"
#include "database/support/vport_settings.h"

namespace {

template <class Record>
struct Table {
  list_hdr* data_area::*list;
  int32_t code;
  // 0 where "NONAME" stays as it is.
  int32_t name_kind;
  // Layers and viewports are found by name for removal and can be replaced.
  bool keyed_by_name;
  // Found by name through the database's index, where tables grow large and
  // every setter of a name tells the index.
  bool indexed;
  void (*purge)(Record*);
  // Copies the fields a replacement changes; null where the table has none.
  void (*replace)(const Record& from, Record& to);
};

void replaceLayer(const layer_tbl& from, layer_tbl& to) {
  kv_set_layer_tbl(from.name, from.flags, from.color, from.linetype, &to);
}

constexpr Table<appid_tbl> kAppids{&data_area::appid_list, TABLE_APPID, 11, false, false,
                                   kv_purge_appid_tbl,     nullptr};
constexpr Table<dimstyle_tbl> kDimstyles{
    &data_area::dimstyle_list, TABLE_DIMSTYLE, 12, false, false, kv_purge_dimstyle_tbl, nullptr};
constexpr Table<ltype_tbl> kLtypes{&data_area::ltype_list, TABLE_LTYPE, 4, false, true,
                                   kv_purge_ltype_tbl,     nullptr};
constexpr Table<layer_tbl> kLayers{&data_area::layer_list, TABLE_LAYER, 0, true, true,
                                   kv_purge_layer_tbl,     replaceLayer};
constexpr Table<mlstyle_tbl> kMlstyles{&data_area::mlstyle_list, TABLE_MLSTYLE, 13, false, false,
                                       kv_purge_mlstyle_tbl,     nullptr};
constexpr Table<style_tbl> kStyles{&data_area::style_list, TABLE_STYLE, 6, false, true,
                                   kv_purge_style_tbl,     nullptr};
constexpr Table<ucs_tbl> kUcss{&data_area::ucs_list, TABLE_UCS, 8, false, false,
                               kv_purge_ucs_tbl,     nullptr};
constexpr Table<view_tbl> kViews{&data_area::view_list, TABLE_VIEW, 7, false, false,
                                 kv_purge_view_tbl,     nullptr};
constexpr Table<vport_tbl> kVports{&data_area::vport_list, TABLE_VPORT,           0, true, false,
                                   kv_purge_vport_tbl,     vorn::setVportSettings};

constexpr const Table<ltype_tbl>& tableOf(const ltype_tbl*) { return kLtypes; }
constexpr const Table<layer_tbl>& tableOf(const layer_tbl*) { return kLayers; }
constexpr const Table<style_tbl>& tableOf(const style_tbl*) { return kStyles; }
constexpr const Table<ucs_tbl>& tableOf(const ucs_tbl*) { return kUcss; }
constexpr const Table<view_tbl>& tableOf(const view_tbl*) { return kViews; }
constexpr const Table<vport_tbl>& tableOf(const vport_tbl*) { return kVports; }

// 0, with the record untouched and left to the caller, when the list has no
// room for it: its handle and generated name are only taken once it is in.
template <class Record>
int32_t append(data_area* database, list_hdr* list, const Table<Record>& table, Record* record) {
  if (!ll_add_list_item(list, LL_TAIL, record, table.code)) return 0;
  record->handle = kv_get_next_handle(database);
  if (table.name_kind && kv::sameName(record->name, "NONAME"))
    kv_get_next_name(database, table.name_kind, record->name);
  int32_t type = table.code;
  kv_update_object_list(database, HANDLE_ENTER, record->handle, record, &type);
  return ll_get_list_count(list);
}

template <class Record>
list_item* itemNamed(data_area* database, const list_hdr* list, const Table<Record>& table,
                     const char* name) {
  return table.indexed ? kv::findItemNamed<Record>(*database, list, name)
                       : kv::findItem<Record>(
                             list, [name](const Record& r) { return kv::sameName(r.name, name); });
}

template <class Record>
int32_t add(data_area* database, list_hdr* list, const Table<Record>& table, Record* record) {
  if (!record->name[0] || itemNamed(database, list, table, record->name)) return 0;
  return append(database, list, table, record);
}

template <class Record>
int32_t remove(data_area* database, list_hdr* list, const Table<Record>& table,
               const Record* record) {
  if (!record->name[0]) return 0;
  list_item* item = table.keyed_by_name ? itemNamed(database, list, table, record->name)
                                        : kv::findItem<Record>(list, [&](const Record& candidate) {
                                            return candidate.handle == record->handle;
                                          });
  if (item) {
    auto* found = static_cast<Record*>(kv::unlinkItem(list, item));
    if (table.indexed) kv::nameIndex(*database, list).forget();
    kv::unindex(*database, found->handle, found);
    table.purge(found);
  }
  return ll_get_list_count(list);
}

template <class Record>
int32_t replace(data_area* database, list_hdr* list, const Table<Record>& table,
                const Record* record) {
  list_item* item = itemNamed(database, list, table, record->name);
  if (!item) return 0;
  auto* found = static_cast<Record*>(item->data);
  if (found != record) table.replace(*record, *found);
  return ll_get_list_count(list);
}

template <class Record>
int32_t update(data_area* database, int32_t operation, Record* record, const Table<Record>& table) {
  if (!database || !record) return 0;
  list_hdr* list = database->*table.list;
  if (!list) return 0;
  switch (operation) {
    case UPDATE_ADD: return add(database, list, table, record);
    case UPDATE_REPLACE: return table.replace ? replace(database, list, table, record) : 0;
    case UPDATE_REMOVE: return remove(database, list, table, record);
    default: return 0;
  }
}

list_item* firstMaterialNamed(const list_hdr* list, const char* name) {
  return kv::findItem<material_tbl>(
      list, [name](const material_tbl& material) { return kv::sameName(material.name, name); });
}

void purgeMaterial(list_hdr* list, list_item* item) {
  kv_purge_material_tbl(static_cast<material_tbl*>(kv::unlinkItem(list, item)));
}

}  // namespace

namespace kv {

template <class Record>
bool appendNewTableRecord(data_area& database, Record* record) {
  const auto& table = tableOf(record);
  if (append(&database, database.*table.list, table, record)) return true;
  table.purge(record);
  return false;
}

template bool appendNewTableRecord(data_area&, ltype_tbl*);
template bool appendNewTableRecord(data_area&, layer_tbl*);
template bool appendNewTableRecord(data_area&, style_tbl*);
template bool appendNewTableRecord(data_area&, ucs_tbl*);
template bool appendNewTableRecord(data_area&, view_tbl*);
template bool appendNewTableRecord(data_area&, vport_tbl*);

}  // namespace kv

extern "C" {

int32_t kv_update_appid_table(data_area* database, int32_t operation, appid_tbl* record) {
  return update(database, operation, record, kAppids);
}

int32_t kv_update_dimstyle_table(data_area* database, int32_t operation, dimstyle_tbl* record) {
  return update(database, operation, record, kDimstyles);
}

int32_t kv_update_ltype_table(data_area* database, int32_t operation, ltype_tbl* record) {
  return update(database, operation, record, kLtypes);
}

int32_t kv_update_layer_table(data_area* database, int32_t operation, layer_tbl* record) {
  return update(database, operation, record, kLayers);
}

int32_t kv_update_mlstyle_table(data_area* database, int32_t operation, mlstyle_tbl* record) {
  return update(database, operation, record, kMlstyles);
}

int32_t kv_update_style_table(data_area* database, int32_t operation, style_tbl* record) {
  return update(database, operation, record, kStyles);
}

int32_t kv_update_ucs_table(data_area* database, int32_t operation, ucs_tbl* record) {
  return update(database, operation, record, kUcss);
}

int32_t kv_update_view_table(data_area* database, int32_t operation, view_tbl* record) {
  return update(database, operation, record, kViews);
}

int32_t kv_update_vport_table(data_area* database, int32_t operation, vport_tbl* record) {
  return update(database, operation, record, kVports);
}

// Materials have no handle: the list is kept by name alone, without checks.
// A record the list has no room for is refused with 0 and stays the caller's.
int32_t kv_update_material_table(data_area* database, int32_t operation, material_tbl* record) {
  if (!database || !record || !database->material_list) return 0;
  list_hdr* list = database->material_list;
  switch (operation) {
    case UPDATE_ADD:
      if (!ll_add_list_item(list, LL_TAIL, record, DATATYPE_MATERIAL)) return 0;
      break;
    case UPDATE_REPLACE: {
      // A record that is already the list's own replaces nothing; the old one
      // goes only once the new one is in.
      list_item* item = firstMaterialNamed(list, record->name);
      if (item && item->data == record) break;
      if (!ll_add_list_item(list, LL_TAIL, record, DATATYPE_MATERIAL)) return 0;
      if (item) purgeMaterial(list, item);
      break;
    }
    case UPDATE_REMOVE:
      if (list_item* item = firstMaterialNamed(list, record->name)) purgeMaterial(list, item);
      break;
    default: return 0;
  }
  return ll_get_list_count(list);
}

}  // extern "C"
