// Turning the engine's compact vertex forms (point arrays, compact vertex lists) into the
// VERTEX entities the program walks.

#include "app/model/vertex_forms.h"

#include <memory>
#include <vector>

#include "app/model/exceptions.h"
#include "app/model/list_walk.h"
#include "database/kventcopy.h"
#include "database/kvvertexform.h"

namespace vorn {
namespace {

vertex_ent* newVertex() {
  vertex_ent* vertex = kv_create_vertex_ent();
  if (!vertex) throw Exception("Not enough memory for a vertex.");
  return vertex;
}

// Turns a compact vertex into a VERTEX within the same entity, so its handle and other properties
// stay. An entity without geometry, or one that cannot be read as a vertex, is left as it was.
void makeVertex(list_item& item) {
  auto& record = *static_cast<entity*>(item.data);
  vertex_ent converted{};
  if (!record.geometry || !kv::asVertex(record, converted)) return;
  vertex_ent* vertex = newVertex();
  *vertex = converted;
  // The old type is noted before the geometry is replaced, because the replacement sets the type
  // to ENTITY_VERTEX and the old geometry must be freed as the kind it was.
  const std::int32_t kind = record.entity_type;
  kv_purge_vertex_geom(kv_set_entity_geometry(&record, ENTITY_VERTEX, vertex), kind);
  // The list item carries a type of its own, which has to agree with the entity's.
  item.datatype = ENTITY_VERTEX;
}

using EntityHolder = std::unique_ptr<entity, decltype(&kv_purge_entity)>;

// Makes a whole entity for one point: common properties from the polyline, a handle of its own,
// and a box whose minimum and maximum corners are both the point. The holder frees the entity if
// allocating the geometry throws.
EntityHolder pointVertex(data_area* area, const entity& polyline, const pnt_3d& point) {
  EntityHolder vertex(kv_copy_base_ent(&polyline), &kv_purge_entity);
  if (!vertex) throw Exception("Not enough memory for a vertex.");
  vertex->handle = kv_get_next_handle(area);
  vertex->bdry[0] = vertex->bdry[3] = point.x;
  vertex->bdry[1] = vertex->bdry[4] = point.y;
  vertex->bdry[2] = vertex->bdry[5] = point.z;
  vertex_ent* geometry = newVertex();
  geometry->pnt = point;
  kv_set_entity_geometry(vertex.get(), ENTITY_VERTEX, geometry);
  return vertex;
}

// The list's items in order, each array replaced by the vertices of its points.
void expandArrays(data_area* area, const entity& polyline, list_hdr& list) {
  // The new order is gathered first and the list is left alone until each vertex exists, so
  // running out of memory in pointVertex leaves the list unchanged. A vertex, an array of three
  // points and another vertex become five items.
  std::vector<std::pair<void*, std::int32_t>> items;
  std::vector<EntityHolder> made;
  std::vector<pvertex_ent*> arrays;
  for (list_item* item : ListItems(&list)) {
    if (item->datatype != DATATYPE_PVERTEX) {
      items.emplace_back(item->data, item->datatype);
      continue;
    }
    auto* array = static_cast<pvertex_ent*>(item->data);
    arrays.push_back(array);
    for (std::int32_t i = 0; array && i < array->count; ++i) {
      made.push_back(pointVertex(area, polyline, array->points[i]));
      items.emplace_back(made.back().get(), ENTITY_VERTEX);
    }
  }
  while (list.head) ll_delete_list_item(&list, LL_HEAD, LL_HEAD);
  for (const auto& [data, type] : items) ll_add_list_item(&list, LL_TAIL, data, type);
  // From here the list owns the vertices, so the holders let go of them without freeing.
  for (EntityHolder& vertex : made) static_cast<void>(vertex.release());
  for (pvertex_ent* array : arrays) kv_purge_pvertex_ent(array);
}

void expandPolyline(data_area* area, entity& polyline) {
  auto& geometry = *GeometryOf<polyline_ent>(&polyline);
  // Cleared even when there are no vertices, since the flag must not outlast the point arrays.
  geometry.flags &= ~POLYLINE_POINT_ARRAY;
  if (!geometry.vertices) return;
  bool arrays = false;
  for (list_item* item : ListItems(geometry.vertices)) {
    if (item->datatype == DATATYPE_PVERTEX)
      arrays = true;
    else if (item->data)
      makeVertex(*item);
  }
  // Done after the walk, because expandArrays deletes and rebuilds the items that the loop above
  // goes through.
  if (arrays) expandArrays(area, polyline, *geometry.vertices);
}

void expandList(data_area* area, const list_hdr* list) {
  for (list_item* item : ListItems(list)) {
    if (!item->data) continue;
    // The item's type is tested before its data is used: a block item points to a block_ent, not
    // to an entity. Its entities are expanded in the same way.
    if (item->datatype == kBlockItem) {
      expandList(area, static_cast<block_ent*>(item->data)->entities);
      continue;
    }
    auto& record = *static_cast<entity*>(item->data);
    if (record.entity_type == ENTITY_POLYLINE && record.geometry) expandPolyline(area, record);
  }
}

}  // namespace

// Covers the drawing's entities and those of its blocks; lists change in place, so pointers to
// list items taken earlier may no longer hold.
void ExpandVertexForms(data_area* area) {
  if (!area) return;
  expandList(area, area->entities);
  expandList(area, area->blocks);
}

}  // namespace vorn
