/*
 * Builds POLYLINE entities in memory. polylineOf makes an empty one and appends one vertex entity
 * per spec, in the order given, to the list held by its polyline_ent. A test that needs vertices
 * with flags of their own can take the same steps singly through vertexEntity and addVertex.
 */
#pragma once
// Polyline entities assembled vertex by vertex for the conversion tests.

#include "database/kventtypes.h"
#include "database/tests/database_fixture.h"

#include <initializer_list>

struct VertexSpec {
  double x, y, z, bulge;
};

inline entity* vertexEntity(const VertexSpec& spec, int32_t flags = 0) {
  entity* vertex = kv_create_entity();
  vertex_ent* record = kv_create_vertex_ent();
  record->pnt = {spec.x, spec.y, spec.z};
  record->bulge = spec.bulge;
  record->flags = flags;
  kv_set_entity_geometry(vertex, ENTITY_VERTEX, record);
  return vertex;
}

// A POLYLINE entity with an empty vertex list.
inline entity* emptyPolyline(int32_t flags) {
  entity* e = kv_create_entity();
  polyline_ent* outline = kv_create_polyline_ent();
  outline->flags = flags;
  outline->vertices = ll_create_list();
  kv_set_entity_geometry(e, ENTITY_POLYLINE, outline);
  return e;
}

// The cast is unchecked, so the entity's geometry must be a polyline_ent, as emptyPolyline sets
// it.
inline polyline_ent* outlineOf(const entity* e) { return static_cast<polyline_ent*>(e->geometry); }

inline void addVertex(entity* polyline, entity* vertex) {
  ll_add_list_item(outlineOf(polyline)->vertices, LL_TAIL, vertex, vertex->entity_type);
}

inline entity* polylineOf(int32_t flags, std::initializer_list<VertexSpec> vertices) {
  entity* e = emptyPolyline(flags);
  for (const VertexSpec& spec : vertices) addVertex(e, vertexEntity(spec));
  return e;
}
