// The "Size Icon" dialog the frame installs, and the scale an icon's size gives.

#include "app/sketch/icon_size.h"

#include <cmath>
#include <utility>

namespace vorn {
namespace {

IconSizeRunner& installedSizeRunner() {
  static IconSizeRunner runner;
  return runner;
}

}  // namespace

double IconScaleFor(double size, double extent, double previous) {
  const double scale = size / extent;
  return extent != 0 && std::isfinite(scale) ? scale : previous;
}

void SetIconSizeRunner(IconSizeRunner runner) { installedSizeRunner() = std::move(runner); }

bool AskIconSize(double& xScale, double& yScale, const Extents& extents) {
  return installedSizeRunner() ? installedSizeRunner()(xScale, yScale, extents) : false;
}

}  // namespace vorn
