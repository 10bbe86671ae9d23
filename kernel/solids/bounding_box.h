#pragma once
// Boxes of solids and surfaces: they start empty at +-1.7e200 and widen only
// for a point beyond them by more than the kernel's tolerance.

#include "kernel/kvmath.h"
#include "kernel/kvrecord.h"

namespace kv {

constexpr double kEmptyBox = 1.7e200;

inline void resetBox(pnt_3d& low, pnt_3d& high) {
  low = {kEmptyBox, kEmptyBox, kEmptyBox};
  high = {-kEmptyBox, -kEmptyBox, -kEmptyBox};
}

inline void widenBox(pnt_3d& low, pnt_3d& high, double x, double y, double z) {
  const auto widen = [](double& min, double& max, double value) {
    if (kv_parmlt(value, min, KV_TOLERANCE)) min = value;
    if (kv_parmgt(value, max, KV_TOLERANCE)) max = value;
  };
  widen(low.x, high.x, x);
  widen(low.y, high.y, y);
  widen(low.z, high.z, z);
}

}  // namespace kv
