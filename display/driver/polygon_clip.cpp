// The polygon clipper of the device fill.

#include "display/driver/polygon_clip.h"
#include "kernel/kvmath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kvview {

namespace {

int sign(double value) {
  if (value > KV_TOLERANCE) return 1;
  if (value < -KV_TOLERANCE) return -1;
  return 0;
}

// Which side of the clip edge from `from` to `to` the point lies on.
double side(const pnt_2d& point, const pnt_2d& from, const pnt_2d& to) {
  return (point.x - from.x) * (from.y - to.y) + (point.y - from.y) * (to.x - from.x);
}

using Buffer = std::array<pnt_2d, kClipCapacity>;

// One clip edge; the number of points kept, or -1 when they would not fit.
int clipEdge(const pnt_2d* in, int count, const pnt_2d& from, const pnt_2d& to, Buffer& out) {
  int kept = 0;
  auto keep = [&](const pnt_2d& point) {
    if (kept == kClipCapacity) return false;
    out[kept++] = point;
    return true;
  };
  pnt_2d start = in[count - 1];
  for (int i = 0; i < count; ++i) {
    const pnt_2d& end = in[i];
    const double f_start = side(start, from, to), f_end = side(end, from, to);
    if (sign(f_start) >= 0 && !keep(start)) return -1;
    if (sign(f_start) != 0 && sign(f_end) != 0 && sign(f_start) != sign(f_end)) {
      const double a = std::fabs(f_start), b = std::fabs(f_end);
      if (!keep({(end.x * a + start.x * b) / (a + b), (end.y * a + start.y * b) / (a + b)}))
        return -1;
    }
    start = end;
  }
  return kept;
}

using Corners = std::array<pnt_2d, 4>;

Corners cornersOf(double width, double height) {
  return {{{0, 0}, {width, 0}, {width, height}, {0, height}}};
}

}  // namespace

int clipToRectangle(std::span<const pnt_2d> polygon, double width, double height, pnt_2d* out) {
  if (polygon.size() < 3 || polygon.size() > static_cast<std::size_t>(kClipCapacity)) return 0;
  const Corners corners = cornersOf(width, height);
  // Most of a repaint's polygons lie wholly inside. Each cut keeps such a polygon whole,
  // started from its last point, so the four cuts turn it by four places.
  const bool inside = std::ranges::all_of(polygon, [&](const pnt_2d& point) {
    for (int c = 0; c < 4; ++c)
      if (sign(side(point, corners[(c + 3) % 4], corners[c])) < 0) return false;
    return true;
  });
  if (inside) {
    const std::size_t turn = (polygon.size() - 4 % polygon.size()) % polygon.size();
    std::ranges::rotate_copy(polygon, polygon.begin() + static_cast<std::ptrdiff_t>(turn), out);
    return static_cast<int>(polygon.size());
  }
  Buffer buffers[2];
  std::ranges::copy(polygon, buffers[0].begin());
  int count = static_cast<int>(polygon.size());
  int current = 0;
  for (int c = 0; c < 4; ++c) {
    const pnt_2d& from = corners[(c + 3) % 4];
    count = clipEdge(buffers[current].data(), count, from, corners[c], buffers[1 - current]);
    current = 1 - current;
    if (count < 3) return 0;
  }
  std::copy_n(buffers[current].begin(), count, out);
  return count;
}

bool outsideRectangle(std::span<const pnt_2d> polygon, double width, double height) {
  const Corners corners = cornersOf(width, height);
  for (int c = 0; c < 4; ++c) {
    const pnt_2d& from = corners[(c + 3) % 4];
    if (std::ranges::all_of(
            polygon, [&](const pnt_2d& point) { return sign(side(point, from, corners[c])) < 0; }))
      return true;
  }
  return false;
}

}  // namespace kvview
