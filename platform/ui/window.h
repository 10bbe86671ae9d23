#pragma once
// The window behind an HWND: attached to a Qt widget and deleted with it. It owns the
// backing surface that device contexts of the window draw on, the region that still
// needs painting, and the handlers for paints and numbered messages.

#include "platform/gdi/raster_surface.h"
#include "platform/ui/window_api.h"

#include <QObject>
#include <QRegion>

#include <functional>
#include <memory>

class QWidget;

namespace ui {

using MessageHandler = std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam)>;
// Runs when part of the window needs painting. It paints through BeginPaint and EndPaint
// (which erase that part when asked to and clip to it) or through GetDC; the part counts
// as painted afterwards. A window without a handler has the part erased to its background.
using PaintHandler = std::function<void()>;

class Window final : public QObject {
 public:
  explicit Window(QWidget* widget);
  ~Window() override;

  // The live window of a handle, or null.
  static Window* fromHandle(HWND handle);

  HWND handle() const { return handle_; }

  void setMessageHandler(MessageHandler handler) { messageHandler_ = std::move(handler); }
  void setPaintHandler(PaintHandler handler) { paintHandler_ = std::move(handler); }
  void setBackground(COLORREF color) { background_ = color; }

  QRect clientRect() const;
  QPoint mapToScreen(const QPoint& client) const;
  // Sized to the client area; a new size keeps the old picture and needs painting whole.
  const std::shared_ptr<gdi::RasterSurface>& surface();

  void invalidate(const QRegion& region, bool erase);
  void validate(const QRegion& region);
  HDC beginPaint(PAINTSTRUCT& paint);
  // Paints the part of the window that needs painting, if any.
  void paintInvalidPart();

  // Positions of the horizontal (0) and vertical (1) scroll bars; another
  // bar reads 0 and stores nothing. The setter returns the previous position.
  int scrollPosition(int bar) const;
  int setScrollPosition(int bar, int position);

  LRESULT send(UINT message, WPARAM wParam, LPARAM lParam);
  void post(UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  bool event(QEvent* event) override;

 private:
  QWidget* widget_;
  HWND handle_;
  std::shared_ptr<gdi::RasterSurface> surface_;
  QRegion updateRegion_;
  bool eraseRequested_ = false;
  COLORREF background_ = RGB(255, 255, 255);
  int scrollPositions_[2] = {0, 0};
  MessageHandler messageHandler_;
  PaintHandler paintHandler_;
};

}  // namespace ui
