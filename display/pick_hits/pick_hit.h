#pragma once
// The pick test as the primitives run it.

#include "database/kvscreen.h"

namespace kvview {

// In pick mode: the pick test of a device point (kind 0) or segment (1); a
// hit keeps its device ends, with `between` in the middle word, as the pick
// result and gives 1. 0 otherwise.
int32_t pickTest(scrn_glb* context, int32_t kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                 double between = 0.0);

}  // namespace kvview
