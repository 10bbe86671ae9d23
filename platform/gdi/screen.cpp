/*
 * Keeps one process-wide set of screen metrics and derives device capabilities from it at each
 * call, so a later setScreenMetrics() shows only in capabilities asked for afterwards.
 */
#include "platform/gdi/screen.h"

#include "platform/gdi/screen_device.h"

#include <algorithm>
#include <cmath>

namespace gdi {
namespace {

ScreenMetrics& current() {
  static ScreenMetrics metrics;
  return metrics;
}

int millimetres(int pixels, int dotsPerInch) {
  // 25.4 millimetres to the inch: 1920 pixels at 96 dots give 508. The setter's minimum of 1 keeps
  // the divisor from being zero.
  return int(std::lround(pixels * 25.4 / dotsPerInch));
}

}  // namespace

void setScreenMetrics(const ScreenMetrics& metrics) {
  current() = {std::max(metrics.widthPixels, 1), std::max(metrics.heightPixels, 1),
               std::max(metrics.dotsPerInch, 1)};
}

ScreenMetrics screenMetrics() { return current(); }

DeviceCaps screenCaps() {
  const ScreenMetrics& screen = current();
  return {DT_RASDISPLAY,
          screen.dotsPerInch,
          screen.dotsPerInch,
          screen.widthPixels,
          screen.heightPixels,
          millimetres(screen.widthPixels, screen.dotsPerInch),
          millimetres(screen.heightPixels, screen.dotsPerInch)};
}

}  // namespace gdi
