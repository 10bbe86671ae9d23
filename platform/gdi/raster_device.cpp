/*
 * Settles where drawing lands and writes single pixels. The target is picked anew on each call
 * from the device and the context, its size bounds the clip, and logical points pass through the
 * context's mapping before they meet that clip. The clip is cached between calls, so a returned
 * reference holds its value only until a call with another clip or surface size.
 */
#include "platform/gdi/raster_device.h"

#include "platform/gdi/colors.h"

#include <algorithm>
#include <cstdlib>

namespace gdi {

RasterDevice::RasterDevice(const DeviceCaps& caps, std::shared_ptr<RasterSurface> surface,
                           std::optional<QRegion> systemClip)
    : caps_(caps), surface_(std::move(surface)), systemClip_(std::move(systemClip)) {}

const std::shared_ptr<RasterSurface>& RasterDevice::surface(const DcState& state) const {
  return surface_ ? surface_ : state.bitmap->surface;
}

const QImage* RasterDevice::pixels(const DcState& state) const { return &target(state).pixels(); }

const QRegion& RasterDevice::clip(const DcState& state) {
  QSize size = target(state).pixels().size();
  ClipCache& cache = clipCache_;
  // Regions are compared by pointer; the cache shares ownership of its source, so a new region
  // cannot turn up at the same address. The system clip needs no check, as only the constructor
  // sets it.
  if (cache.source == state.clip && cache.size == size) return cache.region;
  QRegion region(QRect(QPoint(0, 0), size));
  if (systemClip_) region &= *systemClip_;
  if (state.clip) region &= *state.clip;
  cache = {state.clip, size, std::move(region)};
  return cache.region;
}

void RasterDevice::toDevice(const DcState& state, std::span<const POINT> points,
                            QPolygon& device) const {
  device.resize(qsizetype(points.size()));
  QPoint* at = device.data();
  for (POINT point : points) {
    const POINT mapped = state.mapping.toDevice(point);
    *at++ = QPoint(mapped.x, mapped.y);
  }
}

bool RasterDevice::reaches(const DcState& state, const RECT& rect) {
  const QRect box = toDevice(state, rect);
  return !box.isEmpty() && clip(state).intersects(box);
}

QRect RasterDevice::toDevice(const DcState& state, const RECT& rect) const {
  POINT a = state.mapping.toDevice({rect.left, rect.top});
  POINT b = state.mapping.toDevice({rect.right, rect.bottom});
  // A mapping may flip an axis: x edges mapped to 10 and 4 give left 4 and width 6, pixels 4 to 9.
  return QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
               QSize(std::abs(b.x - a.x), std::abs(b.y - a.y)));
}

COLORREF RasterDevice::setPixel(DcState& state, POINT point, COLORREF color) {
  POINT device = state.mapping.toDevice(point);
  // The clip's rectangles asked in turn, not the region's own test, which costs a
  // one-pixel chord of a curve more than setting its pixel does.
  const QRegion& region = clip(state);
  const QPoint at(device.x, device.y);
  // This test also keeps the raw write below inside the image, since the clip never exceeds the
  // surface.
  if (std::none_of(region.begin(), region.end(), [&](const QRect& r) { return r.contains(at); }))
    return CLR_INVALID;
  RasterSurface& surface = target(state);
  QRgb rgb = toRgb(color, state.palette->entries);
  reinterpret_cast<QRgb*>(surface.pixels().scanLine(device.y))[device.x] = rgb;
  surface.changed();
  return toColorRef(rgb);
}

}  // namespace gdi
