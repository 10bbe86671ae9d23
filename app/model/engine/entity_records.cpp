// The fields of entities, polyline and vertex records, list items and entity lists.

#include "app/model/entity_records.h"

#include "app/model/list_walk.h"
#include "database/kvdata.h"

namespace vorn {
namespace {

// Reads and changes the fields of entity, polyline and vertex records, and steps through their
// lists. Most functions accept null: getters then give zero, null or an empty point, and setters
// do nothing. Polyline access goes through this type check, so other entities count as having no
// vertices and not being closed. The data_area functions chain the list helpers, passing a null on
// to the end.
polyline_ent* polylineOf(const entity* record) {
  return EntityType(record) == ENTITY_POLYLINE ? GeometryOf<polyline_ent>(record) : nullptr;
}

// The entity type is not checked here, so callers must pass a vertex entity; another kind would
// have its geometry read as a vertex_ent.
vertex_ent* vertexOf(const entity* record) {
  return record ? GeometryOf<vertex_ent>(record) : nullptr;
}

}  // namespace

std::int32_t EntityType(const entity* record) { return record ? record->entity_type : 0; }

bool HasTypeRecord(const entity* record) { return record && record->geometry; }

// Returns the colour replaced, so that a caller can put it back later.
std::int32_t SetEntityColor(entity* record, std::int32_t color) {
  if (!record) return 0;
  const std::int32_t previous = record->color;
  record->color = color;
  return previous;
}

list_hdr* PolylineVertices(const entity* polyline) {
  const polyline_ent* record = polylineOf(polyline);
  return record ? record->vertices : nullptr;
}

bool IsClosedPolyline(const entity* polyline) {
  const polyline_ent* record = polylineOf(polyline);
  return record && (record->flags & 1) != 0;
}

void SetPolylineClosed(entity* polyline) {
  // Only the lowest flag bit is set, the one IsClosedPolyline tests; the others are kept.
  if (polyline_ent* record = polylineOf(polyline)) record->flags |= 1;
}

// Only the pointer is replaced: a list the record held before is not purged here.
void SetPolylineVertexList(polyline_ent* record, list_hdr* vertices) {
  if (record) record->vertices = vertices;
}

list_item* AppendPolylineVertex(entity* polyline, entity* vertex) {
  polyline_ent* record = polylineOf(polyline);
  if (!record) return nullptr;
  // The first vertex creates the list; if adding it then fails, the empty list stays with the
  // record.
  if (!record->vertices) record->vertices = ll_create_list();
  if (!record->vertices || ll_add_list_item(record->vertices, LL_TAIL, vertex, ENTITY_VERTEX) != 1)
    return nullptr;
  return record->vertices->tail;
}

pnt_2d VertexPoint(const entity* vertex) {
  const vertex_ent* record = vertexOf(vertex);
  return record ? pnt_2d{record->pnt.x, record->pnt.y} : pnt_2d{};
}

double VertexBulge(const entity* vertex) {
  const vertex_ent* record = vertexOf(vertex);
  return record ? record->bulge : 0;
}

void SetVertexBulge(entity* vertex, double bulge) {
  if (vertex_ent* record = vertexOf(vertex)) record->bulge = bulge;
}

double VertexStartWidth(const entity* vertex) {
  const vertex_ent* record = vertexOf(vertex);
  return record ? record->start_width : 0;
}

void SetVertexEndWidth(entity* vertex, double width) {
  if (vertex_ent* record = vertexOf(vertex)) record->end_width = width;
}

// Copies the entity and its geometry, so the move leaves the original untouched. The vertex must
// not be null and must have geometry, as both are dereferenced unchecked.
MovedVertex::MovedVertex(const entity* vertex, const pnt_2d& point)
    : record_(*vertex), geometry_(*GeometryOf<vertex_ent>(vertex)) {
  geometry_.pnt.x = point.x;
  geometry_.pnt.y = point.y;
  // The copied pointer still leads to the original's geometry and has to be turned to the copy's.
  record_.geometry = &geometry_;
}

// The cast holds for entity items only; a block item's data is a block_ent.
entity* ItemEntity(const list_item* item) {
  return item ? static_cast<entity*>(item->data) : nullptr;
}

list_item* FirstItem(const list_hdr* list) { return list ? list->head : nullptr; }

list_item* LastItem(const list_hdr* list) { return list ? list->tail : nullptr; }

list_item* ItemBefore(const list_hdr* list, const list_item* item) {
  if (!list || !item) return nullptr;
  // The list is taken as a ring: before the head comes the tail, so a lone item precedes itself.
  return item == list->head ? list->tail : item->prev;
}

std::int32_t ItemCount(const list_hdr* list) { return list ? list->count : 0; }

list_hdr* EntitiesOf(const data_area* area) { return area ? area->entities : nullptr; }

bool HasEntities(const data_area* area) { return FirstItem(EntitiesOf(area)) != nullptr; }

entity* LastEntity(const data_area* area) { return ItemEntity(LastItem(EntitiesOf(area))); }

}  // namespace vorn
