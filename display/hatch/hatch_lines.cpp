// Hatch lines of one pattern line. The work happens in the pattern's frame:
// the base point at the origin and the hatch lines running along x, line k at
// y = k times the spacing.

#include "display/hatch/hatch_lines.h"
#include "kernel/support/angles.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Line and repetition numbers are whole numbers held in doubles; beyond 2^52
// stepping by one no longer moves them, and the hatch is not generated.
bool exact(double k) { return std::fabs(k) < 4503599627370496.0; }

class PatternFrame {
 public:
  explicit PatternFrame(const fill_pattern& line) : base_{line.base_x, line.base_y} {
    if (std::fabs(line.angle) <= KV_TOLERANCE) return;
    cos_ = std::cos(line.angle * vorn::kRadiansPerDegree);
    sin_ = std::sin(line.angle * vorn::kRadiansPerDegree);
  }

  pnt_2d into(const pnt_2d& p) const {
    const double x = p.x - base_.x, y = p.y - base_.y;
    return {x * cos_ + y * sin_, y * cos_ - x * sin_};
  }

  pnt_2d back(double x, double y) const {
    return {x * cos_ - y * sin_ + base_.x, x * sin_ + y * cos_ + base_.y};
  }

 private:
  pnt_2d base_;
  double cos_ = 1.0;
  double sin_ = 0.0;
};

// Where the boundary crosses the scanline. A vertex on the line counts once
// when the boundary passes through it, not at all when it only touches; an
// edge along the line counts at its end when the boundary passes on.
void crossings(std::span<const pnt_2d> q, double y, std::vector<double>& xs) {
  const double above = y + vorn::kEngineTolerance.allowance(y),
               below = y - vorn::kEngineTolerance.allowance(y);
  const auto side = [&](std::size_t i) {
    const double v = q[i % q.size()].y;
    return v > above ? 1 : v < below ? -1 : 0;
  };
  const auto opposite = [](int a, int b) { return a * b < 0; };
  xs.clear();
  const std::size_t n = q.size();
  for (std::size_t i = 0; i < n; ++i) {
    const pnt_2d& p1 = q[i];
    const pnt_2d& p2 = q[(i + 1) % n];
    const int s0 = side(i + n - 1), s1 = side(i), s2 = side(i + 1), s3 = side(i + 2);
    if (opposite(s1, s2))
      xs.push_back(p1.x + (y - p1.y) * (p2.x - p1.x) / (p2.y - p1.y));
    else if (s1 == 0 && s2 != 0 && opposite(s0, s2))
      xs.push_back(p1.x);
    else if (s1 == 0 && s2 == 0 && opposite(s0, s3))
      xs.push_back(p2.x);
  }
}

// Pieces of one scanline in the pattern frame, with the bound kept.
class ScanlineCutter {
 public:
  ScanlineCutter(const fill_pattern& line, const PatternFrame& frame,
                 std::vector<kvview::HatchPiece>& pieces)
      : frame_(frame), pieces_(pieces), color_(line.aux[0]) {
    const int32_t count = std::clamp(line.ndash, 0, 6);
    dashes_ = std::span<const double>(line.dash, static_cast<std::size_t>(count));
    for (const double dash : dashes_) length_ += std::fabs(dash);
    draws_ = std::ranges::any_of(dashes_, [](double dash) { return dash >= 0.0; });
  }

  // A sequence of gaps alone draws nothing.
  bool draws() const { return length_ <= KV_TOLERANCE || draws_; }

  // Covers [x0, x1] of the scanline at y, the dash sequence starting over at
  // every x whose distance from the phase is a whole number of patterns.
  bool cut(double x0, double x1, double y, double phase) {
    if (length_ <= KV_TOLERANCE) return add(x0, x1, y, false);
    const double first = std::floor((x0 - phase) / length_);
    const double last = std::floor((x1 + vorn::kEngineTolerance.allowance(x1) - phase) / length_);
    if (!exact(first) || !exact(last)) return false;
    for (auto r = static_cast<int64_t>(first); r <= static_cast<int64_t>(last); ++r) {
      double a = phase + static_cast<double>(r) * length_;
      for (const double dash : dashes_) {
        const double b = a + std::fabs(dash);
        if (dash > 0.0) {
          const double lo = std::max(a, x0), hi = std::min(b, x1);
          const bool whole = lo == a && hi == b;
          if (hi > lo && (whole || hi - lo > vorn::kEngineTolerance.allowance(lo)) &&
              !add(lo, hi, y, false))
            return false;
        } else if (dash == 0.0 && a >= x0 - vorn::kEngineTolerance.allowance(x0) &&
                   a <= x1 + vorn::kEngineTolerance.allowance(x1) && !add(a, a, y, true)) {
          return false;
        }
        a = b;
      }
    }
    return true;
  }

 private:
  bool add(double x0, double x1, double y, bool dot) {
    if (pieces_.size() >= kvview::kMaxHatchPieces) return false;
    pieces_.push_back({frame_.back(x0, y), frame_.back(x1, y), dot, color_});
    return true;
  }

  const PatternFrame& frame_;
  std::vector<kvview::HatchPiece>& pieces_;
  int32_t color_;
  std::span<const double> dashes_;
  double length_ = 0.0;
  bool draws_ = false;
};

}  // namespace

namespace kvview {

bool appendHatchLines(std::span<const pnt_2d> boundary, const fill_pattern& line,
                      std::vector<HatchPiece>& pieces) {
  const double spacing = std::fabs(line.offset_y);
  if (boundary.size() < 3 || !(spacing > 0.0) || !std::isfinite(spacing)) return true;
  const PatternFrame frame(line);
  ScanlineCutter cutter(line, frame, pieces);
  if (!cutter.draws()) return true;

  std::vector<pnt_2d> q;
  q.reserve(boundary.size());
  for (const pnt_2d& p : boundary) q.push_back(frame.into(p));
  const auto [low, high] = std::ranges::minmax(q, {}, &pnt_2d::y);
  // Line numbers come from a division, so a boundary far from the base point
  // costs no more than one near it.
  const double top = std::floor((high.y + vorn::kEngineTolerance.allowance(high.y)) / spacing);
  const double bottom = std::ceil((low.y - vorn::kEngineTolerance.allowance(low.y)) / spacing);
  if (!(top >= bottom)) return true;
  if (!exact(top) || !exact(bottom) || top - bottom >= static_cast<double>(kMaxHatchPieces))
    return false;

  std::vector<double> xs;
  for (auto k = static_cast<int64_t>(top); k >= static_cast<int64_t>(bottom); --k) {
    const double y = static_cast<double>(k) * spacing;
    crossings(q, y, xs);
    if (xs.size() < 2 || xs.size() % 2 != 0) continue;
    std::ranges::sort(xs);
    // The dash sequence shifts by the offset on every other line.
    const double phase = k % 2 != 0 ? line.offset_x : 0.0;
    for (std::size_t i = 0; i < xs.size(); i += 2)
      if (!cutter.cut(xs[i], xs[i + 1], y, phase)) return false;
  }
  return true;
}

}  // namespace kvview
