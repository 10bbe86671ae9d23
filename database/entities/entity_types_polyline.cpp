// Polyline and vertex records: the POLYLINE record owns its vertex list, which
// holds vertex entities or one point-vertex array.

#include "database/kventtypes.h"
#include "database/tables/record_memory.h"
#include "kernel/support/record_alloc.h"

#include <cstddef>
#include <cstring>

namespace {

std::size_t vertexGeomSize(int32_t kind) {
  switch (kind) {
    case ENTITY_VERTEX: return sizeof(vertex_ent);
    case ENTITY_POLYARC: return sizeof(polyarc_geom);
    case ENTITY_WIDE_VERTEX: return sizeof(wide_vertex_geom);
    case ENTITY_PNT_VERTEX: return sizeof(pnt_vertex_geom);
    case ENTITY_POLYFACE: return sizeof(polyface_geom);
    default: return 0;
  }
}

}  // namespace

extern "C" {

polyline_ent* kv_create_polyline_ent(void) {
  return kv::createRecord<polyline_ent>("kv_create_polyline_ent");
}

void kv_init_polyline_ent(polyline_ent* record) {
  if (record) kv::clearRecord(record);
}

// Each item is released by what it is: the list's datatype tells a point-vertex
// array from a vertex entity even when the flags word no longer says so.
void kv_purge_polyline_ent(polyline_ent* record) {
  if (!record) return;
  kv::drainList(record->vertices, [](void* data, int32_t datatype) {
    if (datatype == DATATYPE_PVERTEX)
      kv_purge_pvertex_ent(static_cast<pvertex_ent*>(data));
    else
      kv_purge_entity(static_cast<entity*>(data));
  });
  ll_purge_list(record->vertices);
  kv::freeRecord(record);
}

vertex_ent* kv_create_vertex_ent(void) {
  return kv::createRecord<vertex_ent>("kv_create_vertex_ent_T");
}

void kv_init_vertex_ent(vertex_ent* record) {
  if (record) kv::clearRecord(record);
}

void* kv_create_vertex_geom(int32_t kind) {
  const std::size_t size = vertexGeomSize(kind);
  if (size == 0) return nullptr;
  return kv::createBlock(size, "kv_create_vertex_geom");
}

void kv_init_vertex_geom(void* record, int32_t kind) {
  const std::size_t size = vertexGeomSize(kind);
  if (record && size > 0) std::memset(record, 0, size);
}

void kv_purge_vertex_geom(void* record, int32_t kind) {
  if (vertexGeomSize(kind) > 0) kv::freeRecord(record);
}

pvertex_ent* kv_create_pvertex_ent(int32_t capacity) {
  auto* record = kv::createRecord<pvertex_ent>("kv_create_vertex_ent");
  if (!record) return nullptr;
  // The kernel reports a point array it cannot make.
  record->points = kv_create_pnt_3d_array(capacity);
  if (!record->points) {
    kv::freeRecord(record);
    return nullptr;
  }
  return record;
}

void kv_purge_pvertex_ent(pvertex_ent* record) {
  if (!record) return;
  kv::freeRecord(record->points);
  kv::freeRecord(record);
}

}  // extern "C"
