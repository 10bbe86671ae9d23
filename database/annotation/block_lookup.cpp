// Blocks found by name in a drawing, and the attributes inside a block.

#include "database/entities/list_walk.h"
#include "database/entities/owned_text.h"
#include "database/kvblock.h"
#include "database/kvdata.h"
#include "kernel/support/list_walk.h"

namespace {

constexpr int32_t kValueBuffer = 255;

// The type record of the block's first ATTRIB entity with the tag and a value.
attrib_ent* attributeOf(const block_ent* record, const char* tag) {
  if (!record || !tag) return nullptr;
  for (list_item* item : vorn::items(record->entities)) {
    if (item->datatype != ENTITY_ATTRIB || !item->data) continue;
    auto* attribute = static_cast<attrib_ent*>(static_cast<entity*>(item->data)->geometry);
    if (attribute && attribute->tag && attribute->value && kv::sameName(attribute->tag, tag))
      return attribute;
  }
  return nullptr;
}

}  // namespace

extern "C" {

block_ent* kv_find_block(const data_area* database, const char* name) {
  if (!database || !name) return nullptr;
  return kv::findByName<block_ent>(database->blocks, name);
}

int32_t kv_get_block_attrib_value(const block_ent* record, const char* tag, char* buffer) {
  const attrib_ent* attribute = attributeOf(record, tag);
  if (!attribute) return 0;
  kv::copyOut(buffer, attribute->value, kValueBuffer - 1);
  return 1;
}

int32_t kv_set_block_attrib_value(block_ent* record, const char* tag, const char* value) {
  attrib_ent* attribute = attributeOf(record, tag);
  if (!attribute) return 0;
  kv::replaceText(attribute->value, value, kValueBuffer);
  return 1;
}

}  // extern "C"
