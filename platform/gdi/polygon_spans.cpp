#include "platform/gdi/polygon_spans.h"

#include <algorithm>
#include <cstdint>

namespace gdi {
namespace {

// A side crossing rows `first` to `last`, stepped down one row at a time: there it
// crosses at base + fraction / height, and the pixels from the crossing's ceiling on are
// right of it.
class Side {
 public:
  Side(QPoint top, QPoint bottom) : first_(top.y()), last_(bottom.y() - 1), base_(top.x()) {
    height_ = std::int64_t(bottom.y()) - top.y();
    const std::int64_t run = std::int64_t(bottom.x()) - top.x();
    // run = wholeStep * height + fractionStep, 0 <= fractionStep < height.
    wholeStep_ = run / height_;
    fractionStep_ = run % height_;
    if (fractionStep_ < 0) {
      fractionStep_ += height_;
      --wholeStep_;
    }
  }

  int first() const { return first_; }
  int last() const { return last_; }
  std::int64_t crossing() const { return base_ + (fraction_ > 0 ? 1 : 0); }

  void step() {
    base_ += wholeStep_;
    fraction_ += fractionStep_;
    if (fraction_ >= height_) {
      fraction_ -= height_;
      ++base_;
    }
  }

 private:
  int first_, last_;
  std::int64_t base_, fraction_ = 0, height_, wholeStep_, fractionStep_;
};

}  // namespace

std::vector<PixelSpan> oddEvenSpans(const QPolygon& polygon) {
  std::vector<Side> sides;
  sides.reserve(std::size_t(polygon.size()));
  for (qsizetype i = 0; i < polygon.size(); ++i) {
    const QPoint from = polygon[i == 0 ? polygon.size() - 1 : i - 1], to = polygon[i];
    if (from.y() < to.y()) sides.emplace_back(from, to);
    if (from.y() > to.y()) sides.emplace_back(to, from);
  }
  std::ranges::sort(sides, {}, &Side::first);

  std::vector<PixelSpan> spans;
  std::vector<Side> active;
  std::vector<std::int64_t> crossings;
  auto next = sides.begin();
  for (int y = 0; next != sides.end() || !active.empty(); ++y) {
    if (active.empty()) y = next->first();  // no side under way: on to the next side's top
    for (; next != sides.end() && next->first() == y; ++next) active.push_back(*next);
    crossings.clear();
    for (const Side& side : active) crossings.push_back(side.crossing());
    std::ranges::sort(crossings);
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
      if (crossings[i] < crossings[i + 1])
        spans.push_back({y, int(crossings[i]), int(crossings[i + 1])});
    std::erase_if(active, [y](const Side& side) { return side.last() == y; });
    for (Side& side : active) side.step();
  }
  return spans;
}

}  // namespace gdi
