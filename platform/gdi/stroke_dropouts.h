#pragma once
// Thin strokes of glyphs filled without antialiasing. The fill sets the pixels whose
// centres the outline covers, so a stem or bar narrower than a pixel can fall between
// centres and vanish: "l" and "i" go missing at the sizes a page preview draws. A stroke
// that sets no pixel of its own gets the pixel it covers most, in each row it crosses
// (stems) and each column it crosses (bars).

#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QTransform>

#include <vector>

namespace gdi {

// The device pixels inside `reach` that `outline`, placed by `placement`, covers without
// the fill setting them and without a set pixel beside them across the stroke, where the
// stroke covers at least a third of a pixel.
std::vector<QPoint> strokeDropouts(const QPainterPath& outline, const QTransform& placement,
                                   const QRect& reach);

}  // namespace gdi
