// The pixels a one-pixel line sets, clipped to a rectangle, against the rule itself: the
// line steps along its longer axis from its first point up to its last, and takes across,
// at step i, floor((2 i minor + major) / (2 major)) pixels.

#include "platform/gdi/line_walk.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>
#include <vector>

namespace {

using Visits = std::vector<std::tuple<int, int, int>>;

Visits byTheRule(QPoint from, QPoint to, const QRect& bounds) {
  const int dx = to.x() - from.x(), dy = to.y() - from.y();
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const int major = xMajor ? std::abs(dx) : std::abs(dy);
  const int minor = xMajor ? std::abs(dy) : std::abs(dx);
  const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  Visits visits;
  for (int step = 0; step < major; ++step) {
    const int across = minorStep * ((2 * step * minor + major) / (2 * major));
    const QPoint at = xMajor ? QPoint(from.x() + majorStep * step, from.y() + across)
                             : QPoint(from.x() + across, from.y() + majorStep * step);
    if (bounds.contains(at)) visits.emplace_back(at.x(), at.y(), step);
  }
  return visits;
}

// Every short line, one step long above all, from inside, on and beyond every edge of the
// bounds.
TEST(LineWalk, ShortLinesSetThePixelsTheRuleGives) {
  const QRect bounds(QPoint(2, 3), QPoint(6, 5));
  std::size_t visited = 0;
  for (int x = 0; x <= 8; ++x)
    for (int y = 1; y <= 7; ++y)
      for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy) {
          const QPoint from(x, y), to(x + dx, y + dy);
          Visits walked;
          gdi::walkLine(from, to, bounds,
                        [&](int px, int py, int step) { walked.emplace_back(px, py, step); });
          EXPECT_EQ(walked, byTheRule(from, to, bounds))
              << from.x() << "," << from.y() << " to " << to.x() << "," << to.y();
          visited += walked.size();
        }
  EXPECT_GT(visited, 1000u);
}

}  // namespace
