// Hatches with their fill pattern lines, boundary paths and edges. A hatch owns
// its three lists, a boundary path its vertices, edges and source handles, and
// a spline edge its knots, control points and weights.

#include "database/kventtypes.h"
#include "database/tables/record_memory.h"

namespace {

void purgeEdge(void* edge, int32_t datatype) {
  switch (datatype) {
    case DATATYPE_LINE_EDGE: kv::freeRecord(edge); break;
    case DATATYPE_ARC_PATH: kv_purge_arc_path(static_cast<arc_path*>(edge)); break;
    case DATATYPE_ELLIPSE_PATH: kv_purge_ellipse_path(static_cast<ellipse_path*>(edge)); break;
    case DATATYPE_SPLINE_PATH: kv_purge_spline_path(static_cast<spline_path*>(edge)); break;
    default:
      // Not an edge of this library: it is unlinked and left to its maker.
      break;
  }
}

}  // namespace

extern "C" {

hatch_ent* kv_create_hatch_ent(const char* name) {
  auto* record = kv::createRecord<hatch_ent>("kv_create_hatch_ent");
  if (record) kv_strcpy(record->name, sizeof record->name, name);
  return record;
}

int32_t kv_init_hatch_ent(hatch_ent* record) {
  if (record) kv::clearRecord(record);
  return 0;
}

void kv_purge_hatch_ent(hatch_ent* record) {
  if (!record) return;
  kv_purge_fill_pattern_data(&record->lines);
  kv::drainList(&record->paths, [](void* path, int32_t) {
    kv_purge_boundary_path(static_cast<boundary_path*>(path));
  });
  kv::freeOwnedItems(&record->seeds);
  kv::freeRecord(record);
}

fill_pattern* kv_create_fill_pattern(void) {
  return kv::createRecord<fill_pattern>("kv_fill_pattern");
}

void kv_init_fill_pattern(fill_pattern* record) {
  if (record) kv::clearRecord(record);
}

void kv_purge_fill_pattern_data(list_hdr* list) { kv::freeOwnedItems(list); }

void kv_purge_boundary_path(boundary_path* path) {
  if (!path) return;
  kv::freeOwnedItems(&path->vertices);
  kv::drainList(&path->edges, purgeEdge);
  kv::freeOwnedItems(&path->sources);
  kv::freeRecord(path);
}

arc_path* kv_create_arc_path(void) { return kv::createRecord<arc_path>("kv_create_arc_path"); }

ellipse_path* kv_create_ellipse_path(void) {
  return kv::createRecord<ellipse_path>("kv_create_ellipse_path");
}

int32_t kv_init_ellipse_path(ellipse_path* record) {
  if (record) kv::clearRecord(record);
  return 0;
}

spline_path* kv_create_spline_path(void) {
  return kv::createRecord<spline_path>("kv_create_spline_path");
}

int32_t kv_init_spline_path(spline_path* record) {
  if (record) kv::clearRecord(record);
  return 0;
}

void kv_purge_spline_path(spline_path* record) {
  if (!record) return;
  kv::freeOwnedItems(&record->knots);
  kv::freeOwnedItems(&record->ctrl);
  kv::freeOwnedItems(&record->weights);
  kv::freeRecord(record);
}

}  // extern "C"
