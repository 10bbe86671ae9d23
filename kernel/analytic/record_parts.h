#pragma once
// The parts of the line and plane records that the analytic functions work
// with, and their zero test under the kernel's tolerance.

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

namespace kv {

inline bool vanishes(const pnt_3d& v) { return nearZero(v.x) && nearZero(v.y) && nearZero(v.z); }

inline pnt_3d basePoint(const ple_3d& line) { return {line.x0, line.y0, line.z0}; }

inline pnt_3d direction(const ple_3d& line) { return {line.dx, line.dy, line.dz}; }

inline pnt_3d normalOf(const planeeq& plane) { return {plane.a, plane.b, plane.c}; }

}  // namespace kv
