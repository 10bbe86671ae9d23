#pragma once
// Rules every conversion to device pixels shares.

#include "database/kvscreen.h"
#include "kernel/kvmath.h"
#include "kernel/support/tolerance.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace kvview {

// The viewport in the current slot, or null. Inline, as every point drawn asks for it.
inline vport_tbl* currentViewport(const scrn_glb* context) {
  const int32_t slot = context->current_viewport;
  return slot >= 0 && slot < KV_VPORT_SLOTS ? context->vport_slot[slot] : nullptr;
}
// Rounds a viewport coordinate: up only for a fraction above 0.50000015,
// towards zero otherwise; beyond the integer range it saturates. Inline, as
// every end of every segment drawn comes through here.
inline int32_t roundViewport(double value) {
  constexpr double kLowest = std::numeric_limits<int32_t>::min();
  constexpr double kHighest = std::numeric_limits<int32_t>::max();
  if (std::isnan(value)) return 0;
  if (value <= kLowest) return std::numeric_limits<int32_t>::min();
  if (value >= kHighest) return std::numeric_limits<int32_t>::max();
  const double whole = std::trunc(value);
  const double fraction = value - whole;
  return static_cast<int32_t>(whole) + (vorn::kEngineTolerance.gt(fraction, 0.5) ? 1 : 0);
}
// roundViewport for the common end inside its viewport, a coordinate from 0 to `extent`
// pixels: no integer range to guard, and truncation is the cast. False, with nothing
// rounded, for every other value (no number among them).
inline bool roundWithin(double value, int32_t extent, int32_t& rounded) {
  if (!(value >= 0.0 && value <= extent)) return false;
  const auto whole = static_cast<int32_t>(value);
  rounded = whole + (vorn::kEngineTolerance.gt(value - whole, 0.5) ? 1 : 0);
  return true;
}
// Towards zero, saturated at the integer range; 0 for a value that is no number, as
// absurd coordinates of a drawing can make.
inline int32_t truncateViewport(double value) {
  constexpr double kLowest = std::numeric_limits<int32_t>::min();
  constexpr double kHighest = std::numeric_limits<int32_t>::max();
  if (std::isnan(value)) return 0;
  return static_cast<int32_t>(std::fmin(std::fmax(std::trunc(value), kLowest), kHighest));
}
// Whether GDI sees device y negated under the device's (or, while printing,
// the printer's) mapping mode: y grows upwards in every mode but the pixel
// mode and, on a printer, the two scalable modes.
bool flipsY(const scrn_glb* context);
// Device y as GDI must see it.
int32_t signedY(const scrn_glb* context, int32_t y);

}  // namespace kvview
