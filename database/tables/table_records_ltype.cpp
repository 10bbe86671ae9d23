// LTYPE and MATERIAL table records.

#include "database/kvtable.h"
#include "database/tables/record_memory.h"

namespace {

constexpr int32_t kInUse = 64;
// The character code of "A".
constexpr int32_t kAlignedAtEnds = 65;

}  // namespace

extern "C" {

ltype_tbl* kv_create_ltype_tbl(const char* name) {
  auto* record = kv::createRecord<ltype_tbl>("kv_create_ltype_tbl");
  kv_init_ltype_tbl(record);
  if (record && name) {
    kv_strcpy(record->name, sizeof record->name, name);
    kv_strcpy(record->description, sizeof record->description, "Unknown");
  }
  return record;
}

void kv_init_ltype_tbl(ltype_tbl* record) {
  if (!record) return;
  kv::clearRecord(record);
  kv_strcpy(record->name, sizeof record->name, "CONTINUOUS");
  kv_strcpy(record->description, sizeof record->description, "Solid Line");
  record->flags = kInUse;
  record->alignment = kAlignedAtEnds;
}

material_tbl* kv_create_material_tbl(void) {
  auto* record = kv::createRecord<material_tbl>("kv_create_material_tbl");
  kv_init_material_tbl(record);
  return record;
}

void kv_init_material_tbl(material_tbl* record) {
  if (!record) return;
  kv::clearRecord(record);
  record->material_id = -1;
  kv_strcpy(record->name, sizeof record->name, "NONAME");
  record->shade_factor = 1.0f;
  record->specular_exponent = 1;
}

}  // extern "C"
