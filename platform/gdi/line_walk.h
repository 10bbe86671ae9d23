#pragma once
// The pixels of a one-pixel line, as GDI sets them: the line steps one pixel at a time
// along its longer axis from the first point, which belongs to the line, up to the last
// point, which does not; across, it takes the pixel nearest to the true line (a tie
// goes away from the first point).

#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace gdi {

// Number of pixels the line would have without clipping.
inline int lineSteps(QPoint from, QPoint to) {
  return std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
}

// Calls visit(x, y, step) for the pixels inside `bounds`, step counting from the first
// pixel, so that a clipped line keeps its pixels and its style pattern.
template <class Visit>
void walkLine(QPoint from, QPoint to, const QRect& bounds, Visit&& visit) {
  const std::int64_t dx = std::int64_t(to.x()) - from.x();
  const std::int64_t dy = std::int64_t(to.y()) - from.y();
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
  if (major == 0) return;
  // A line one step long sets its first pixel alone: the chords of small curves and the
  // strokes of small texts mostly are so.
  if (major == 1) {
    if (bounds.contains(from)) visit(from.x(), from.y(), 0);
    return;
  }
  const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const std::int64_t majorStart = xMajor ? from.x() : from.y();
  const std::int64_t minorStart = xMajor ? from.y() : from.x();
  const int majorLow = xMajor ? bounds.left() : bounds.top();
  const int majorHigh = xMajor ? bounds.right() : bounds.bottom();
  const int minorLow = xMajor ? bounds.top() : bounds.left();
  const int minorHigh = xMajor ? bounds.bottom() : bounds.right();

  // The steps whose major coordinate lies inside the bounds.
  std::int64_t first = majorStep > 0 ? majorLow - majorStart : majorStart - majorHigh;
  std::int64_t last = majorStep > 0 ? majorHigh - majorStart : majorStart - majorLow;
  first = std::max<std::int64_t>(first, 0);
  last = std::min(last, major - 1);
  if (first > last) return;

  // Across offset at step i: floor((2 i minor + major) / (2 major)), kept incrementally.
  const std::int64_t twoMajor = 2 * major;
  const std::int64_t twoMinor = 2 * minor;
  // From the first point (most lines) that is 0 and major, without dividing.
  const std::int64_t numerator = first * twoMinor + major;
  std::int64_t offset = first == 0 ? 0 : numerator / twoMajor;
  std::int64_t remainder = first == 0 ? major : numerator % twoMajor;
  for (std::int64_t step = first; step <= last; ++step) {
    const std::int64_t along = majorStart + majorStep * step;
    const std::int64_t across = minorStart + minorStep * offset;
    if (across >= minorLow && across <= minorHigh) {
      if (xMajor)
        visit(int(along), int(across), int(step));
      else
        visit(int(across), int(along), int(step));
    } else if ((minorStep > 0) == (across > minorHigh)) {
      break;  // left the bounds for good
    }
    // Without a branch: whether the line steps across follows no pattern a guess could.
    remainder += twoMinor;
    const bool stepsAcross = remainder >= twoMajor;
    remainder -= stepsAcross ? twoMajor : 0;
    offset += stepsAcross;
  }
}

}  // namespace gdi
