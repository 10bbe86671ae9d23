#pragma once
// The points where two lines, circles, arcs or polylines of one plane cross,
// for the intersection snap.

#include "database/kventity.h"
#include "kernel/kvlist.h"

class kv_intersection_finder {
 public:
  kv_intersection_finder() = default;
  virtual ~kv_intersection_finder() = default;
  kv_intersection_finder(const kv_intersection_finder&) = delete;
  kv_intersection_finder& operator=(const kv_intersection_finder&) = delete;

  // A new list of pnt_3d records (z 0) the caller owns, possibly empty; null
  // when the extrusions differ, a type takes no part or memory runs out.
  list_hdr* find(const entity* a, const entity* b) const;
};

namespace kvtools {

// Frees every point record of the list, then the list.
void purgePointList(list_hdr* points);

}  // namespace kvtools
