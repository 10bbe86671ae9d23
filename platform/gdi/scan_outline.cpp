/*
 * Flattens a painter path into one point list plus the end index of each subpath, giving up at the
 * first curve. Each move closes the subpath before it, and a last close ends the final one.
 */
#include "platform/gdi/scan_outline.h"

namespace gdi {

void ScanOutline::append(const ScanOutline& other) {
  const std::size_t offset = points.size();
  points.insert(points.end(), other.points.begin(), other.points.end());
  // Ends index the joined list: after 5 points, an end of 4 becomes 9.
  for (std::size_t end : other.ends) ends.push_back(offset + end);
}

std::optional<ScanOutline> scanOutline(const QPainterPath& path) {
  ScanOutline outline;
  outline.fillRule = path.fillRule();
  std::vector<QPointF>& points = outline.points;
  std::size_t start = 0;
  auto close = [&] {
    // Nothing gathered since the last start, as at the path's first move, records no subpath.
    if (points.size() == start) return;
    if (points.back() != points[start]) points.push_back(points[start]);
    outline.ends.push_back(points.size());
  };
  const int count = path.elementCount();
  for (int i = 0; i < count; ++i) {
    const QPainterPath::Element& element = path.elementAt(i);
    if (element.isCurveTo()) return std::nullopt;
    if (element.isMoveTo()) {
      if (i == count - 1) break;  // a move at the very end starts nothing
      close();
      start = points.size();
    }
    points.emplace_back(element.x, element.y);
  }
  close();
  return outline;
}

}  // namespace gdi
