// Attribute definitions, attributes and inserts. An insert owns the ATTRIB
// entities of its placement; an attribute owns its strings.

#include "database/kventtypes.h"
#include "database/tables/record_memory.h"
#include "kernel/support/record_alloc.h"

extern "C" {

// Makes, resets and frees attdef, attrib and insert records. Each create routine passes its new
// record straight to the matching init, which accepts null, so a failed allocation simply comes
// back as null. Purging an insert runs down through its attribute list to every entity in it
// before the insert itself goes.
attdef_ent* kv_create_attdef_ent(void) {
  auto* record = kv::createRecord<attdef_ent>("kv_create_attdef_ent");
  kv_init_attdef_ent(record);
  return record;
}

void kv_init_attdef_ent(attdef_ent* record) {
  if (!record) return;
  kv::clearRecord(record);
  // Set after the clear, which would otherwise wipe it.
  record->scalefactor = 1.0;
}

void kv_purge_attdef_ent(attdef_ent* record) {
  if (!record) return;
  kv::freeRecord(record->value);
  kv::freeRecord(record->prompt);
  kv::freeRecord(record->tag);
  // Goes last, because the strings are reached through its fields.
  kv::freeRecord(record);
}

attrib_ent* kv_create_attrib_ent(void) {
  auto* record = kv::createRecord<attrib_ent>("kv_create_attrib_ent");
  kv_init_attrib_ent(record);
  return record;
}

void kv_init_attrib_ent(attrib_ent* record) {
  if (!record) return;
  kv::clearRecord(record);
  record->scalefactor = 1.0;
}

void kv_purge_attrib_ent(attrib_ent* record) {
  if (!record) return;
  kv::freeRecord(record->value);
  kv::freeRecord(record->tag);
  kv::freeRecord(record);
}

insert_ent* kv_create_insert_ent(void) {
  auto* record = kv::createRecord<insert_ent>("kv_create_insert_ent");
  kv_init_insert_ent(record);
  return record;
}

void kv_init_insert_ent(insert_ent* record) {
  if (!record) return;
  kv::clearRecord(record);
  record->xscale = 1.0;
  record->yscale = 1.0;
  record->zscale = 1.0;
  // One column by one row makes a single placement; zero would make none.
  record->columns = 1;
  record->rows = 1;
}

void kv_purge_insert_ent(insert_ent* record) {
  if (!record) return;
  kv_purge_attribute_list(record->attribs);
  kv::freeRecord(record);
}

void kv_purge_attribute_list(list_hdr* list) {
  kv_clear_attribute_list(list);
  ll_purge_list(list);
}

// Items are whole entities, not bare attrib_ent records, hence kv_purge_entity. The header stays
// allocated for the caller.
void kv_clear_attribute_list(list_hdr* list) {
  kv::drainList(list,
                [](void* attribute, int32_t) { kv_purge_entity(static_cast<entity*>(attribute)); });
}

}  // extern "C"
