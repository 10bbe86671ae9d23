// The incentre: the corners weighted by the lengths of the opposite sides.

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/kvtriangle.h"

extern "C" {

// With coinciding corners there are no bisectors; the midpoint of the one side
// left (or the one point) stands in for the centre.
void kv_int_bisect_tria(const pnt_2d* p0, const pnt_2d* p1, const pnt_2d* p2, pnt_2d* out) {
  const double a = kv_distance(p1, p2), b = kv_distance(p2, p0), c = kv_distance(p0, p1);
  const bool hasA = kv_parmgtzero(a, KV_TOLERANCE), hasB = kv_parmgtzero(b, KV_TOLERANCE);
  if (hasA && hasB && kv_parmgtzero(c, KV_TOLERANCE)) {
    const double perimeter = a + b + c;
    *out = {(a * p0->x + b * p1->x + c * p2->x) / perimeter,
            (a * p0->y + b * p1->y + c * p2->y) / perimeter};
  } else if (!hasA && !hasB) {
    *out = *p0;
  } else if (hasA && hasB) {
    kv_midpoint(p0, p2, out);
  } else {
    kv_midpoint(p0, p1, out);
  }
}

}  // extern "C"
