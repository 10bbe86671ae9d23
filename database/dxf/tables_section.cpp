// The TABLES section: each kind of table read into a staging list and merged
// into the database by name, the database's own records first.

#include "database/drawing/name_index.h"
#include "database/dxf/dxf_internal.h"
#include "database/dxf/dxf_io.h"
#include "database/dxf/file_handles.h"
#include "kernel/support/list_walk.h"

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_set>

namespace {

using kv::dxf::startsWith;

constexpr int32_t kEmptyTable = 9999;
constexpr int32_t kSectionEnded = 9998;
constexpr int32_t kDwgMgr = 9;

struct TableWord {
  const char* word;
  int32_t kind;
};

// BLOCK_RECORD before any shorter word it begins with.
constexpr TableWord kWords[] = {
    {"LTYPE", TABLE_LTYPE}, {"LAYER", TABLE_LAYER},
    {"VPORT", TABLE_VPORT}, {"VIEW", TABLE_VIEW},
    {"STYLE", TABLE_STYLE}, {"UCS", TABLE_UCS},
    {"DWGMGR", kDwgMgr},    {"DIMSTYLE", TABLE_DIMSTYLE},
    {"APPID", TABLE_APPID}, {"BLOCK_RECORD", TABLE_BLOCK_RECORD},
};

int32_t kindOf(const char* value) {
  for (const auto& w : kWords)
    if (startsWith(value, w.word)) return w.kind;
  return 0;
}

void readTable(FILE* file, list_hdr* list, int32_t kind) {
  switch (kind) {
    case TABLE_VPORT: kv_dxfi_get_vport_tbl(file, list); break;
    case TABLE_LTYPE: kv_dxfi_get_ltype_tbl(file, list); break;
    case TABLE_LAYER: kv_dxfi_get_layer_tbl(file, list); break;
    case TABLE_STYLE: kv_dxfi_get_style_tbl(file, list); break;
    case TABLE_VIEW: kv_dxfi_get_view_tbl(file, list); break;
    case TABLE_UCS: kv_dxfi_get_ucs_tbl(file, list); break;
    case TABLE_APPID: kv_dxfi_get_appid_tbl(file, list); break;
    case TABLE_DIMSTYLE: kv_dxfi_get_dimstyle_tbl(file, list); break;
    case TABLE_BLOCK_RECORD: kv_dxfi_get_block_tbl(file, list); break;
    default: break;
  }
}

bool isReadKind(int32_t kind) { return kind != 0 && kind != kDwgMgr && kind < kSectionEnded; }

// What the merge needs of one kind of record.
template <class Record>
struct Table {
  list_hdr* list;
  int32_t (*update)(data_area*, int32_t, Record*);
  void (*purge)(Record*);
};

// The names of a database's records in upper case, as the merge compares
// them: those of the records the list held before that are not in upper case
// already, and every record's own name through an index that follows the
// list as the merge appends to it.
template <class Record>
class TakenNames {
 public:
  explicit TakenNames(const list_hdr* list) : list_(list) {
    for (const list_item* item : vorn::items(list)) {
      const char* name = static_cast<const Record*>(item->data)->name;
      char upper[32];
      kv_strcpy(upper, sizeof upper, name);
      kv::dxf::toUpper(upper);
      if (std::strcmp(upper, name) != 0) upper_.insert(upper);
    }
  }
  bool has(const char* name) {
    return upper_.count(name) != 0 || index_.find(list_, name, nameOf) != nullptr;
  }

 private:
  static const char* nameOf(const void* record) { return static_cast<const Record*>(record)->name; }

  const list_hdr* list_;
  std::unordered_set<std::string> upper_;
  kv::NameIndex index_;
};

template <class Record>
void merge(data_area& database, Record* record, int32_t kind, const Table<Record>& table,
           TakenNames<Record>& taken) {
  kv::dxf::toUpper(record->name);
  const bool unnamed = std::strcmp(record->name, "NONAME") == 0;
  if constexpr (std::is_same_v<Record, vport_tbl>) {
    if (unnamed || std::strcmp(record->name, "*ACTIVE") == 0) {
      record->status = 1;
      kv_get_next_name(&database, kind, record->name);
    }
  } else if (unnamed) {
    kv_get_next_name(&database, kind, record->name);
  }
  if (!record->name[0] || taken.has(record->name)) {
    table.purge(record);
    return;
  }
  if (kv::dxf::keepFileHandle(database, record->handle, record, kind)) {
    ll_add_list_item(table.list, LL_TAIL, record, kind);
  } else {
    record->handle = 0;
    if (!table.update(&database, UPDATE_ADD, record)) table.purge(record);
  }
}

// Passes over the pairs from where the file stands as a reader of one kind
// of table does, calling read(kind) at the first record of each table of a
// kind that is read, with the file after the record's name; read returns true
// when it has read the table, which ends the pass with 0. Otherwise the pass
// ends with 2 at the end of the section, 1 at the end of the file, and 3 at
// the first pair 0 that starts no table when only_tables is set.
template <class Read>
int32_t scanTables(FILE* file, bool only_tables, Read read) {
  int32_t code = -1;
  char value[kv::dxf::kValueSize];
  while (kv_dxfi_read_grpval(file, &code, value) == 0) {
    if (code != 0 || startsWith(value, "ENDTAB")) continue;
    if (startsWith(value, "ENDSEC")) return 2;
    if (!startsWith(value, "TABLE")) {
      if (only_tables) return 3;
      continue;
    }
    const int32_t found = kv_dxfi_get_table_kind(file, &code, value);
    if (found == kSectionEnded) return 2;
    if (isReadKind(found) && read(found)) return 0;
  }
  return 1;
}

// Where the first table of each kind starts, found in one pass from the
// start of the TABLES section, so that each kind is read without passing over
// the file again; each kind is read as kv_dxfi_load_tables reads it.
class TableStarts {
 public:
  explicit TableStarts(FILE* file) : file_(file) {
    end_ = scanTables(file, false, [this](int32_t kind) {
      starts_.try_emplace(kind, ftello(file_));
      return false;
    });
  }

  int32_t load(list_hdr* list, int32_t kind) const {
    const auto start = starts_.find(kind);
    if (start == starts_.end()) return end_;
    if (fseeko(file_, start->second, SEEK_SET) != 0) return 1;
    readTable(file_, list, kind);
    return 0;
  }

 private:
  FILE* file_;
  std::map<int32_t, off_t> starts_;
  int32_t end_;
};

template <class Record>
void mergeAll(data_area& database, list_hdr* staged, int32_t kind, const Table<Record>& table) {
  TakenNames<Record> taken(table.list);
  while (staged->head)
    merge(database, static_cast<Record*>(ll_pop_list(staged)), kind, table, taken);
}

}  // namespace

int32_t kv_dxfi_get_table_kind(FILE* file, int32_t* code, char* value) {
  while (kv_dxfi_read_grpval(file, code, value) == 0) {
    if (*code == 2 && !kindOf(value)) return 0;
    if (*code != 0) continue;
    if (startsWith(value, "ENDTAB")) return kEmptyTable;
    if (startsWith(value, "ENDSEC")) return kSectionEnded;
    return kindOf(value);
  }
  return 0;
}

void kv_dxfi_merge_tables(data_area* database, list_hdr* list, int32_t kind) {
  if (!database || !list) return;
  data_area& d = *database;
  switch (kind) {
    case TABLE_VPORT:
      mergeAll(d, list, kind,
               Table<vport_tbl>{d.vport_list, kv_update_vport_table, kv_purge_vport_tbl});
      break;
    case TABLE_LTYPE:
      mergeAll(d, list, kind,
               Table<ltype_tbl>{d.ltype_list, kv_update_ltype_table, kv_purge_ltype_tbl});
      break;
    case TABLE_LAYER:
      mergeAll(d, list, kind,
               Table<layer_tbl>{d.layer_list, kv_update_layer_table, kv_purge_layer_tbl});
      break;
    case TABLE_STYLE:
      mergeAll(d, list, kind,
               Table<style_tbl>{d.style_list, kv_update_style_table, kv_purge_style_tbl});
      break;
    case TABLE_VIEW:
      mergeAll(d, list, kind,
               Table<view_tbl>{d.view_list, kv_update_view_table, kv_purge_view_tbl});
      break;
    case TABLE_UCS:
      mergeAll(d, list, kind, Table<ucs_tbl>{d.ucs_list, kv_update_ucs_table, kv_purge_ucs_tbl});
      break;
    case TABLE_APPID:
      mergeAll(d, list, kind,
               Table<appid_tbl>{d.appid_list, kv_update_appid_table, kv_purge_appid_tbl});
      break;
    case TABLE_DIMSTYLE:
      mergeAll(
          d, list, kind,
          Table<dimstyle_tbl>{d.dimstyle_list, kv_update_dimstyle_table, kv_purge_dimstyle_tbl});
      break;
    default:
      // Block records are made from the BLOCKS section.
      while (list->head) kv_purge_block_tbl(static_cast<block_tbl*>(ll_pop_list(list)));
      break;
  }
}

extern "C" {

int32_t kv_dxfi_find_table_section(FILE* file, int32_t from_current) {
  return kv::dxf::findSection(file, from_current, "TABLES", false);
}

int32_t kv_dxfi_load_tables(FILE* file, list_hdr* list, int32_t kind) {
  if (!file) return 1;
  return scanTables(file, kind == 0, [&](int32_t found) {
    if (kind != 0 && found != kind) return false;
    readTable(file, list, found);
    return true;
  });
}

int32_t kv_dxfi_read_tables_section(FILE* file, data_area* database) {
  if (!database) return 1;
  static constexpr int32_t kOrder[] = {TABLE_VPORT, TABLE_LTYPE,    TABLE_LAYER,
                                       TABLE_STYLE, TABLE_VIEW,     TABLE_UCS,
                                       TABLE_APPID, TABLE_DIMSTYLE, TABLE_BLOCK_RECORD};
  list_hdr* staged = ll_create_list();
  if (!staged) return 1;
  const std::optional<TableStarts> starts = kv_dxfi_find_table_section(file, 0) == 0
                                                ? std::make_optional<TableStarts>(file)
                                                : std::nullopt;
  int32_t result = 0;
  for (const int32_t kind : kOrder) {
    const list_hdr* list =
        kind == TABLE_BLOCK_RECORD ? database->block_record_list : kv_get_data_list(database, kind);
    if (!list || !starts) {
      result = 1;
      break;
    }
    const int32_t loaded = starts->load(staged, kind);
    kv_dxfi_merge_tables(database, staged, kind);
    if (loaded == 1) {
      kv_display_msg("ABEND", 0, "kv_dxfi_read_tables_section");
      result = 1;
      break;
    }
  }
  ll_purge_list(staged);
  return result;
}

}  // extern "C"
