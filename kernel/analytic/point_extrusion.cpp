// Moving a point along a direction by a signed distance. The move is made in
// spherical coordinates, so the direction's own length does not matter.

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"

extern "C" {

// A direction without length has no way to point: the base stays put rather
// than moving along the +z that its all-zero spherical angles would name.
void kv_extrude_pnt_3d(const pnt_3d* direction, double distance, const pnt_3d* base, pnt_3d* out) {
  sphercoord s;
  kv_recttospher(direction, &s);
  pnt_3d move{0, 0, 0};
  if (s.r != 0.0) {
    s.r = distance < 0 ? -distance : distance;
    kv_sphertorect(&s, &move);  // angles from kv_recttospher are always in range
  }
  const double sign = kv_parmltzero(distance, KV_TOLERANCE) ? -1.0 : 1.0;
  *out = {base->x + sign * move.x, base->y + sign * move.y, base->z + sign * move.z};
}

}  // extern "C"
