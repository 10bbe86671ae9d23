#pragma once
// Where a line of text goes on the device: its reference point at the logical origin,
// placed by the text alignment and turned about it by the font's escapement.

#include "platform/gdi/dc_state.h"
#include "platform/gdi/fonts.h"

#include <QTransform>

namespace gdi {

// Maps the line's own pixels (baseline on y = 0 from x = 0) to device pixels.
QTransform placeText(const DcState& state, POINT origin, const TextLine& line);

}  // namespace gdi
