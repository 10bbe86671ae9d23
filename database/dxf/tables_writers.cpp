// The TABLES section of R13 and R14 files. R14 adds what its readers require:
// the application "ACAD" and a BLOCK_RECORD table with the two space blocks.

#include "database/dxf/dxf_writers.h"
#include "database/kvblock.h"

#include <algorithm>
#include <string_view>

namespace {

using kv::dxf::DxfVersion;
using kv::dxf::isNoname;

// Records that were never named stay out; the count still takes them.
template <class Record, class Extra = decltype([] {})>
void putTable(FILE* file, data_area& database, int32_t code, int32_t (*put)(FILE*, const Record*),
              int32_t flag, Extra extra = {}) {
  // The order here is fixed: table header, the list's records, whatever extra prints, then the
  // table end. Both the header and the record list are looked up by the same code, so Record and
  // put must be the type and writer that belong to that code.
  kv_dxfo_start_table(&database, file, code);
  kv::dxf::putTableRecords<Record>(file, kv_get_data_list(&database, code), flag,
                                   [&](Record& record) {
                                     if (!isNoname(record.name)) put(file, &record);
                                   });
  // Runs inside the still open table, after the stored records. The default does nothing.
  extra();
  kv_dxfo_end_table(file);
}

// Walks the whole application list without an early exit; found gathers over the records and stays
// true once set.
bool hasAcad(const data_area& database) {
  bool found = false;
  kv::dxf::forEachRecord<appid_tbl>(
      kv_get_data_list(&database, TABLE_APPID),
      [&](const appid_tbl& r) { found |= kv_strcmp(r.name, "ACAD"); });
  return found;
}

// Code and value lines alternate. The handle, group 5, is the fixed text 11 and does not come from
// the database.
void putFixedAcad(FILE* file) {
  kv::dxf::Writer(file).verbatim({"  0", "APPID", "  5", "11", "100", "AcDbSymbolTableRecord",
                                  "100", "AcDbRegAppTableRecord", "  2", "ACAD", "  70", "0"});
}

// The space blocks have fixed records; the UCS icon's blocks stay out of files.
constexpr std::string_view kUnwrittenBlockRecords[] = {
    "*PAPER_SPACE",    "*MODEL_SPACE",   "ZIZEVORUD",      "ZIZEVORUD_RIGHT",
    "ZIZEVORUD_FRONT", "ZIZEVORUD_LEFT", "ZIZEVORUD_BACK", "ZIZEVORUD_BOTTOM",
};

// The record lives only for this call and starts zeroed. The handle is set after kv_set_block_tbl,
// so that call cannot replace it.
void putSpaceRecord(FILE* file, const char* name, uint32_t handle) {
  block_tbl record{};
  kv_set_block_tbl(name, &record);
  record.handle = handle;
  kv_dxfo_put_block_tbl(file, &record);
}

// The two space blocks come first with fixed handles. Database records of the same names are then
// filtered out, so neither block is written twice.
void putBlockRecordTable(FILE* file, data_area& database) {
  kv_dxfo_start_table(&database, file, TABLE_BLOCK_RECORD);
  putSpaceRecord(file, "*MODEL_SPACE", 0x19);
  putSpaceRecord(file, "*PAPER_SPACE", 0x16);
  kv::dxf::forEachRecord<block_tbl>(database.block_record_list, [&](const block_tbl& record) {
    if (std::ranges::find(kUnwrittenBlockRecords, kv::dxf::field(record.name)) ==
        std::end(kUnwrittenBlockRecords))
      kv_dxfo_put_block_tbl(file, &record);
  });
  kv_dxfo_end_table(file);
}

// R13 and R14 share this order of tables; R14 differs only by the extra application and the last
// table.
void putTablesSection(FILE* file, const scrn_glb& context, DxfVersion version) {
  data_area& database = *context.drawing;
  // Worked out once, so that all tables written through putTable get the same flag.
  const int32_t flag = kv::dxf::exchangeFlag(context);
  const bool r14 = version == DxfVersion::R14;
  kv_dxfo_start_tables_sec(file);
  putTable(file, database, TABLE_VPORT, kv_dxfo_put_vport_tbl, flag);
  putTable(file, database, TABLE_LTYPE, kv_dxfo_put_ltype_tbl, flag);
  putTable(file, database, TABLE_LAYER, kv_dxfo_put_layer_tbl, flag);
  putTable(file, database, TABLE_STYLE, kv_dxfo_put_style_tbl, flag);
  putTable(file, database, TABLE_VIEW, kv_dxfo_put_view_tbl, flag);
  putTable(file, database, TABLE_UCS, kv_dxfo_put_ucs_tbl, flag);
  putTable(file, database, TABLE_APPID, kv_dxfo_put_appid_tbl, flag, [&] {
    // Placed after the stored applications and before the table closes. For R13, hasAcad is not
    // even called.
    if (r14 && !hasAcad(database)) putFixedAcad(file);
  });
  putTable(file, database, TABLE_DIMSTYLE, kv_dxfo_put_dimstyle_tbl, flag);
  if (r14) putBlockRecordTable(file, database);
  kv_dxfo_end_section(file);
}

}  // namespace

namespace kv::dxf {

// Makes no checks of its own: the file must be open and the context must hold a drawing, which
// putTablesSection dereferences.
void writeR14TablesSection(FILE* file, const scrn_glb& context) {
  putTablesSection(file, context, DxfVersion::R14);
}

}  // namespace kv::dxf

extern "C" int32_t kv_write_dxf_tables_section(FILE* file, scrn_glb* context) {
  // Must come before the call below, which dereferences the context and its drawing. On this path
  // nothing is written.
  if (!file || !kv::dxf::hasDrawing(context)) return 1;
  putTablesSection(file, *context, DxfVersion::R13);
  return 0;
}
