/*
 * Builds the dash patterns of styled pens at compile time from run lengths: maskOf() gives the
 * bits that are on and periodOf() the length after which they repeat.
 */
#include "platform/gdi/styles.h"

#include <initializer_list>

namespace gdi {
namespace {

// Runs of on and off pixels, starting with on.
constexpr std::uint32_t maskOf(std::initializer_list<int> runs) {
  std::uint32_t mask = 0;
  int position = 0;
  bool on = true;
  for (int run : runs) {
    for (int i = 0; i < run; ++i, ++position)
      if (on) mask |= 1u << position;
    on = !on;
  }
  return mask;
}

constexpr int periodOf(std::initializer_list<int> runs) {
  int period = 0;
  for (int run : runs) period += run;
  return period;
}

}  // namespace

const DashPattern* DashPattern::forStyle(int penStyle) {
  static constexpr DashPattern dash(maskOf({18, 6}), periodOf({18, 6}));
  static constexpr DashPattern dot(maskOf({3, 3}), periodOf({3, 3}));
  static constexpr DashPattern dashDot(maskOf({9, 6, 3, 6}), periodOf({9, 6, 3, 6}));
  static constexpr DashPattern dashDotDot(maskOf({9, 3, 3, 3, 3, 3}), periodOf({9, 3, 3, 3, 3, 3}));
  switch (penStyle) {
    case PS_DASH: return &dash;
    case PS_DOT: return &dot;
    case PS_DASHDOT: return &dashDot;
    case PS_DASHDOTDOT: return &dashDotDot;
    default: return nullptr;
  }
}

}  // namespace gdi
