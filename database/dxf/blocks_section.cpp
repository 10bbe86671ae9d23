// The BLOCKS section: block definitions with their entities, merged into the
// database's blocks with their BLOCK_RECORD records and handles in step.

#include "database/dxf/dxf_internal.h"
#include "database/dxf/import_names.h"
#include "database/dxf/dxf_io.h"
#include "kernel/support/list_walk.h"

#include <cstring>

namespace {

using kv::dxf::readInt;
using kv::dxf::readReal;
using kv::dxf::startsWith;

// Reads block definitions into a staging list, numbers them, and then merges them over the
// database's own blocks. Reading runs one group pair ahead: an entity reader leaves the pair that
// follows its entity in the shared code and value, and the block loop carries on from there.
// Numbering has to come before merging, because merging empties the staging list and relies on the
// new records standing behind the old ones. Loading by name skips the database: it finds the
// block's ordinal first, then searches for the section again and counts up to that block.
bool endsBlock(const char* value) {
  return startsWith(value, "ENDSEC") || startsWith(value, "EOF") || startsWith(value, "ENDBLK");
}

void storeBlockGroup(block_ent& b, int32_t code, const char* value) {
  switch (code) {
    case 1: kv_strcpy(b.xref, sizeof b.xref, value); break;
    case 2: kv::dxf::readName(TABLE_BLOCK, b.name, value); break;
    case 3: kv_strcpy(b.alt_name, sizeof b.alt_name, value); break;
    case 5: b.handle = kv_hex2uint(value); break;
    case 8: kv::dxf::readName(TABLE_LAYER, b.layer, value); break;
    case 10: readReal(b.basepnt.x, value); break;
    case 20: readReal(b.basepnt.y, value); break;
    case 30: readReal(b.basepnt.z, value); break;
    case 67: readInt(b.space, value); break;
    case 70: readInt(b.flags, value); break;
    default: break;
  }
}

bool ensureEntities(block_ent& block) {
  return block.entities || (block.entities = ll_create_list()) != nullptr;
}

// A reference's file is tried once, at the block's first entity.
void takeUpReference(block_ent& block, list_hdr* list, int32_t xref_mode) {
  if (!ensureEntities(block)) return;
  // 207 clears bits 16 and 32 and keeps the other bits of the low byte, so stale reference state
  // is gone before 16 is set. Bit 32 returns only if the load succeeds: flags 36 become 4, then
  // 20, and 52 after a load.
  block.flags = (block.flags & 207) | 16;
  if (xref_mode == 1 && kv_dxfi_load_xref_block(block.xref, block.entities, list) == 1)
    block.flags |= 32;
}

// Reads one block's entities and groups from the pair after "BLOCK"; false
// when the file ends inside it.
bool readBlock(data_area* database, FILE* file, block_ent& block, list_hdr* list,
               int32_t xref_mode) {
  int32_t code = -1;
  char value[kv::dxf::kValueSize];
  if (kv_dxfi_read_grpval(file, &code, value) != 0) return false;
  bool reference_tried = false;
  for (;;) {
    if (code != 0) {
      storeBlockGroup(block, code, value);
      if (kv_dxfi_read_grpval(file, &code, value) != 0) return false;
      continue;
    }
    if (endsBlock(value)) return true;
    // The pairs of the block's head have been stored by now, so the reference's path is known
    // before its entities are loaded. They therefore come ahead of the block's own in the list.
    if (block.xref[0] && !reference_tried) {
      reference_tried = true;
      takeUpReference(block, list, xref_mode);
    }
    entity* record = kv_create_entity();
    // Until it is added to the list the record belongs to this function, so each way out has to
    // purge it.
    if (!record || !ensureEntities(block)) {
      kv_purge_entity(record);
      return false;
    }
    // Loading by name passes no database, so the reader that does without one is used there.
    // Either way code and value must come back holding the next unread pair, since the loop reads
    // none after an entity.
    const int32_t type = database ? kv_dxfi_get_entity_by_name(database, file, record, &code, value)
                                  : kv_dxfi_getnxt_entity(file, record, &code, value);
    // A positive type keeps the entity under that type. Zero drops it and reading goes on, while a
    // negative type fails the whole block, which kv_dxfi_get_block then purges with the entities
    // gathered so far.
    if (type > 0) {
      ll_add_list_item(block.entities, LL_TAIL, record, type);
    } else {
      kv_purge_entity(record);
      if (type < 0) return false;
    }
  }
}

block_tbl* takeRecordNamed(list_hdr* records, const char* name) {
  if (!records) return nullptr;
  for (list_item* item : vorn::items(records))
    if (std::strcmp(static_cast<block_tbl*>(item->data)->name, name) == 0) {
      // The delete call works on the list's current item, so the match is made current first.
      // Returning at once also keeps the walk from stepping on from an item that has been removed.
      // The caller owns the record it gets.
      records->current = item;
      return static_cast<block_tbl*>(ll_delete_list_item(records, LL_CURRENT, LL_HEAD));
    }
  return nullptr;
}

bool staged(const list_hdr* list, const char* name) {
  for (const list_item* item : vorn::items(list))
    if (std::strcmp(static_cast<const block_ent*>(item->data)->name, name) == 0) return true;
  return false;
}

// BLOCK_RECORD has to be ruled out because it shares the prefix that is tested for.
bool startsBlock(int32_t code, const char* value) {
  return code == 0 && startsWith(value, "BLOCK") && !startsWith(value, "BLOCK_RECORD");
}

}  // namespace

namespace kv::dxf {

int32_t readAllBlocks(data_area* database, FILE* file, list_hdr* list, int32_t xref_mode) {
  int32_t code = -1;
  char value[kv::dxf::kValueSize];
  int32_t count = 0;
  while (kv_dxfi_read_grpval(file, &code, value) == 0) {
    if (code == 0 && startsWith(value, "ENDSEC")) break;
    // Pairs left over after an ENDBLK, such as its handle and layer, have codes other than 0 and
    // so pass by without starting a block.
    if (startsBlock(code, value)) {
      kv_dxfi_get_block(database, file, list, xref_mode);
      ++count;
    }
  }
  // The count is of BLOCK pairs met, including blocks that were dropped as incomplete; 1 means
  // that there were none.
  return count > 0 ? 0 : 1;
}

}  // namespace kv::dxf

// The result is 0 even when the block is dropped, so a caller has to look at the list to learn
// whether one was added. On success the list takes over the block.
int32_t kv_dxfi_get_block(data_area* database, FILE* file, list_hdr* list, int32_t xref_mode) {
  block_ent* block = kv_create_block_ent();
  if (!block) return 0;
  if (readBlock(database, file, *block, list, xref_mode))
    ll_add_list_item(list, LL_TAIL, block, TABLE_BLOCK);
  else
    kv_purge_block(block);
  return 0;
}

int32_t kv_dxfi_read_blocks(data_area* database, FILE* file, list_hdr* list, const char* name) {
  return name ? kv_dxfi_load_blocks(file, list, name)
              : kv::dxf::readAllBlocks(database, file, list, 1);
}

// The ordinal starts at 1, which leaves 0 free to mean not found. kv_dxfi_load_blocks counts with
// the same startsBlock test, and the two must agree or another block would be loaded.
int32_t kv_dxfi_find_block_ordinal(FILE* file, const char* name) {
  int32_t code = -1;
  char value[kv::dxf::kValueSize];
  int32_t ordinal = 0;
  bool inside = false;
  while (kv_dxfi_read_grpval(file, &code, value) == 0) {
    if (code == 0 && startsWith(value, "ENDSEC")) return 0;
    if (code == 0 && startsWith(value, "ENDBLK")) inside = false;
    if (startsBlock(code, value)) {
      ++ordinal;
      inside = true;
    }
    if (inside && code == 2 && startsWith(value, name)) return ordinal;
  }
  return 0;
}

// The name must have room for 32 bytes. The joined text is built in full before it is copied, so
// name can serve as both source and target.
void kv_dxfi_prefix_xref_name(const char* prefix, char* name) {
  kv_strcpy(name, 32, kv::dxf::prefixed(prefix, name).c_str());
}

// Staged blocks replace those of the same name and come first, followed by the kept ones in their
// old order: A and B merged with staged B and C give B, C, A.
void kv_dxfi_merge_blocks(data_area* database, list_hdr* staged_blocks) {
  list_hdr* blocks = database->blocks;
  list_hdr kept{};
  while (blocks->head) {
    auto* block = static_cast<block_ent*>(ll_pop_list(blocks));
    if (!staged(staged_blocks, block->name)) {
      ll_add_list_item(&kept, LL_TAIL, block, TABLE_BLOCK);
      continue;
    }
    int32_t type = 0;
    // The handle is released only if it still leads to this very block; otherwise another object's
    // entry would be removed.
    if (kv_update_object_list(database, HANDLE_LOOK_UP, block->handle, nullptr, &type) == block)
      kv_update_object_list(database, HANDLE_REMOVE, block->handle, nullptr, nullptr);
    // The search stops at the first record of that name. Numbering appended the new record at the
    // tail, so where both exist the old one goes. This must precede the purge of the block, whose
    // name it uses.
    kv_purge_block_tbl(takeRecordNamed(database->block_record_list, block->name));
    kv_purge_block(block);
  }
  while (staged_blocks->head)
    ll_add_list_item(blocks, LL_TAIL, ll_pop_list(staged_blocks), TABLE_BLOCK);
  while (kept.head) ll_add_list_item(blocks, LL_TAIL, ll_pop_list(&kept), TABLE_BLOCK);
}

void kv_dxfi_number_blocks(data_area* database, list_hdr* new_blocks) {
  for (list_item* item : vorn::items(new_blocks)) {
    auto* block = static_cast<block_ent*>(item->data);
    block_tbl* record = kv_create_block_tbl(block->name);
    // Records get a handle only when handling is switched on, whereas blocks and their entities
    // are numbered regardless.
    if (record && database->header->handling == 1) record->handle = kv_get_next_handle(database);
    if (record && database->block_record_list)
      ll_add_list_item(database->block_record_list, LL_TAIL, record, TABLE_BLOCK_RECORD);
    else
      kv_purge_block_tbl(record);
    // This replaces the handle read from the file with one issued by the database, and the object
    // list is then entered under the new number.
    block->handle = kv_get_next_handle(database);
    int32_t type = TABLE_BLOCK;
    kv_update_object_list(database, HANDLE_ENTER, block->handle, block, &type);
    if (!block->entities) continue;
    for (list_item* e : vorn::items(block->entities))
      static_cast<entity*>(e->data)->handle = kv_get_next_handle(database);
  }
}

extern "C" {

int32_t kv_dxfi_find_blocks_section(FILE* file, int32_t from_current) {
  return kv::dxf::findSection(file, from_current, "BLOCKS", true);
}

int32_t kv_dxfi_read_blocks_section(FILE* file, data_area* database) {
  if (!database || !database->blocks || !database->header) return 1;
  if (const int32_t found = kv_dxfi_find_blocks_section(file, 0); found != 0) return found;
  list_hdr* staged_blocks = ll_create_list();
  if (!staged_blocks) return 1;
  kv_dxfi_read_blocks(database, file, staged_blocks, nullptr);
  kv_dxfi_number_blocks(database, staged_blocks);
  kv_dxfi_merge_blocks(database, staged_blocks);
  // Merging has moved the blocks out, so just the empty list is left to release.
  ll_purge_list(staged_blocks);
  return 0;
}

int32_t kv_dxfi_load_blocks(FILE* file, list_hdr* list, const char* name) {
  if (!file || !list) return 1;
  if (!name) return kv::dxf::readAllBlocks(nullptr, file, list, 1);
  const int32_t ordinal = kv_dxfi_find_block_ordinal(file, name);
  if (ordinal == 0 || kv_dxfi_find_blocks_section(file, 0) != 0) return 1;
  int32_t code = -1;
  char value[kv::dxf::kValueSize];
  // The loop stops right after the wanted BLOCK pair, which is where kv_dxfi_get_block expects to
  // begin. For ordinal 3 it passes two blocks and halts at the third.
  for (int32_t seen = 0; seen < ordinal;) {
    if (kv_dxfi_read_grpval(file, &code, value) != 0) return 1;
    if (startsBlock(code, value)) ++seen;
  }
  kv_dxfi_get_block(nullptr, file, list, 1);
  return 0;
}

}  // extern "C"
