// STYLE, APPID and MLINESTYLE table records.

#include "database/kvtable.h"
#include "database/tables/record_memory.h"

extern "C" {

// A style made for the placeholder name is the standard style.
style_tbl* kv_create_style_tbl(const char* name) {
  auto* record = kv::createRecord<style_tbl>("kv_create_style_tbl");
  kv_init_style_tbl(record);
  if (record && name && !kv_strcmp(name, "NONAME"))
    kv_strcpy(record->name, sizeof record->name, name);
  return record;
}

void kv_init_style_tbl(style_tbl* record) {
  if (!record) return;
  kv::clearRecord(record);
  kv_strcpy(record->name, sizeof record->name, "STANDARD");
  record->width_factor = 1.0;
  record->last_height = 0.2;
  kv_strcpy(record->font_file, sizeof record->font_file, "txt");
}

appid_tbl* kv_create_appid_tbl(const char* name) {
  auto* record = kv::createRecord<appid_tbl>("kv_create_appid");
  kv_init_appid_tbl(record);
  if (record && name) kv_strcpy(record->name, sizeof record->name, name);
  return record;
}

void kv_init_appid_tbl(appid_tbl* record) {
  if (!record) return;
  kv::clearRecord(record);
  kv_strcpy(record->name, sizeof record->name, "NONAME");
}

mlstyle_tbl* kv_create_mlstyle_tbl(const char* name) {
  auto* record = kv::createRecord<mlstyle_tbl>("kv_create_mlstyle_tbl");
  kv_init_mlstyle_tbl(record);
  if (record && name) kv_strcpy(record->name, sizeof record->name, name);
  return record;
}

void kv_init_mlstyle_tbl(mlstyle_tbl* record) {
  if (!record) return;
  kv::clearRecord(record);
  kv_strcpy(record->name, sizeof record->name, "NONAME");
  record->start_angle = 90.0;
  record->end_angle = 90.0;
  record->fill_color = 9008;  // by block
  for (mlstyle_element& element : record->elements) element.color = 256;  // by layer
}

}  // extern "C"
