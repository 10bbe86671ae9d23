#pragma once
// Fills an outline of straight segments, moved by a translation, pixel for pixel as the
// raster painter fills it without antialiasing, but without a painter: the same points
// rounded to 1/64 pixel, the same crossings of each pixel row's centre line (16.16 fixed
// point, the slope rounded toward zero) and the same spans between them under the
// outline's fill rule. Text fills its lines this way.

#include "platform/gdi/scan_outline.h"

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QTransform>

namespace gdi {

// Sets the pixels of `pixels` (32-bit RGB) that the painter would set filling `outline`'s
// path through `placement` with `color`, clipped to `clip`. False, having drawn nothing,
// where its fill could differ from the painter's: a placement that scales or turns, or a
// point within a pixel of the sides of `clip`'s bounds (where the painter cuts its edges
// with arithmetic of its own).
bool fillOutline(QImage& pixels, const QRegion& clip, const QTransform& placement,
                 const ScanOutline& outline, const QColor& color);

}  // namespace gdi
