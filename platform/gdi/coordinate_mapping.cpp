#include "platform/gdi/coordinate_mapping.h"

#include "platform/gdi/coordinates.h"
#include "platform/gdi/device.h"

#include <cmath>
#include <cstdlib>

namespace gdi {
namespace {

// How many logical units of a fixed mode make a millimetre.
double unitsPerMillimetre(int mode) {
  switch (mode) {
    case MM_LOMETRIC: return 10.0;
    case MM_HIMETRIC: return 100.0;
    case MM_LOENGLISH: return 100.0 / 25.4;
    case MM_HIENGLISH: return 1000.0 / 25.4;
    default: return 1440.0 / 25.4;  // MM_TWIPS
  }
}

}  // namespace

void Mapping::setMode(int mode, const DeviceCaps& caps) {
  if (mode == MM_TEXT) {
    windowExt_ = viewportExt_ = {1, 1};
  } else if (mode == MM_ISOTROPIC) {
    // Starts from the extents of MM_LOMETRIC, so that a unit is square from the start.
    setMode(MM_LOMETRIC, caps);
  } else if (mode != MM_ANISOTROPIC) {  // the anisotropic mode keeps the extents it finds
    double units = unitsPerMillimetre(mode);
    windowExt_ = {LONG(std::lround(caps.widthMillimetres * units)),
                  LONG(std::lround(caps.heightMillimetres * units))};
    viewportExt_ = {caps.widthPixels, -caps.heightPixels};
  }
  mode_ = mode;
}

void Mapping::setWindowExt(SIZE extent, const DeviceCaps& caps) {
  windowExt_ = extent;
  fitIsotropic(caps);
}

void Mapping::setViewportExt(SIZE extent, const DeviceCaps& caps) {
  viewportExt_ = extent;
  fitIsotropic(caps);
}

void Mapping::fitIsotropic(const DeviceCaps& caps) {
  if (mode_ != MM_ISOTROPIC) return;
  // Millimetres per logical unit on each axis.
  const double across = std::abs(viewportExt_.cx * double(caps.widthMillimetres) /
                                 (double(caps.widthPixels) * windowExt_.cx));
  const double down = std::abs(viewportExt_.cy * double(caps.heightMillimetres) /
                               (double(caps.heightPixels) * windowExt_.cy));
  if (across == 0 || down == 0) return;  // a device without size has nothing to keep square
  const auto shrink = [](LONG& extent, double ratio) {
    const LONG fitted = toCoordinate(std::round(extent * ratio));
    extent = fitted != 0 ? fitted : (extent < 0 ? -1 : 1);
  };
  if (across > down)
    shrink(viewportExt_.cx, down / across);
  else
    shrink(viewportExt_.cy, across / down);
}

QPointF Mapping::toDeviceF(POINT logical) const {
  return {(double(logical.x) - windowOrg_.x) * viewportExt_.cx / windowExt_.cx + viewportOrg_.x,
          (double(logical.y) - windowOrg_.y) * viewportExt_.cy / windowExt_.cy + viewportOrg_.y};
}

POINT Mapping::scaledToDevice(POINT logical) const {
  QPointF device = toDeviceF(logical);
  return {toCoordinate(device.x()), toCoordinate(device.y())};
}

}  // namespace gdi
