// Viewport lookup, rounding and the sign of device y.

#include "display/transforms/device_rules.h"

#include "platform/gdi/mapping.h"

#include <cmath>
#include <limits>

namespace kvview {

vport_tbl* currentViewport(const scrn_glb* context) {
  const int32_t slot = context->current_viewport;
  return slot >= 0 && slot < KV_VPORT_SLOTS ? context->vport_slot[slot] : nullptr;
}

int32_t roundViewport(double value) {
  constexpr double kLowest = std::numeric_limits<int32_t>::min();
  constexpr double kHighest = std::numeric_limits<int32_t>::max();
  if (std::isnan(value)) return 0;
  if (value <= kLowest) return std::numeric_limits<int32_t>::min();
  if (value >= kHighest) return std::numeric_limits<int32_t>::max();
  const double whole = std::trunc(value);
  const double fraction = value - whole;
  return static_cast<int32_t>(whole) + (fraction > 0.5 + (0.5 + 1.0) * 1e-7 ? 1 : 0);
}

int32_t signedY(const scrn_glb* context, int32_t y) {
  const int mode = context->printing ? context->map_mode
                   : context->hdc    ? GetMapMode(context->hdc)
                                     : MM_TEXT;
  if (mode == MM_TEXT) return y;
  if ((mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC) && context->printing) return y;
  return -y;
}

}  // namespace kvview
