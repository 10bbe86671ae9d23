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

// a * b / c, rounded to the nearest whole number.
LONG scaled(LONG a, LONG b, LONG c) {
  return LONG(std::llround(double(a) * double(b) / double(c)));
}

LONG withSign(LONG magnitude, LONG sign) { return sign < 0 ? -magnitude : magnitude; }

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

void Mapping::setViewportExt(SIZE extent) {
  viewportExt_ = extent;
  if (mode_ != MM_ISOTROPIC) return;
  LONG wx = std::abs(windowExt_.cx), wy = std::abs(windowExt_.cy);
  LONG vx = std::abs(extent.cx), vy = std::abs(extent.cy);
  if (double(vx) * wy > double(vy) * wx)
    viewportExt_.cx = withSign(scaled(wx, vy, wy), extent.cx);
  else
    viewportExt_.cy = withSign(scaled(wy, vx, wx), extent.cy);
}

QPointF Mapping::toDeviceF(POINT logical) const {
  return {(double(logical.x) - windowOrg_.x) * viewportExt_.cx / windowExt_.cx + viewportOrg_.x,
          (double(logical.y) - windowOrg_.y) * viewportExt_.cy / windowExt_.cy + viewportOrg_.y};
}

POINT Mapping::toDevice(POINT logical) const {
  if (mode_ == MM_TEXT)
    return {toCoordinate(std::int64_t(logical.x) - windowOrg_.x + viewportOrg_.x),
            toCoordinate(std::int64_t(logical.y) - windowOrg_.y + viewportOrg_.y)};
  QPointF device = toDeviceF(logical);
  return {toCoordinate(device.x()), toCoordinate(device.y())};
}

POINT Mapping::toLogical(POINT device) const {
  return {toCoordinate((double(device.x) - viewportOrg_.x) * windowExt_.cx / viewportExt_.cx +
                       windowOrg_.x),
          toCoordinate((double(device.y) - viewportOrg_.y) * windowExt_.cy / viewportExt_.cy +
                       windowOrg_.y)};
}

}  // namespace gdi
