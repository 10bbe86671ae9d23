#pragma once
// New kernel point lists built point by point.

#include "kernel/kvpolygon.h"
#include "kernel/support/record_alloc.h"
#include "kernel/kvrecord.h"

#include <utility>

namespace kv {

// Owns a new list of poly_2d or poly_3d records until the list is handed out.
// A record that cannot be made spoils the whole list.
class PointListBuilder {
 public:
  PointListBuilder() : list_(ll_create_list()), failed_(!list_) {}
  ~PointListBuilder() { kv_purge_polygon(list_); }
  PointListBuilder(const PointListBuilder&) = delete;
  PointListBuilder& operator=(const PointListBuilder&) = delete;

  // x and y of the point.
  void add2d(const pnt_3d& p, int32_t seqnr) {
    poly_2d* record = failed_ ? nullptr : kv_create_poly_2d();
    if (record) *record = {seqnr, p.x, p.y};
    link(record, LL_POLY_2D);
  }

  void add3d(const pnt_3d& p, int32_t seqnr) {
    poly_3d* record = failed_ ? nullptr : kv_create_poly_3d();
    if (record) *record = {seqnr, p.x, p.y, p.z};
    link(record, LL_POLY_3D);
  }

  // For a point that could not be made elsewhere.
  void spoil() { failed_ = true; }

  // The list, or null when a point could not be made.
  list_hdr* release() { return failed_ ? nullptr : std::exchange(list_, nullptr); }

 private:
  void link(void* record, int32_t datatype) {
    if (record && ll_add_list_item(list_, LL_TAIL, record, datatype)) return;
    freeRecord(record);
    failed_ = true;
  }

  list_hdr* list_;
  bool failed_;
};

}  // namespace kv
