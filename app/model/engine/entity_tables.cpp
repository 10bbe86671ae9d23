// The current page's layers and blocks by name, and the removal of blocks no insert names.

#include "app/model/entity_tables.h"

#include <strings.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/model/drawing_record.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "display/kvattrib.h"
#include "display/kvview.h"

namespace vorn {
namespace {

constexpr std::int32_t kLayerOff = 128;
constexpr std::int32_t kAdd = 0;
constexpr std::int32_t kRemove = 2;

// Names kept as strings, looked up by any view of their characters.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const {
    return std::hash<std::string_view>()(name);
  }
};
using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

// Gives the layer name of each entity of the area's list and of its blocks' lists, until
// `give` returns false; an entity on the layer of the entity given before gives none, as
// entities drawn one after another mostly share their layer.
template <typename Give>
void forEachEntityLayer(const data_area& area, Give give) {
  const char* given = nullptr;
  const auto giveRecords = [&](const list_hdr* entities) {
    for (list_item* item : ListItems(entities)) {
      if (!item->data || item->datatype == kBlockItem) continue;
      const auto* record = static_cast<const entity*>(item->data);
      if (given && std::strncmp(given, record->layer, sizeof record->layer) == 0) continue;
      given = record->layer;
      if (!give(std::string_view(record->layer, strnlen(record->layer, sizeof record->layer))))
        return false;
    }
    return true;
  };
  if (!giveRecords(area.entities)) return;
  for (list_item* item : ListItems(area.blocks))
    if (item->data && !giveRecords(static_cast<const block_ent*>(item->data)->entities)) return;
}

// What the layer table's add does with a layer whose name it does not hold, for a caller
// whose own map of the names shows it new: the add looks for the name through the whole
// list first, and a table read one layer after another would take time growing with the
// square of its size.
bool appendNewLayer(data_area& area, layer_tbl* layer) {
  if (!ll_add_list_item(area.layer_list, LL_TAIL, layer, TABLE_LAYER)) return false;
  layer->handle = kv_get_next_handle(&area);
  std::int32_t type = TABLE_LAYER;
  kv_update_object_list(&area, HANDLE_ENTER, layer->handle, layer, &type);
  return true;
}

}  // namespace

layer_tbl* CreateLayer(scrn_glb* drawing, const char* name) {
  try {
    layer_tbl* layer = kv_create_layer_tbl(name);
    if (!layer) return nullptr;
    kv_set_layer_tbl(name, kLayerOff, 0, "CONTINUOUS", layer);
    if (kv_update_layer_table(DrawingDataArea(drawing), kAdd, layer) == 0) {
      kv_purge_layer_tbl(layer);
      return nullptr;
    }
    kv_assign_layer(drawing, name);
    kv_set_layer_on(drawing, name);
    return layer;
  } catch (...) {
    return nullptr;
  }
}

void ShowEntityLayers(scrn_glb* drawing, const data_area* states) {
  data_area* area = drawing ? DrawingDataArea(drawing) : nullptr;
  if (!area) return;
  NameSet named;
  for (list_item* item : ListItems(area->layer_list))
    named.insert(static_cast<const layer_tbl*>(item->data)->name);
  std::unordered_map<std::string, const layer_tbl*> stated;
  if (states && states != area)
    for (list_item* item : ListItems(states->layer_list))
      stated.emplace(static_cast<const layer_tbl*>(item->data)->name,
                     static_cast<const layer_tbl*>(item->data));
  forEachEntityLayer(*area, [&](std::string_view given) {
    if (given.empty() || named.contains(given)) return true;
    const std::string& name = *named.emplace(given).first;
    layer_tbl* layer = kv_create_layer_tbl(name.c_str());
    if (!layer) return true;
    if (const auto state = stated.find(name); state != stated.end())
      kv_set_layer_tbl(name.c_str(), state->second->flags, state->second->color,
                       state->second->linetype, layer);
    else
      layer->flags &= ~(KV_LAYER_FROZEN | KV_LAYER_OFF);
    if (kv_update_layer_table(area, kAdd, layer) == 0) kv_purge_layer_tbl(layer);
    return true;
  });
  const layer_tbl* current = DrawingCurrentLayer(drawing);
  const std::string currentName = current ? current->name : "";
  kv_assign_layer(drawing, "KV_ALL");
  if (!currentName.empty()) kv_set_current_layer(drawing, currentName.c_str());
}

std::vector<const layer_tbl*> KeptLayers(const data_area* area) {
  std::vector<const layer_tbl*> kept;
  if (!area) return kept;
  // Whether an entity names it, for each layer name of the table but the page's own and
  // the icon's; the walk ends once every one is named.
  std::unordered_map<std::string_view, bool> named;
  for (list_item* item : ListItems(area->layer_list))
    if (const auto* layer = static_cast<const layer_tbl*>(item->data))
      named.emplace(layer->name, false);
  for (const char* own : kPageLayers) named.erase(own);
  named.erase(kIconLayer);
  std::size_t unnamed = named.size();
  forEachEntityLayer(*area, [&](std::string_view name) {
    const auto found = named.find(name);
    if (found != named.end() && !found->second) {
      found->second = true;
      --unnamed;
    }
    return unnamed > 0;
  });
  for (list_item* item : ListItems(area->layer_list)) {
    const auto* layer = static_cast<const layer_tbl*>(item->data);
    if (!layer) continue;
    const auto found = named.find(layer->name);
    if (found != named.end() && found->second) kept.push_back(layer);
  }
  return kept;
}

bool KeptLayersHaveStates(const data_area* area) {
  if (!area) return false;
  constexpr std::int32_t kStates =
      KV_LAYER_FROZEN | KV_LAYER_FROZEN_IN_NEW_VIEWPORTS | KV_LAYER_LOCKED | KV_LAYER_OFF;
  // The names of the table's layers in such a state, but the page's own and the icon's;
  // the walk ends at the first entity that names one.
  std::unordered_set<std::string_view> stated;
  for (list_item* item : ListItems(area->layer_list)) {
    const auto* layer = static_cast<const layer_tbl*>(item->data);
    if (!layer) continue;
    // Made as a page read without a table makes it for the entities that name it.
    const std::unique_ptr<layer_tbl, decltype(&kv_purge_layer_tbl)> made(
        kv_create_layer_tbl(layer->name), &kv_purge_layer_tbl);
    if (!made || (layer->flags & kStates) != 0 || layer->color != made->color ||
        std::strncmp(layer->linetype, made->linetype, sizeof layer->linetype) != 0)
      stated.insert(layer->name);
  }
  for (const char* own : kPageLayers) stated.erase(own);
  stated.erase(kIconLayer);
  if (stated.empty()) return false;
  bool named = false;
  forEachEntityLayer(*area, [&](std::string_view name) {
    named = stated.contains(name);
    return !named;
  });
  return named;
}

void RestoreLayers(data_area* area, const std::vector<layer_tbl>& layers) {
  if (!area) return;
  std::unordered_map<std::string, layer_tbl*> named;
  for (list_item* item : ListItems(area->layer_list)) {
    auto* layer = static_cast<layer_tbl*>(item->data);
    if (layer) named[layer->name] = layer;
  }
  for (const layer_tbl& read : layers) {
    if (read.name[0] == '\0') continue;
    layer_tbl*& layer = named[read.name];
    if (layer) {
      kv_set_layer_tbl(read.name, read.flags, read.color, read.linetype, layer);
      continue;
    }
    layer_tbl* added = kv_create_layer_tbl(read.name);
    if (!added) continue;
    kv_set_layer_tbl(read.name, read.flags, read.color, read.linetype, added);
    if (!appendNewLayer(*area, added)) {
      kv_purge_layer_tbl(added);
      continue;
    }
    layer = added;
  }
}

layer_tbl* FindLayerByName(const char* name) {
  if (!CurrentDrawing()) return nullptr;
  layer_tbl* found = nullptr;
  for (std::int32_t slot = 0; slot < DrawingLayerCount(CurrentDrawing()); ++slot) {
    layer_tbl* layer = DrawingLayer(CurrentDrawing(), slot);
    if (layer && std::strncmp(layer->name, name, sizeof layer->name) == 0) found = layer;
  }
  return found;
}

block_ent* FindBlockByName(const char* name) { return FindBlockByName(CurrentDataArea(), name); }

block_ent* FindBlockByName(const data_area* area, const char* name) {
  if (!area) return nullptr;
  block_ent* found = nullptr;
  for (list_item* item : ListItems(area->blocks)) {
    auto* block = static_cast<block_ent*>(item->data);
    if (block && strncasecmp(block->name, name, sizeof block->name) == 0) found = block;
  }
  return found;
}

namespace {

std::string_view nameOf(const block_ent& block) {
  return {block.name, strnlen(block.name, sizeof block.name)};
}

// The names of the blocks the area's inserts show: those its entity list's inserts name
// and, through those blocks, the ones the inserts inside them name, however deep.
NameSet blocksInUse(const data_area& area) {
  std::unordered_map<std::string_view, const block_ent*> named;
  for (list_item* item : ListItems(area.blocks))
    if (const auto* block = static_cast<const block_ent*>(item->data))
      named[nameOf(*block)] = block;
  NameSet used;
  std::vector<const list_hdr*> lists{area.entities};
  while (!lists.empty()) {
    const list_hdr* list = lists.back();
    lists.pop_back();
    for (list_item* item : ListItems(list)) {
      const auto* record = static_cast<const entity*>(item->data);
      if (item->datatype == kBlockItem || !record || record->entity_type != ENTITY_INSERT ||
          !record->geometry)
        continue;
      const insert_ent& insert = *GeometryOf<insert_ent>(record);
      const std::string_view name(insert.name, strnlen(insert.name, sizeof insert.name));
      if (used.contains(name)) continue;
      used.emplace(name);
      if (const auto block = named.find(name); block != named.end())
        lists.push_back(block->second->entities);
    }
  }
  return used;
}

bool purgeIfUnused(data_area& area, block_ent* block, const NameSet& used) {
  if (used.contains(nameOf(*block))) return false;
  kv_update_block_list(&area, kRemove, block);
  return true;
}

}  // namespace

bool PurgeBlockIfUnused(block_ent* block) {
  data_area* area = CurrentDataArea();
  if (!block || !area) return false;
  return purgeIfUnused(*area, block, blocksInUse(*area));
}

void PurgeUnusedBlocks(data_area* area) {
  if (!area || !area->blocks) return;
  const NameSet used = blocksInUse(*area);
  list_item* item = area->blocks->head;
  while (item) {
    // The next node is taken first: the block of this one may go.
    list_item* next = item == area->blocks->tail ? nullptr : item->next;
    if (item->data) purgeIfUnused(*area, static_cast<block_ent*>(item->data), used);
    if (!area->blocks) return;
    item = next;
  }
}

}  // namespace vorn
