#pragma once
// An outline of straight segments as the raster painter's scan converter takes it in:
// the points of each subpath in order, closed by repeating its first point unless its
// last point already equals it (by QPointF's own, fuzzy, comparison, made before the
// outline is moved onto the device). Outlines that are filled often keep this form, so
// that each fill starts from it (see outline_fill.h).

#include <QPainterPath>

#include <cstddef>
#include <optional>
#include <vector>

namespace gdi {

struct ScanOutline {
  std::vector<QPointF> points;
  std::vector<std::size_t> ends;  // one past each subpath's last point
  Qt::FillRule fillRule = Qt::WindingFill;

  // Adds `other`'s subpaths after these, as adding its path to this one's would.
  void append(const ScanOutline& other);
};

// Empty where `path` has a curve.
std::optional<ScanOutline> scanOutline(const QPainterPath& path);

}  // namespace gdi
