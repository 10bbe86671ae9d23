// BLOCK_RECORD and DIMSTYLE table records.

#include "database/kvtable.h"
#include "database/tables/record_memory.h"

extern "C" {

// Creates block and dimension style records and resets them to their defaults. Each create
// function allocates a record, runs the matching init on it and writes the name last, because init
// clears the whole record and would wipe a name set earlier. When allocation fails, init returns
// at once on the null, the name is skipped and the caller receives null.
block_tbl* kv_create_block_tbl(const char* name) {
  auto* record = kv::createRecord<block_tbl>("kv_create_block_tbl");
  kv_init_block_tbl(record);
  if (record && name) kv_strcpy(record->name, sizeof record->name, name);
  return record;
}

void kv_init_block_tbl(block_tbl* record) {
  if (!record) return;
  kv::clearRecord(record);
  kv_strcpy(record->name, sizeof record->name, "NONAME");
}

dimstyle_tbl* kv_create_dimstyle_tbl(const char* name) {
  auto* record = kv::createRecord<dimstyle_tbl>("kv_create_dimstyle_tbl");
  kv_init_dimstyle_tbl(record);
  // Without a name the record keeps the "NONAME" that init gave it.
  if (record && name) kv_strcpy(record->name, sizeof record->name, name);
  return record;
}

void kv_init_dimstyle_tbl(dimstyle_tbl* record) {
  if (!record) return;
  // Fields not assigned below stay 0, whatever the record held before.
  kv::clearRecord(record);
  kv_strcpy(record->name, sizeof record->name, "NONAME");
  record->dimscale = 1.0;
  record->dimasz = 0.18;
  record->dimexo = 0.0625;
  record->dimdli = 0.38;
  record->dimexe = 0.18;
  record->dimtxt = 0.18;
  record->dimcen = 0.09;
  record->dimaltf = 25.4;
  record->dimlfac = 1.0;
  record->dimtfac = 1.0;
  record->dimgap = 0.09;
  record->dimtih = 1;
  record->dimtoh = 1;
  record->dimaltd = 2;
  record->dimunit = 2;
  record->dimdec = 4;
  record->dimtdec = 4;
  record->dimaltu = 2;
  record->dimalttd = 2;
  record->dimtolj = 1;
  record->dimfit = 3;
}

}  // extern "C"
