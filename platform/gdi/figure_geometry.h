#pragma once
// The geometry of GDI's figures in device pixels, shared by the devices that draw them.
// Figures are paths through pixel positions: a box from left to right - 1 and top to
// bottom - 1, so that the pen's outline covers the box without its right and bottom edge.

#include "platform/gdi/device.h"

#include <QPainterPath>

namespace gdi {

QRectF pixelBox(const QRect& box);

// The curve of the ellipse in `ellipse` from the radial through `start` counter-clockwise
// to the radial through `end` (the whole ellipse when they meet it at one point): open for
// an Arc, closed by the chord for a Chord and by the two radials for a Pie.
QPainterPath arcPath(ArcKind kind, const QRectF& ellipse, QPointF start, QPointF end);

// The width of the selected pen in device pixels: at least one.
int devicePenWidth(const DcState& state);

}  // namespace gdi
