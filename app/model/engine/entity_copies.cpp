#include "app/model/entity_copies.h"

#include <cstring>
#include <vector>

#include "app/model/list_walk.h"
#include "database/kventcopy.h"

namespace vorn {

EntityLinksAside::EntityLinksAside(entity* record) {
  hold(record);
  if (record->entity_type == ENTITY_POLYLINE && record->geometry)
    for (list_item* item : ListItems(GeometryOf<polyline_ent>(record)->vertices))
      if (item->data) hold(static_cast<entity*>(item->data));
}

EntityLinksAside::~EntityLinksAside() {
  for (auto& [record, links] : held_) record->extdata = links;
}

void EntityLinksAside::giveVertexLinks(entity* copy) const {
  if (copy->entity_type == ENTITY_VERTEX) copy->extdata = held_.front().second;
  if (copy->entity_type != ENTITY_POLYLINE || !copy->geometry) return;
  auto held = held_.begin() + 1;
  for (list_item* item : ListItems(GeometryOf<polyline_ent>(copy)->vertices)) {
    if (held == held_.end()) return;
    if (item->data) static_cast<entity*>(item->data)->extdata = (held++)->second;
  }
}

void EntityLinksAside::hold(entity* record) {
  held_.emplace_back(record, record->extdata);
  record->extdata = nullptr;
}

entity* DuplicateEntity(const entity* source) {
  if (!source) return nullptr;
  auto* record = const_cast<entity*>(source);
  EntityLinksAside links(record);
  entity* copy = kv_copy_ent(record);
  if (copy) links.giveVertexLinks(copy);
  return copy;
}

block_ent* DuplicateBlock(const block_ent* source) {
  if (!source) return nullptr;
  block_ent* copy = kv_create_block_ent();
  if (!copy) return nullptr;
  copy->handle = source->handle;
  std::memcpy(copy->xref, source->xref, sizeof copy->xref);
  std::memcpy(copy->name, source->name, sizeof copy->name);
  std::memcpy(copy->alt_name, source->alt_name, sizeof copy->alt_name);
  std::memcpy(copy->layer, source->layer, sizeof copy->layer);
  copy->flags = source->flags;
  copy->basepnt = source->basepnt;
  copy->space = source->space;
  copy->entities = DuplicateEntityList(source->entities);
  return copy;
}

list_hdr* DuplicateEntityList(const list_hdr* source) {
  if (!source) return nullptr;
  list_hdr* copy = ll_create_list();
  if (!copy) return nullptr;
  for (list_item* item : ListItems(source)) {
    void* data = item->datatype == kBlockItem ? static_cast<void*>(DuplicateBlock(static_cast<block_ent*>(item->data)))
                                              : static_cast<void*>(DuplicateEntity(static_cast<entity*>(item->data)));
    if (data) ll_add_list_item(copy, LL_TAIL, data, item->datatype);
  }
  return copy;
}

}  // namespace vorn
