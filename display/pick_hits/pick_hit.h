#pragma once
// The pick test as the primitives run it.

#include "database/kvscreen.h"

namespace kvview {

// The pick test of a device point (kind 0) or segment (1); a hit keeps its
// device ends, with `between` in the middle word, as the pick result and gives 1.
// 0 otherwise.
int32_t pickTestInPickMode(scrn_glb* context, int32_t kind, int32_t x1, int32_t y1, int32_t x2,
                           int32_t y2, double between);
// In pick mode: pickTestInPickMode; 0 otherwise. Inline, as every segment drawn
// asks, nearly always outside pick mode.
inline int32_t pickTest(scrn_glb* context, int32_t kind, int32_t x1, int32_t y1, int32_t x2,
                        int32_t y2, double between = 0.0) {
  return context->pick_mode == 1 ? pickTestInPickMode(context, kind, x1, y1, x2, y2, between) : 0;
}

}  // namespace kvview
