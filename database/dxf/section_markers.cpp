// The pairs that open and close every section, table and block the writers
// write.

#include "database/dxf/dxf_writers.h"

#include <string_view>

namespace {

using kv::dxf::Writer;

int32_t putWord(FILE* file, std::string_view word) {
  if (!file) return 1;
  Writer(file).text(0, word);
  return 0;
}

int32_t startSection(FILE* file, std::string_view name) {
  if (!file) return 1;
  Writer out(file);
  out.text(0, "SECTION");
  out.text(2, name);
  return 0;
}

struct TableHead {
  int32_t code;
  const char* name;
  const char* handle;
};

// Each table's head carries a handle of its own, the same in every file.
constexpr TableHead kTableHeads[] = {
    {TABLE_VPORT, "VPORT", "8"},
    {TABLE_LTYPE, "LTYPE", "5"},
    {TABLE_LAYER, "LAYER", "2"},
    {TABLE_STYLE, "STYLE", "3"},
    {TABLE_VIEW, "VIEW", "6"},
    {TABLE_UCS, "UCS", "7"},
    {TABLE_APPID, "APPID", "9"},
    {TABLE_DIMSTYLE, "DIMSTYLE", "A"},
    {TABLE_BLOCK_RECORD, "BLOCK_RECORD", "1"},
};

const TableHead* findHead(int32_t code) {
  for (const TableHead& head : kTableHeads)
    if (head.code == code) return &head;
  return nullptr;
}

}  // namespace

const char* kv::dxf::tableName(int32_t code) {
  const TableHead* head = findHead(code);
  return head ? head->name : nullptr;
}

extern "C" {

int32_t kv_dxfo_start_header_sec(FILE* file) { return startSection(file, "HEADER"); }
int32_t kv_dxfo_start_tables_sec(FILE* file) { return startSection(file, "TABLES"); }
int32_t kv_dxfo_start_blocks_sec(FILE* file) { return startSection(file, "BLOCKS"); }
int32_t kv_dxfo_start_entity_sec(FILE* file) { return startSection(file, "ENTITIES"); }
int32_t kv_dxfo_end_section(FILE* file) { return putWord(file, "ENDSEC"); }
int32_t kv_dxfo_end_table(FILE* file) { return putWord(file, "ENDTAB"); }
int32_t kv_dxfo_start_block(FILE* file) { return putWord(file, "BLOCK"); }
int32_t kv_dxfo_end_block(FILE* file) { return putWord(file, "ENDBLK"); }
int32_t kv_dxfo_end_of_file(FILE* file) { return putWord(file, "EOF"); }

// A code outside the tables writes the bare "TABLE" word and nothing more.
int32_t kv_dxfo_start_table(data_area*, FILE* file, int32_t code) {
  if (!file) return 1;
  Writer out(file);
  out.text(0, "TABLE");
  if (const TableHead* head = findHead(code)) {
    out.text(2, head->name);
    out.text(5, head->handle);
    out.text(100, "AcDbSymbolTable");
  }
  return 0;
}

}  // extern "C"
