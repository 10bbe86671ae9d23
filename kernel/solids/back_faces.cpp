// The back-face test of a triangle seen from an eye at the origin.

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/kvsolid.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <array>

namespace {

using kv::eps;

bool atOrigin(const pnt_3d& p) {
  return kv_parmzero(p.x, eps) && kv_parmzero(p.y, eps) && kv_parmzero(p.z, eps);
}

}  // namespace

extern "C" {

int32_t kv_backface(pnt_3d* p1, pnt_3d* p2, pnt_3d* p3) {
  kv_set_zeropnt_3d(p1);
  kv_set_zeropnt_3d(p2);
  kv_set_zeropnt_3d(p3);

  // A corner at the eye says nothing about the side: the whole triangle is
  // moved off it, all three corners alike.
  std::array<pnt_3d, 3> t{*p1, *p2, *p3};
  while (atOrigin(t[0]) || atOrigin(t[1]) || atOrigin(t[2]))
    for (pnt_3d& p : t) p = {p.x + 1e-5, p.y + 1e-5, p.z + 1e-5};
  const pnt_3d &a = t[0], &b = t[1], &c = t[2];

  double d;
  if (kv_parmzero(a.z, eps) && kv_parmzero(b.z, eps) && kv_parmzero(c.z, eps))
    d = a.x * (b.y - c.y) - b.x * (a.y - c.y) + c.x * (a.y - b.y);
  else
    d = a.x * (c.z * b.y - c.y * b.z) - b.x * (c.z * a.y - c.y * a.z) +
        c.x * (b.z * a.y - b.y * a.z);
  return d <= eps ? 1 : 0;
}

}  // extern "C"
