#include "platform/gdi/outline_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace gdi {
namespace {

// Points in 26.6 fixed point, crossings in 16.16, as the painter keeps them.
struct Fixed {
  std::int64_t x, y;
};

constexpr std::int64_t kHalfPixel26 = 32;
constexpr std::int64_t kOne16 = 65536;
// Beyond these the painter fills: a crossing drifts by less than a unit of 16.16 per
// row, so within a quarter pixel over this many rows; and the grid of cells stays small.
constexpr int kMostRows = 1 << 14;
constexpr std::int64_t kMostCells = std::int64_t(1) << 20;

// The winding that each row's crossings add up, cell by cell, over the rows and columns
// they reach.
class Windings {
 public:
  Windings(int top, int bottom, int left, int right)
      : top_(top),
        left_(left),
        width_(right - left + 2),
        cells_(std::size_t(bottom - top + 1) * std::size_t(width_)),
        lastCrossing_(std::size_t(bottom - top + 1), left) {}

  // An edge from a to b crosses the centre line of every row from the first below a to
  // the last above b (or on it); its crossing is rounded down to a whole pixel.
  void addEdge(Fixed a, Fixed b) {
    int winding = 1;
    if (a.y > b.y) {
      std::swap(a, b);
      winding = -1;
    }
    const int first = int((a.y + kHalfPixel26) >> 6), last = int((b.y - kHalfPixel26) >> 6);
    if (first > last) return;
    std::int64_t x = kOne16 / 2 + a.x * 1024, slope = 0;
    if (b.x != a.x) {
      slope = std::int64_t(double(b.x - a.x) / double(b.y - a.y) * double(kOne16));
      x += (slope * (std::int64_t(first) * kOne16 + kOne16 / 2 - a.y * 1024)) >> 16;
    }
    for (int row = first; row <= last; ++row, x += slope) add(row, int(x >> 16), winding);
  }

  // Calls `span(row, from, to)` for each run of pixels [from, to) that the fill rule
  // fills: from a crossing to the next where the winding so far counts, never past a
  // row's last crossing (a subpath left open after rounding leaves the winding there).
  template <class Span>
  void spans(int windingMask, Span span) const {
    for (std::size_t r = 0; r < lastCrossing_.size(); ++r) {
      const int* cells = &cells_[r * std::size_t(width_)];
      const int end = lastCrossing_[r] - left_;
      int winding = 0, from = -1;
      for (int c = 0; c < end; ++c) {
        winding += cells[c];
        const bool inside = (winding & windingMask) != 0;
        if (inside && from < 0) from = c;
        if (!inside && from >= 0) {
          span(top_ + int(r), left_ + from, left_ + c);
          from = -1;
        }
      }
      if (from >= 0) span(top_ + int(r), left_ + from, left_ + end);
    }
  }

 private:
  void add(int row, int x, int winding) {
    const std::size_t r = std::size_t(row - top_);
    cells_[r * std::size_t(width_) + std::size_t(x - left_)] += winding;
    lastCrossing_[r] = std::max(lastCrossing_[r], x);
  }

  int top_, left_, width_;
  std::vector<int> cells_;
  std::vector<int> lastCrossing_;
};

}  // namespace

bool fillOutline(QImage& pixels, const QRegion& clip, const QTransform& placement,
                 const ScanOutline& outline, const QColor& color) {
  if (placement.type() > QTransform::TxTranslate || pixels.format() != QImage::Format_RGB32)
    return false;
  if (outline.points.size() < 3) return true;  // the painter fills nothing
  const double dx = placement.dx(), dy = placement.dy();

  // An outline a pixel clear of the sides of the clip's bounds has no crossing that
  // reaches the painter's own clipping of edges, which it does left and right; one above
  // or below them sets no pixel.
  const QRect bounds = clip.boundingRect();
  double minX = outline.points[0].x(), maxX = minX, minY = outline.points[0].y(), maxY = minY;
  for (const QPointF& p : outline.points) {
    minX = std::min(minX, p.x());
    maxX = std::max(maxX, p.x());
    minY = std::min(minY, p.y());
    maxY = std::max(maxY, p.y());
  }
  if (bounds.isEmpty() || !(minX + dx >= bounds.left() + 1 && maxX + dx <= bounds.right()))
    return false;
  if (maxY + dy < bounds.top() || minY + dy > bounds.bottom() + 1) return true;
  if (!(maxY - minY < kMostRows)) return false;

  // Moved, then rounded to 26.6.
  std::vector<Fixed> points;
  points.reserve(outline.points.size());
  for (const QPointF& p : outline.points)
    points.push_back({qRound((p.x() + dx) * 64), qRound((p.y() + dy) * 64)});
  const auto [lowest, highest] = std::minmax_element(
      points.begin(), points.end(), [](const Fixed& a, const Fixed& b) { return a.y < b.y; });
  const int top = int((lowest->y + kHalfPixel26) >> 6);
  const int bottom = int((highest->y - kHalfPixel26) >> 6);
  if (top > bottom) return true;
  const int left = int(std::floor(minX + dx)) - 1, right = int(std::floor(maxX + dx)) + 1;
  if (std::int64_t(bottom - top + 1) * (right - left + 2) > kMostCells) return false;

  Windings windings(top, bottom, left, right);
  std::size_t start = 0;
  for (std::size_t end : outline.ends) {
    for (std::size_t i = start; i + 1 < end; ++i) windings.addEdge(points[i], points[i + 1]);
    start = end;
  }

  const int windingMask = outline.fillRule == Qt::WindingFill ? ~0 : 1;
  uchar* bits = pixels.bits();
  const qsizetype stride = pixels.bytesPerLine();
  const QRgb pixel = color.rgb();
  std::vector<QRect> parts;
  for (const QRect& part : clip)
    if (part.intersects(QRect(QPoint(left, top), QPoint(right, bottom)))) parts.push_back(part);
  windings.spans(windingMask, [&](int row, int from, int to) {
    auto* line = reinterpret_cast<QRgb*>(bits + row * stride);
    for (const QRect& part : parts) {
      const int start = std::max(from, part.left()), end = std::min(to, part.right() + 1);
      if (row >= part.top() && row <= part.bottom() && start < end)
        std::fill(line + start, line + end, pixel);
    }
  });
  return true;
}

}  // namespace gdi
