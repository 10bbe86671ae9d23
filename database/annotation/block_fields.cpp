// Fields of block definitions and BLOCK_RECORD records, and the block's
// entity list.

#include "database/annotation/list_adoption.h"
#include "database/entities/owned_text.h"
#include "database/kvblock.h"

extern "C" {

// Moves values between block_ent or block_tbl records and the caller's variables, and gives access
// to the entity list a block holds. Names are kept in arrays inside the record, so the setters
// pass the array's size as the bound. The list is held by pointer: it is replaced through
// adoptList, created on the first added item, and read through a current position stored in the
// list itself. The setters of single fields return 0 when done and 1 for a null record.
void kv_get_block_ent(char* xref, char* name, char* alt_name, char* layer, int32_t* flags,
                      pnt_3d* basepnt, int32_t* space, uint32_t* handle, list_hdr* entities,
                      const block_ent* record) {
  if (!record) return;
  kv::copyOut(xref, record->xref);
  kv::copyOut(name, record->name);
  kv::copyOut(alt_name, record->alt_name);
  kv::copyOut(layer, record->layer);
  *flags = record->flags;
  *basepnt = record->basepnt;
  *space = record->space;
  *handle = record->handle;
  // Copies the header only, so the caller's copy leads to the same items as the block's own list.
  // For a block without a list the caller's header stays unchanged and should be initialised
  // beforehand.
  if (entities && record->entities) *entities = *record->entities;
}

void kv_set_block_ent(const char* xref, const char* name, const char* alt_name, const char* layer,
                      int32_t flags, const pnt_3d* basepnt, int32_t space, const list_hdr* entities,
                      block_ent* record) {
  if (!record) return;
  kv_strcpy(record->xref, sizeof record->xref, xref);
  kv_strcpy(record->name, sizeof record->name, name);
  kv_strcpy(record->alt_name, sizeof record->alt_name, alt_name);
  kv_strcpy(record->layer, sizeof record->layer, layer);
  record->flags = flags;
  record->basepnt = *basepnt;
  record->space = space;
  // The purge function has to suit what the list contains, which is entities here and attributes
  // in an insert.
  kv::adoptList(record->entities, entities, kv_purge_entity_list);
}

int32_t kv_set_block_xref(const char* path, block_ent* record) {
  if (!record) return 1;
  kv_strcpy(record->xref, sizeof record->xref, path);
  return 0;
}

int32_t kv_set_block_name(const char* name, block_ent* record) {
  if (!record) return 1;
  kv_strcpy(record->name, sizeof record->name, name);
  return 0;
}

int32_t kv_set_block_layer(const char* layer, block_ent* record) {
  if (!record) return 1;
  kv_strcpy(record->layer, sizeof record->layer, layer);
  return 0;
}

int32_t kv_set_block_basepnt(const pnt_3d* point, block_ent* record) {
  if (!record) return 1;
  record->basepnt = *point;
  return 0;
}

int32_t kv_set_block_space(int32_t space, block_ent* record) {
  if (!record) return 1;
  record->space = space;
  return 0;
}

int32_t kv_set_block_entities(const list_hdr* entities, block_ent* record) {
  if (!record) return 1;
  // A null list gets its own code, 2, and leaves the block's present list in place.
  if (!entities) return 2;
  kv::adoptList(record->entities, entities, kv_purge_entity_list);
  return 0;
}

void kv_get_block_name(char* buffer, const block_ent* record) {
  if (record) kv::copyOut(buffer, record->name);
}

void kv_get_block_xref(char* buffer, const block_ent* record) {
  if (record) kv::copyOut(buffer, record->xref);
}

void kv_get_block_layer(char* buffer, const block_ent* record) {
  if (record) kv::copyOut(buffer, record->layer);
}

// A null record reads as -1, which a caller cannot tell from a stored -1.
int32_t kv_get_block_flags(const block_ent* record) { return record ? record->flags : -1; }
int32_t kv_get_block_space(const block_ent* record) { return record ? record->space : -1; }
uint32_t kv_get_block_handle(const block_ent* record) { return record ? record->handle : 0; }
pnt_3d kv_get_block_basepnt(const block_ent* record) { return record ? record->basepnt : pnt_3d{}; }
// Hands out the block's own list, not a copy, so changes made through it are changes to the block.
list_hdr* kv_get_block_entities(const block_ent* record) {
  return record ? record->entities : nullptr;
}

void* kv_get_block_entlist_item(block_ent* record, int32_t position) {
  if (!record) return nullptr;
  // Moves the list's current position first, then reads there. A position outside this range moves
  // nothing, so the call returns the current item again. Since the position belongs to the list,
  // two walks over the same block disturb each other.
  if (position >= LL_HEAD && position <= LL_PREV) ll_set_list_currpntr(record->entities, position);
  return ll_get_list_data(record->entities);
}

// Gives the type of the item at the current position, so call it after kv_get_block_entlist_item
// has moved there.
int32_t kv_get_block_entlist_type(const block_ent* record) {
  return record ? ll_get_datatype(record->entities) : -1;
}

// ll_add_list_item puts any position but head, next and previous at the tail.
int32_t kv_add_block_entlist_item(block_ent* record, int32_t position, void* data,
                                  int32_t datatype) {
  if (!record) return 0;
  // The first item added to an empty block creates its list. A result of 0 means there was no
  // record or no list could be created; otherwise the result is the count after adding.
  if (!record->entities && !(record->entities = ll_create_list())) return 0;
  ll_add_list_item(record->entities, position, data, datatype);
  return ll_get_list_count(record->entities);
}

void kv_get_block_tbl(char* name, uint32_t* handle, const block_tbl* record) {
  if (!record) return;
  kv::copyOut(name, record->name);
  *handle = record->handle;
}

void kv_set_block_tbl(const char* name, block_tbl* record) {
  if (record) kv_strcpy(record->name, sizeof record->name, name);
}

}  // extern "C"
