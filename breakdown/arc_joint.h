#pragma once
// Whether an arc and the straight side joined to it meet only at their joint,
// decided without the kernel's arc-and-segment intersection where the answer
// is clear. Every outline check asks this of each bulged side and its straight
// neighbours, and the kernel's test rebuilds the arc's ends, box and angles
// each time.

#include "breakdown/bulged_side.h"
#include "kernel/support/tolerance.h"
#include "kernel/kvrecord.h"

namespace areasplit {

// True only when kv_intarcline_ls of the arc and the side finds no point, or
// just one point that is the joint under the tolerance: the circle crosses
// the side's line clearly away from the joint, at a point clearly off the
// arc's sweep. False when that is not certain, the kernel then decides.
bool meetOnlyAtJoint(const arc_2d& arc, const line_2d& side, const pnt_2d& joint,
                     const vorn::Tolerance& tol);
// The same for a bulged side whose arc's angles follow its ends, told by the
// side of its chord the other crossing lies on, without the arc's angles;
// false for a side without an end slip.
bool meetOnlyAtJoint(const BulgedSide& arc, const line_2d& side, const pnt_2d& joint,
                     const vorn::Tolerance& tol);

}  // namespace areasplit
