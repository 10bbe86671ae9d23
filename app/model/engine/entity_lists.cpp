// Positions, counts and attributes of the entities of engine lists; positions link a sketch
// file's areas to their entities.

#include "app/model/entity_lists.h"

#include <vector>

#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "kernel/kvlist.h"

namespace vorn {
namespace {

// Clears entity lists, converts between entities and their positions, and sets widths, line types
// and colours down to polyline vertices. Two numberings are in use and must not be mixed.
// EntityIndex and EntityAtIndex count list items from 0 and can skip the icon's layer.
// VertexIndexOfEntity and EntityAtVertexIndex count from 1 and give a polyline and each of its
// vertices a position of their own.
entity* entityOf(const list_item* item) { return static_cast<entity*>(item->data); }

// The datatype is tested before the cast, because a block item's data is a block_ent and has no
// entity type to read.
bool isPolylineItem(const list_item* item) {
  return item->datatype != kBlockItem && item->data &&
         entityOf(item)->entity_type == ENTITY_POLYLINE;
}

}  // namespace

void ClearEntityList(list_hdr*& list, bool keepIcon) {
  if (!list) return;
  // The nodes are gathered first, so that none is deleted while the list is still being walked.
  std::vector<list_item*> removed;
  for (list_item* item : ListItems(list))
    if (!keepIcon || !OnIconLayer(item)) removed.push_back(item);
  for (list_item* item : removed) {
    // The delete call works on the current item, so current must point at the node to remove.
    list->current = item;
    ll_delete_list_item(list, LL_CURRENT, LL_HEAD);
  }
  // Icon items that were kept leave the list in place; only an emptied list is purged, and the
  // caller's pointer then becomes null.
  if (list->count > 0) return;
  ll_purge_list(list);
  list = nullptr;
}

std::int16_t EntityIndex(const list_hdr* list, const entity* record, bool skipIcon) {
  std::int16_t index = 0;
  for (list_item* item : ListItems(list)) {
    if (skipIcon && OnIconLayer(item)) continue;
    if (item->data == record) return index;
    ++index;
  }
  // A record that is not in the list gives 0, the same as the first entity.
  return 0;
}

entity* EntityAtIndex(const list_hdr* list, std::int32_t index, bool skipIcon) {
  if (index < 0) return nullptr;
  std::int32_t position = 0;
  for (list_item* item : ListItems(list)) {
    if (skipIcon && OnIconLayer(item)) continue;
    if (position++ == index) return entityOf(item);
  }
  return nullptr;
}

// For a line, a polyline of three vertices and another line, the positions are 1, 2 for the
// polyline, 3 to 5 for its vertices, and 6.
std::int16_t VertexIndexOfEntity(const list_hdr* list, const entity* record) {
  std::int16_t position = 0;
  for (list_item* item : ListItems(list)) {
    ++position;
    if (!isPolylineItem(item)) {
      if (item->data == record) return position;
      continue;
    }
    for (list_item* vertex : ListItems(PolylineVertices(entityOf(item)))) {
      ++position;
      if (vertex->data == record) return position;
    }
  }
  // With no match the result is the last position counted, or 0 for an empty list; a polyline's
  // own record is not compared.
  return position;
}

// Only a hit on a vertex sets polyline and following; otherwise both keep what the caller put in
// them.
entity* EntityAtVertexIndex(const list_hdr* list, std::int32_t index, entity*& polyline,
                            entity*& following) {
  std::int32_t position = 0;
  for (list_item* item : ListItems(list)) {
    // A polyline's own position names no single entity and gives null.
    if (++position == index) return isPolylineItem(item) ? nullptr : entityOf(item);
    if (!isPolylineItem(item)) continue;
    const list_hdr* vertices = PolylineVertices(entityOf(item));
    for (list_item* vertex : ListItems(vertices)) {
      if (++position != index) continue;
      polyline = entityOf(item);
      // After the last vertex comes the first, whether or not the polyline is closed.
      following = entityOf(vertex == vertices->tail ? vertices->head : vertex->next);
      return entityOf(vertex);
    }
  }
  return nullptr;
}

// Inserts inside block items are not counted, only those directly in the list.
std::int32_t CountInsertEntities(const list_hdr* list) {
  std::int32_t count = 0;
  for (list_item* item : ListItems(list))
    if (item->datatype != kBlockItem && item->data && entityOf(item)->entity_type == ENTITY_INSERT)
      ++count;
  return count;
}

list_item* FindVertexNode(const entity* polyline, const entity* vertex) {
  for (list_item* item : ListItems(PolylineVertices(polyline)))
    if (item->data == vertex) return item;
  return nullptr;
}

list_item* LocateVertexNode(const entity* polyline, const entity* vertex, bool restore) {
  list_item* node = FindVertexNode(polyline, vertex);
  // The vertex list is certain to exist here, since the node was found in it.
  if (node && !restore) PolylineVertices(polyline)->current = node;
  return node;
}

void SetPolylineWidths(entity* polyline, double width) {
  if (!polyline || polyline->entity_type != ENTITY_POLYLINE || !polyline->geometry) return;
  auto* record = GeometryOf<polyline_ent>(polyline);
  record->start_width = record->end_width = width;
  for (list_item* item : ListItems(record->vertices)) {
    auto* vertex = GeometryOf<vertex_ent>(entityOf(item));
    vertex->start_width = vertex->end_width = width;
  }
}

// The width goes to the vertices alone; the polyline record's own widths stay, unlike in
// SetPolylineWidths.
void SetEntityLineType(entity* record, const char* name, double width) {
  kv_strcpy(record->line_style, 32, name);
  for (list_item* item : ListItems(PolylineVertices(record))) {
    entity* vertex = entityOf(item);
    kv_strcpy(vertex->line_style, 32, name);
    auto* geometry = GeometryOf<vertex_ent>(vertex);
    geometry->start_width = geometry->end_width = width;
  }
}

void SetEntityListLineType(list_hdr* list, const char* name, double width) {
  for (list_item* item : ListItems(list))
    if (item->datatype != kBlockItem && item->data) SetEntityLineType(entityOf(item), name, width);
}

void SetEntityColorDeep(entity* record, std::int32_t color) {
  if (!IsGeometryEntity(record->entity_type) && record->entity_type != ENTITY_INSERT) return;
  record->color = color;
  // The recursion ends at the vertices, since PolylineVertices gives null for whatever is not a
  // polyline.
  for (list_item* item : ListItems(PolylineVertices(record)))
    SetEntityColorDeep(entityOf(item), color);
}

void ClearEntityListColors(list_hdr* list) {
  for (list_item* item : ListItems(list)) {
    if (!item->data) continue;
    if (item->datatype == kBlockItem)
      ClearEntityListColors(static_cast<block_ent*>(item->data)->entities);
    else
      SetEntityColorDeep(entityOf(item), 0);
  }
}

}  // namespace vorn
