#pragma once
// The pixels a raster device context draws on: a window's backing surface or a bitmap.
// The windowing layer makes window surfaces and device contexts on them; whoever shows
// a surface listens for changes.

#include "platform/win/types.h"

#include <QImage>
#include <QRegion>

#include <functional>
#include <memory>

namespace gdi {

class RasterSurface {
 public:
  RasterSurface(QSize size, QRgb fill);
  explicit RasterSurface(const QImage& pixels);

  QImage& pixels() { return image_; }
  const QImage& pixels() const { return image_; }

  // Keeps the part that both sizes share and fills the rest.
  void resize(QSize size, QRgb fill);

  // Drawing calls this; the listener hears of it once until the changes are acknowledged,
  // and not while they are held.
  void changed();
  // A paint that shows the surface holds the changes while it has the window draw: what
  // is drawn meanwhile that paint shows.
  void holdChanges() {
    held_ = true;
    drawnWhileHeld_ = false;
  }
  // True when something was drawn while the changes were held.
  bool acknowledgeChanges();
  void setChangeListener(std::function<void()> listener);

 private:
  QImage image_;
  std::function<void()> listener_;
  bool changePending_ = false;
  bool held_ = false;
  bool drawnWhileHeld_ = false;
};

// A device context drawing on the surface for the window `owner`, clipped to
// `systemClip` when it is given (the update region of a paint).
HDC createSurfaceDC(std::shared_ptr<RasterSurface> surface, HWND owner,
                    const QRegion* systemClip = nullptr);

// Deletes a device context made by createSurfaceDC for that window; false for any other.
bool releaseSurfaceDC(HDC dc, HWND owner);

// What a raster device context draws on (its window surface or selected bitmap).
std::shared_ptr<RasterSurface> surfaceOf(HDC dc);

}  // namespace gdi
