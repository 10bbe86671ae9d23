// Tests of an entity's extrusion direction.

#include "database/kventity.h"
#include "kernel/kvmath.h"

extern "C" {

// The world's own orientation: the extrusion points up the world Z axis.
int32_t kv_entity_in_wcs(const entity* record) {
  const pnt_3d& z = record->coordsys;
  return kv_parmzero(z.x, KV_TOLERANCE) && kv_parmzero(z.y, KV_TOLERANCE) && z.z > KV_TOLERANCE ? 1
                                                                                                : 0;
}

}  // extern "C"
