// Widths of a polyline's segments: the record's defaults and each vertex's own.

#include "database/kventtypes.h"

namespace {

// The width fields of the vertex kinds that have them; false for the others.
bool setVertexWidths(entity& vertex, double start_width, double end_width) {
  if (!vertex.geometry) return false;
  switch (vertex.entity_type) {
    case ENTITY_VERTEX: {
      auto& record = *static_cast<vertex_ent*>(vertex.geometry);
      record.start_width = start_width;
      record.end_width = end_width;
      return true;
    }
    case ENTITY_WIDE_VERTEX: {
      auto& record = *static_cast<wide_vertex_geom*>(vertex.geometry);
      record.start_width = start_width;
      record.end_width = end_width;
      return true;
    }
    default: return false;
  }
}

}  // namespace

extern "C" {

void kv_set_polyline_width(polyline_ent* record, double start_width, double end_width) {
  if (!record) return;
  record->start_width = start_width;
  record->end_width = end_width;
}

void kv_get_polyline_width(const polyline_ent* record, double* start_width, double* end_width) {
  if (!record) return;
  *start_width = record->start_width;
  *end_width = record->end_width;
}

// Step i reaches vertex i modulo the number of items, so that later values
// win when there are more widths than vertices. A point-vertex array has no
// widths of its own.
int32_t kv_set_polyline_vwidths(polyline_ent* record, const double* starts, const double* ends,
                                int32_t n) {
  if (!record || !record->vertices || !record->vertices->head) return 0;
  const list_hdr& vertices = *record->vertices;
  int32_t changed = 0;
  const list_item* item = vertices.head;
  for (int32_t i = 0; i < n; ++i) {
    if (item->datatype != DATATYPE_PVERTEX && item->data &&
        setVertexWidths(*static_cast<entity*>(item->data), starts[i], ends[i]))
      ++changed;
    item = item == vertices.tail ? vertices.head : item->next;
  }
  return changed;
}

void kv_get_vertex_widths(const entity* vertex, double* start_width, double* end_width) {
  *start_width = 0.0;
  *end_width = 0.0;
  if (!vertex || !vertex->geometry) return;
  if (vertex->entity_type == ENTITY_VERTEX) {
    const auto& record = *static_cast<const vertex_ent*>(vertex->geometry);
    *start_width = record.start_width;
    *end_width = record.end_width;
  } else if (vertex->entity_type == ENTITY_WIDE_VERTEX) {
    const auto& record = *static_cast<const wide_vertex_geom*>(vertex->geometry);
    *start_width = record.start_width;
    *end_width = record.end_width;
  }
}

}  // extern "C"
