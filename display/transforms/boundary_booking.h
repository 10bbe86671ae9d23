#pragma once
// Booking drawn points into an entity's bounds.

#include "database/kventity.h"

namespace kvview {

// The bounds grow only for a point beyond them, by more than the tolerance, so a
// point within them leaves them as they are: most drawn points are, and they skip
// the call into the database.
inline void bookBoundary(entity* record, const pnt_3d& point) {
  if (!record) return;
  const double* box = record->bdry;
  if (point.x < box[0] || point.y < box[1] || point.z < box[2] || point.x > box[3] ||
      point.y > box[4] || point.z > box[5])
    kv_set_entity_boundary(record, &point);
}

}  // namespace kvview
