// Splines, which own the items of their knot, weight, control-point and
// fit-point lists.

#include "database/kventtypes.h"
#include "database/tables/record_memory.h"

extern "C" {

spline_ent* kv_create_spline_ent(void) { return kv::createRecord<spline_ent>("kv_create_spline"); }

void kv_init_spline_ent(spline_ent* record) {
  if (record) kv::clearRecord(record);
}

void kv_purge_spline_ent(spline_ent* record) {
  if (!record) return;
  kv::freeOwnedItems(&record->knots);
  kv::freeOwnedItems(&record->weights);
  kv::freeOwnedItems(&record->ctrl);
  kv::freeOwnedItems(&record->fit);
  kv::freeRecord(record);
}

}  // extern "C"
