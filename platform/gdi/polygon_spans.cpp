#include "platform/gdi/polygon_spans.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace gdi {
namespace {

// A side crossing rows `first` to `last`, stepped down one row at a time: there it
// crosses at base + fraction / height, and the pixels from the crossing's ceiling on are
// right of it. `winding` is 1 for a side running down, -1 for one running up.
struct Side {
  Side(QPoint top, QPoint bottom, int winding)
      : first(top.y()),
        last(bottom.y() - 1),
        winding(winding),
        base(top.x()),
        height(std::int64_t(bottom.y()) - top.y()) {
    const std::int64_t run = std::int64_t(bottom.x()) - top.x();
    // run = wholeStep * height + fractionStep, 0 <= fractionStep < height.
    wholeStep = run / height;
    fractionStep = run % height;
    if (fractionStep < 0) {
      fractionStep += height;
      --wholeStep;
    }
  }

  std::int64_t crossing() const { return base + (fraction > 0 ? 1 : 0); }

  void step() {
    base += wholeStep;
    fraction += fractionStep;
    if (fraction >= height) {
      fraction -= height;
      ++base;
    }
  }

  int first, last, winding;
  std::int64_t base, fraction = 0, height, wholeStep, fractionStep;
};

struct Crossing {
  std::int64_t x;
  int winding;
};

// Whether the sides, in the polygon's order, run down once and up once: then every row
// from the top to the bottom meets exactly one side of each run.
bool runsDownOnce(const std::vector<Side>& sides) {
  int turns = 0;
  for (std::size_t i = 0; i < sides.size(); ++i)
    turns += sides[i].winding != sides[i == 0 ? sides.size() - 1 : i - 1].winding;
  return turns == 2;
}

// Such a polygon (every convex one) covers each row between its two crossings, whatever
// the fill rule.
std::vector<PixelSpan> spansBetweenRuns(std::vector<Side>& sides, int top, int bottom) {
  const std::size_t rows = std::size_t(bottom - top) + 1;
  std::vector<int> crossings(2 * rows);  // the run down's, then the run up's
  for (Side& side : sides) {
    int* run = crossings.data() + (side.winding > 0 ? 0 : rows) + (side.first - top);
    for (int y = side.first; y <= side.last; ++y, side.step()) *run++ = int(side.crossing());
  }
  std::vector<PixelSpan> spans;
  spans.reserve(rows);
  for (std::size_t row = 0; row < rows; ++row) {
    const int a = crossings[row], b = crossings[rows + row];
    if (a != b) spans.push_back({top + int(row), std::min(a, b), std::max(a, b)});
  }
  return spans;
}

// Any other polygon: the crossings of each row, gathered row after row (counted, then
// placed), sorted, and walked under the fill rule.
std::vector<PixelSpan> spansOfCrossings(std::vector<Side>& sides, int top, int bottom,
                                        Qt::FillRule rule) {
  std::vector<std::size_t> rowStart(std::size_t(bottom - top) + 2, 0);
  for (const Side& side : sides)
    for (int y = side.first; y <= side.last; ++y) ++rowStart[std::size_t(y - top) + 1];
  for (std::size_t row = 1; row < rowStart.size(); ++row) rowStart[row] += rowStart[row - 1];
  std::vector<Crossing> crossings(rowStart.back());
  std::vector<std::size_t> placed(rowStart.begin(), rowStart.end() - 1);
  for (Side& side : sides)
    for (int y = side.first; y <= side.last; ++y, side.step())
      crossings[placed[std::size_t(y - top)]++] = {side.crossing(), side.winding};

  const int windingMask = rule == Qt::WindingFill ? ~0 : 1;
  std::vector<PixelSpan> spans;
  for (int y = top; y <= bottom; ++y) {
    const auto first = crossings.begin() + std::ptrdiff_t(rowStart[std::size_t(y - top)]);
    const auto last = crossings.begin() + std::ptrdiff_t(rowStart[std::size_t(y - top) + 1]);
    // Rows mostly hold few crossings: sorting them by insertion is quickest.
    for (auto i = first; i != last; ++i)
      for (auto j = i; j != first && (j - 1)->x > j->x; --j) std::swap(*(j - 1), *j);
    int winding = 0;
    std::int64_t from = 0;
    for (auto i = first; i != last; ++i) {
      const bool wasInside = (winding & windingMask) != 0;
      winding += i->winding;
      const bool inside = (winding & windingMask) != 0;
      if (inside && !wasInside) from = i->x;
      if (!inside && wasInside && from < i->x) spans.push_back({y, int(from), int(i->x)});
    }
  }
  return spans;
}

}  // namespace

std::vector<PixelSpan> polygonSpans(const QPolygon& polygon, Qt::FillRule rule) {
  std::vector<Side> sides;
  sides.reserve(std::size_t(polygon.size()));
  for (qsizetype i = 0; i < polygon.size(); ++i) {
    const QPoint from = polygon[i == 0 ? polygon.size() - 1 : i - 1], to = polygon[i];
    if (from.y() < to.y()) sides.emplace_back(from, to, 1);
    if (from.y() > to.y()) sides.emplace_back(to, from, -1);
  }
  if (sides.empty()) return {};
  int top = sides.front().first, bottom = sides.front().last;
  for (const Side& side : sides) {
    top = std::min(top, side.first);
    bottom = std::max(bottom, side.last);
  }
  return runsDownOnce(sides) ? spansBetweenRuns(sides, top, bottom)
                             : spansOfCrossings(sides, top, bottom, rule);
}

}  // namespace gdi
