#pragma once
// The vertices of a polyline read by what each item of its vertex list is:
// VERTEX entities and the compact vertex geometries by their kind, and every
// point of a point-vertex array as a vertex of its own.

#include "database/kventtypes.h"
#include "database/entities/list_walk.h"
#include "kernel/support/list_walk.h"

namespace kv {

struct PolylineVertex {
  // Inside the polyline's records; null for a polyface index record.
  const pnt_3d* location;
  double bulge;
  // A face record of a polyface mesh: its 1-based vertex indices, negative
  // before an invisible edge, 0 where unused.
  bool face;
  int32_t index[4];
};

// The vertex a VERTEX entity or compact vertex geometry holds; false for an
// entity of another kind or without its record.
inline bool vertexOfEntity(const entity& item, PolylineVertex& vertex) {
  if (!item.geometry) return false;
  switch (item.entity_type) {
    case ENTITY_VERTEX: {
      const auto& record = *static_cast<const vertex_ent*>(item.geometry);
      const bool face = (record.flags & 128) && !(record.flags & 64);
      vertex = {&record.pnt,
                record.bulge,
                face,
                {record.index1, record.index2, record.index3, record.index4}};
      return true;
    }
    case ENTITY_POLYARC: {
      const auto& record = *static_cast<const polyarc_geom*>(item.geometry);
      vertex = {&record.pnt, record.bulge, false, {}};
      return true;
    }
    case ENTITY_WIDE_VERTEX: {
      const auto& record = *static_cast<const wide_vertex_geom*>(item.geometry);
      vertex = {&record.pnt, record.bulge, false, {}};
      return true;
    }
    case ENTITY_PNT_VERTEX: {
      const auto& record = *static_cast<const pnt_vertex_geom*>(item.geometry);
      vertex = {&record.pnt, 0.0, false, {}};
      return true;
    }
    case ENTITY_POLYFACE: {
      const auto& record = *static_cast<const polyface_geom*>(item.geometry);
      vertex = {nullptr, 0.0, true, {record.index1, record.index2, record.index3, record.index4}};
      return true;
    }
    default: return false;
  }
}

// Calls visit(const PolylineVertex&) for each vertex in list order; items
// without data or of an unknown kind are passed over.
template <class Visit>
void forEachVertex(const polyline_ent& polyline, Visit visit) {
  const list_hdr* list = polyline.vertices;
  if (!list) return;
  for (const list_item* item : vorn::items(list)) {
    if (!item->data) continue;
    if (item->datatype == DATATYPE_PVERTEX) {
      const auto& array = *static_cast<const pvertex_ent*>(item->data);
      for (int32_t i = 0; i < array.count; ++i)
        visit(PolylineVertex{&array.points[i], 0.0, false, {}});
      continue;
    }
    PolylineVertex vertex;
    if (vertexOfEntity(*static_cast<const entity*>(item->data), vertex)) visit(vertex);
  }
}

}  // namespace kv
