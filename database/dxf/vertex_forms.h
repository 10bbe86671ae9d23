#pragma once
// The vertices of a polyline in every form the engine keeps them in, each
// seen as the VERTEX entity a file holds.

#include "database/dxf/dxf_io.h"
#include "database/kventtypes.h"
#include "database/kvvertexform.h"
#include "kernel/support/list_walk.h"

namespace kv::dxf {

inline constexpr int32_t k3dPolyline = 8;
inline constexpr int32_t k3dPolylineVertex = 32;

// The group 66 of a written POLYLINE: 1 when its vertices are written after
// it, whatever the record says (an LWPOLYLINE read leaves it 0).
inline int32_t verticesFollow(const polyline_ent& polyline) {
  return polyline.vertices ? 1 : polyline.vertices_follow;
}

// The groups of a VERTEX after its common groups; the flag bits in
// unwritten_flags stay out of the file.
void putVertexFields(Writer& out, const vertex_ent& vertex, int32_t unwritten_flags);

// Calls put(groups, vertex, is_entity) for each vertex in list order: a VERTEX
// entity with its own groups (is_entity true), a compact vertex with the
// groups of its entity, each point of a point-vertex array with the
// polyline's groups.
template <class Put>
void forEachVertex(const entity& polyline_entity, const polyline_ent& polyline, Put put) {
  const list_hdr* vertices = polyline.vertices;
  if (!vertices) return;
  for (const list_item* item : vorn::items(vertices)) {
    if (!item->data) continue;
    if (item->datatype == DATATYPE_PVERTEX) {
      const auto& array = *static_cast<const pvertex_ent*>(item->data);
      vertex_ent vertex{};
      if (polyline.flags & k3dPolyline) vertex.flags = k3dPolylineVertex;
      for (int32_t i = 0; i < array.count; ++i) {
        vertex.pnt = array.points[i];
        put(polyline_entity, vertex, false);
      }
      continue;
    }
    const auto& record = *static_cast<const entity*>(item->data);
    if (!record.geometry) continue;
    if (record.entity_type == ENTITY_VERTEX)
      put(record, *static_cast<const vertex_ent*>(record.geometry), true);
    else if (vertex_ent vertex{}; asVertex(record, vertex))
      put(record, vertex, false);
  }
}

}  // namespace kv::dxf
