// LAYER table records.

#include "database/kvtable.h"
#include "database/tables/record_memory.h"
#include "database/tables/renamed_records.h"

#include <utility>

extern "C" {

// Creates layer records and gives access to their name, line type, color and status flags. The
// color and status setters return the value they replace, so a caller can put it back later. Names
// are changed through renameRecord, which counts the change for indexes of names, while the line
// type is copied without being counted.
layer_tbl* kv_create_layer_tbl(const char* name) {
  auto* record = kv::createRecord<layer_tbl>("kv_create_layer_tbl");
  if (!record) return nullptr;
  kv_strcpy(record->name, sizeof record->name, name);
  kv_strcpy(record->linetype, sizeof record->linetype, "CONTINUOUS");
  return record;
}

void kv_init_layer_tbl(layer_tbl* record) {
  if (!record) return;
  kv::clearRecord(record);
  kv_strcpy(record->name, sizeof record->name, "NONAME");
  kv_strcpy(record->linetype, sizeof record->linetype, "CONTINUOUS");
}

void kv_get_layer_tbl(char* name, int32_t* flags, int32_t* color, char* linetype,
                      const layer_tbl* record) {
  *flags = record->flags;
  *color = record->color;
  // The sizes are those of the record's fields, so each buffer must be at least as large as the
  // field copied into it.
  kv_strcpy(linetype, sizeof record->linetype, record->linetype);
  kv_strcpy(name, sizeof record->name, record->name);
}

int32_t kv_set_layer_color(layer_tbl* record, int32_t color) {
  return std::exchange(record->color, color);
}

int32_t kv_get_layer_color(const layer_tbl* record) { return record->color; }

int32_t kv_set_layer_status(layer_tbl* record, int32_t flags) {
  return std::exchange(record->flags, flags);
}

int32_t kv_get_layer_status(const layer_tbl* record) { return record->flags; }

void kv_set_layer_name(layer_tbl* record, const char* name) {
  kv::renameRecord(record->name, name);
}

void kv_set_layer_line_style(layer_tbl* record, const char* name) {
  kv_strcpy(record->linetype, sizeof record->linetype, name);
}

// Points into the record itself, so it lasts only as long as the record, and a change written
// through it is not counted as a rename.
char* kv_get_layer_name(layer_tbl* record) { return record->name; }

char* kv_get_layer_line_style(layer_tbl* record) { return record->linetype; }

int32_t kv_get_layer_namevb(const layer_tbl* record, char* buffer) {
  if (!buffer) return 0;
  kv_strcpy(buffer, sizeof record->name, record->name);
  return kv_strlen(buffer);
}

int32_t kv_get_layer_line_stylevb(const layer_tbl* record, char* buffer) {
  if (!buffer) return 0;
  kv_strcpy(buffer, sizeof record->linetype, record->linetype);
  return kv_strlen(buffer);
}

int32_t kv_layer_on(const layer_tbl* record) {
  return record->color < 0 || (record->flags & (KV_LAYER_OFF | KV_LAYER_FROZEN)) == 0;
}

// Being frozen only in new viewports counts as frozen here too.
int32_t kv_layer_frozen(const layer_tbl* record) {
  return (record->flags & (KV_LAYER_FROZEN | KV_LAYER_FROZEN_IN_NEW_VIEWPORTS)) != 0;
}

int32_t kv_layer_locked(const layer_tbl* record) { return (record->flags & KV_LAYER_LOCKED) != 0; }

// A test on 16-bit pattern words: any of the n leading bits set. The shift
// count wraps as the processor's arithmetic shift does.
int32_t kv_bit_set(int32_t value, int32_t n) {
  // For n = 4 the shift is 12: 0x1000 becomes 1 and tests as set, while 0x0800 becomes 0 because
  // its bit is the fifth. For n = 0 the shift is 16, which leaves nothing of a 16-bit word.
  const int shift = (16 - n) & 31;
  return ((value >> shift) & 0x1FFFF) != 0;
}

}  // extern "C"
