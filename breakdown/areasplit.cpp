// The library's exports. The options are the one state kept between calls;
// everything else lives for one call. No exception leaves the library: the
// working structures throw only when memory runs out.

#include "breakdown/areasplit.h"

#include "breakdown/area_breakdown.h"
#include "breakdown/outline.h"
#include "breakdown/piece_list.h"

namespace {

BreakdownOptions currentOptions{0x0A, 50, 1, 1e-5};

}  // namespace

extern "C" {

int32_t CalcAreaSimple(const BreakdownVertex* chain, double* area) {
  if (!area) return BREAKDOWN_REJECTED;
  *area = 0.0;
  try {
    const std::optional<areasplit::Outline> outline =
        areasplit::measureOutline(chain, vorn::Tolerance{currentOptions.tolerance});
    if (!outline) return BREAKDOWN_REJECTED;
    *area = outline->area;
    return outline->status;
  } catch (...) {
    return BREAKDOWN_OUT_OF_MEMORY;
  }
}

int32_t CalcArea(const BreakdownVertex* chain, BreakdownPiece** list) {
  if (!list) return BREAKDOWN_REJECTED;
  try {
    return areasplit::breakDown(chain, currentOptions, *list);
  } catch (...) {
    return BREAKDOWN_OUT_OF_MEMORY;
  }
}

int32_t DeleteCalcs(BreakdownPiece** list) {
  if (!list || !*list) return 0;
  areasplit::freePieces(*list);
  *list = nullptr;
  return 1;
}

int32_t SetOptions(const BreakdownOptions* options) {
  if (!options) return 0;
  currentOptions = *options;
  return 1;
}

}  // extern "C"
