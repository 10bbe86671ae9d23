// The scale an icon's size gives.

#include "app/sketch/icon_size.h"

#include <cmath>

namespace vorn {

double IconScaleFor(double size, double extent, double previous) {
  const double scale = size / extent;
  return extent != 0 && std::isfinite(scale) ? scale : previous;
}

}  // namespace vorn
