#pragma once
// Rules every conversion to device pixels shares.

#include "database/kvscreen.h"

namespace kvview {

// The viewport in the current slot, or null.
vport_tbl* currentViewport(const scrn_glb* context);
// Rounds a viewport coordinate: up only for a fraction above 0.50000015,
// towards zero otherwise; beyond the integer range it saturates.
int32_t roundViewport(double value);
// Device y as GDI must see it under the device's (or, while printing, the
// printer's) mapping mode: y grows upwards in every mode but the pixel mode
// and, on a printer, the two scalable modes.
int32_t signedY(const scrn_glb* context, int32_t y);

}  // namespace kvview
