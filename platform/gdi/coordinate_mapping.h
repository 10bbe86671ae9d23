#pragma once
// The mapping mode of a device context: logical coordinates to device pixels.

#include "platform/gdi/coordinates.h"
#include "platform/gdi/mapping.h"

#include <QPointF>

#include <cstdint>

namespace gdi {

struct DeviceCaps;

class Mapping {
 public:
  int mode() const { return mode_; }
  POINT windowOrg() const { return windowOrg_; }
  POINT viewportOrg() const { return viewportOrg_; }
  SIZE windowExt() const { return windowExt_; }
  SIZE viewportExt() const { return viewportExt_; }

  // The fixed modes take their extents from the device's size in pixels and millimetres.
  void setMode(int mode, const DeviceCaps& caps);
  void setWindowOrg(POINT origin) { windowOrg_ = origin; }
  void setViewportOrg(POINT origin) { viewportOrg_ = origin; }
  // In MM_ISOTROPIC a change of either extent fits the viewport extent the context holds
  // after it, shrinking it on one axis, so that a logical unit covers as many millimetres
  // of the device across as down. The fit keeps the signs of the extents.
  void setWindowExt(SIZE extent, const DeviceCaps& caps);
  void setViewportExt(SIZE extent, const DeviceCaps& caps);
  bool extentsAdjustable() const { return mode_ == MM_ISOTROPIC || mode_ == MM_ANISOTROPIC; }

  QPointF toDeviceF(POINT logical) const;
  // Inline, as every point of every line drawn comes here, nearly always in MM_TEXT.
  [[gnu::always_inline]] POINT toDevice(POINT logical) const {
    if (mode_ == MM_TEXT)
      return {toCoordinate(std::int64_t(logical.x) - windowOrg_.x + viewportOrg_.x),
              toCoordinate(std::int64_t(logical.y) - windowOrg_.y + viewportOrg_.y)};
    return scaledToDevice(logical);
  }
  // Device pixels per logical unit; negative when the axis is turned round.
  double scaleX() const { return double(viewportExt_.cx) / windowExt_.cx; }
  double scaleY() const { return double(viewportExt_.cy) / windowExt_.cy; }

 private:
  void fitIsotropic(const DeviceCaps& caps);
  POINT scaledToDevice(POINT logical) const;

  int mode_ = MM_TEXT;
  POINT windowOrg_{0, 0};
  POINT viewportOrg_{0, 0};
  SIZE windowExt_{1, 1};
  SIZE viewportExt_{1, 1};
};

}  // namespace gdi
