/*
 * Holds the pixels that device contexts draw on and gathers their changes into single notices.
 * Drawing reports through changed(), which calls the listener once and then stays quiet until
 * acknowledgeChanges(); after holdChanges() it only records that something was drawn. The free
 * functions register a device context around a shared surface, unregister it for its owner, and
 * find the surface behind a handle.
 */
#include "platform/gdi/raster_surface.h"

#include "platform/gdi/device_context.h"
#include "support/guarded.h"
#include "platform/gdi/raster_device.h"
#include "platform/gdi/screen_device.h"

#include <QPainter>

namespace gdi {

RasterSurface::RasterSurface(QSize size, QRgb fill) : image_(size, QImage::Format_RGB32) {
  image_.fill(fill);
}

RasterSurface::RasterSurface(const QImage& pixels)
    : image_(pixels.convertToFormat(QImage::Format_RGB32)) {}

void RasterSurface::resize(QSize size, QRgb fill) {
  if (size == image_.size()) return;
  QImage resized(size, QImage::Format_RGB32);
  resized.fill(fill);
  // Drawn at the origin, the old image loses what no longer fits: from 4 x 4 to 6 x 2, 4 x 2
  // pixels stay and two columns keep the fill.
  QPainter(&resized).drawImage(0, 0, image_);
  image_ = std::move(resized);
  changed();
}

void RasterSurface::changed() {
  if (held_) {
    drawnWhileHeld_ = true;
    return;
  }
  if (changePending_ || !listener_) return;
  // Set before the call, so that a listener which itself draws does not call itself again.
  changePending_ = true;
  listener_();
}

bool RasterSurface::acknowledgeChanges() {
  const bool drawn = held_ && drawnWhileHeld_;
  held_ = false;
  changePending_ = false;
  return drawn;
}

void RasterSurface::setChangeListener(std::function<void()> listener) {
  listener_ = std::move(listener);
  // A new listener hears of the next change even if the last one was never acknowledged.
  changePending_ = false;
}

HDC createSurfaceDC(std::shared_ptr<RasterSurface> surface, HWND owner, const QRegion* systemClip) {
  return vorn::guarded(HDC(nullptr), [&] {
    std::optional<QRegion> clip;
    if (systemClip) clip = *systemClip;
    auto device = std::make_unique<RasterDevice>(screenCaps(), std::move(surface), std::move(clip));
    return registerAs<HDC>(std::make_shared<DeviceContext>(OBJ_DC, std::move(device), owner));
  });
}

bool releaseSurfaceDC(HDC dc, HWND owner) {
  return vorn::guarded(false, [&] {
    std::shared_ptr<DeviceContext> context = lookup<DeviceContext>(dc);
    if (!context || context->window() != owner) return false;
    unregisterObject(context->handle());
    return true;
  });
}

std::shared_ptr<RasterSurface> surfaceOf(HDC dc) {
  return vorn::guarded(std::shared_ptr<RasterSurface>(), [&]() -> std::shared_ptr<RasterSurface> {
    std::shared_ptr<DeviceContext> context = lookup<DeviceContext>(dc);
    auto* raster = context ? dynamic_cast<RasterDevice*>(&context->device()) : nullptr;
    return raster ? raster->surface(context->state()) : nullptr;
  });
}

}  // namespace gdi
