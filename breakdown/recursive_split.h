#pragma once
// The recursive split of an outline: the best cut splits a polygon into the
// remainder and the cut-off part, and both are split again up to the depth
// limit. The polygons that are not split further are the leaves.

#include "breakdown/ring.h"
#include "kernel/support/tolerance.h"

#include <cstdint>
#include <functional>

namespace areasplit {

using LeafSink = std::function<void(const Ring& leaf)>;

// Hands every leaf to the sink, the remainder's leaves before the cut-off
// part's. The outline itself, with its bulges, is the leaf when it is not split.
void splitIntoLeaves(const Ring& outline, int32_t depth_limit, int32_t flags,
                     const vorn::Tolerance& tol, const LeafSink& leaf);

}  // namespace areasplit
