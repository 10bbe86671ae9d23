// Records that carry characters or a named symbol: TEXT, MTEXT, TOLERANCE and
// SHAPE.

#include "database/kventtypes.h"
#include "database/tables/record_memory.h"
#include "kernel/support/record_alloc.h"

extern "C" {

text_ent* kv_create_text_ent(void) {
  auto* record = kv::createRecord<text_ent>("kv_create_text");
  kv_init_text_ent(record);
  return record;
}

void kv_init_text_ent(text_ent* record) {
  if (!record) return;
  kv::clearRecord(record);
  record->scalefactor = 1.0;
  kv_strcpy(record->name, sizeof record->name, "STANDARD");
}

void kv_purge_text_ent(text_ent* record) {
  if (!record) return;
  kv::freeRecord(record->text);
  kv::freeRecord(record);
}

mtext_ent* kv_create_mtext_ent(void) { return kv::createRecord<mtext_ent>("kv_create_mtext"); }

void kv_init_mtext_ent(mtext_ent* record) {
  if (record) kv::clearRecord(record);
}

void kv_purge_mtext_ent(mtext_ent* record) {
  if (!record) return;
  kv::freeOwnedItems(&record->pieces);
  kv::freeRecord(record);
}

tolerance_ent* kv_create_tolerance_ent(void) {
  return kv::createRecord<tolerance_ent>("kv_create_tolerance");
}

void kv_init_tolerance_ent(tolerance_ent* record) {
  if (record) kv::clearRecord(record);
}

// A tolerance owns its value list (a copy of the entity duplicates it), so it
// cannot share the plain record free routine.
void kv_purge_tolerance_ent(tolerance_ent* record) {
  if (!record) return;
  kv::purgeOwnedList(record->values);
  kv::freeRecord(record);
}

shape_ent* kv_create_shape_ent(void) {
  auto* record = kv::createRecord<shape_ent>("kv_create_shape_ent");
  kv_init_shape_ent(record);
  return record;
}

void kv_init_shape_ent(shape_ent* record) {
  if (!record) return;
  kv::clearRecord(record);
  record->xscale = 1.0;
}

}  // extern "C"
