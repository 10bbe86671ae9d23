/*
 * Gives a widget what a Win32 window has: a handle, a surface to draw on, an update region and
 * messages. Drawing and invalidating both schedule a paint of the widget; that paint calls
 * paintInvalidPart, which runs the paint handler or, without one, erases the invalid part.
 * beginPaint hands the update region over as the clip and empties it. Sent messages reach the
 * handler directly, posted ones through Qt's event queue.
 */
#include "platform/ui/window.h"

#include "platform/gdi/handle_table.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <utility>

namespace ui {
namespace {

// Never destroyed: windows may outlive the end of main.
gdi::HandleTable<Window*>& windows() {
  static auto* table = new gdi::HandleTable<Window*>(gdi::HandleSpace::Windows);
  return *table;
}

// Registered with Qt, so the number cannot collide with another event type that was registered the
// same way.
const QEvent::Type kMessageEvent = QEvent::Type(QEvent::registerEventType());

class MessageEvent final : public QEvent {
 public:
  MessageEvent(UINT message, WPARAM wParam, LPARAM lParam)
      : QEvent(kMessageEvent), message(message), wParam(wParam), lParam(lParam) {}
  const UINT message;
  const WPARAM wParam;
  const LPARAM lParam;
};

QRgb toRgb(COLORREF color) { return qRgb(GetRValue(color), GetGValue(color), GetBValue(color)); }

}  // namespace

Window::Window(QWidget* widget)
    : QObject(widget), widget_(widget), handle_(gdi::toHandle<HWND>(windows().add(this))) {}

Window::~Window() {
  windows().remove(gdi::toNumber(handle_));
  // The surface is shared and may outlive the window; its listener holds a bare widget pointer,
  // which must not be called after this.
  if (surface_) surface_->setChangeListener({});
}

Window* Window::fromHandle(HWND handle) {
  Window** window = windows().find(gdi::toNumber(handle));
  return window ? *window : nullptr;
}

QRect Window::clientRect() const { return QRect(QPoint(0, 0), widget_->size()); }

QPoint Window::mapToScreen(const QPoint& client) const { return widget_->mapToGlobal(client); }

// Creates or resizes the surface on demand, so callers get one of the widget's present size.
// Either way the whole client area becomes invalid and is to be erased.
const std::shared_ptr<gdi::RasterSurface>& Window::surface() {
  const QSize size = widget_->size();
  if (!surface_) {
    surface_ = std::make_shared<gdi::RasterSurface>(size, toRgb(background_));
    surface_->setChangeListener([widget = widget_] { widget->update(); });
    invalidate(clientRect(), true);
  } else if (surface_->pixels().size() != size) {
    surface_->resize(size, toRgb(background_));
    invalidate(clientRect(), true);
  }
  return surface_;
}

void Window::invalidate(const QRegion& region, bool erase) {
  const QRegion inside = region & clientRect();
  updateRegion_ |= inside;
  // An erase request sticks: a later call without one does not cancel it for the part already
  // waiting.
  eraseRequested_ = eraseRequested_ || erase;
  widget_->update(inside);
}

void Window::validate(const QRegion& region) {
  updateRegion_ -= region;
  if (updateRegion_.isEmpty()) eraseRequested_ = false;
}

HDC Window::beginPaint(PAINTSTRUCT& paint) {
  // Fetched before the region is read, because a new or resized surface adds to the update region.
  const std::shared_ptr<gdi::RasterSurface>& canvas = surface();
  const QRegion region = updateRegion_ & clientRect();
  if (eraseRequested_ && !region.isEmpty()) {
    QPainter painter(&canvas->pixels());
    for (const QRect& rect : region) painter.fillRect(rect, QColor(toRgb(background_)));
    canvas->changed();
  }
  const QRect bounds = region.boundingRect();  // all 0 for an empty region
  // QRect's right and bottom are the last pixels inside, while RECT's lie one beyond: columns 10
  // to 29 give left 10 and right 30.
  paint = PAINTSTRUCT{gdi::createSurfaceDC(canvas, handle_, &region),
                      FALSE,
                      {bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1},
                      FALSE,
                      FALSE,
                      {}};
  updateRegion_ = QRegion();
  eraseRequested_ = false;
  return paint.hdc;
}

void Window::paintInvalidPart() {
  surface();
  if (updateRegion_.isEmpty()) return;
  if (paintHandler_) {
    // Copied first, because beginPaint in the handler empties the region, whereas a handler that
    // draws through GetDC leaves it as it was.
    const QRegion painting = updateRegion_;
    paintHandler_();
    validate(painting);  // a part invalidated while painting stays invalid
    return;
  }
  PAINTSTRUCT paint;
  // beginPaint does the erasing, so its context can be released at once.
  gdi::releaseSurfaceDC(beginPaint(paint), handle_);
}

LRESULT Window::send(UINT message, WPARAM wParam, LPARAM lParam) {
  return messageHandler_ ? messageHandler_(message, wParam, lParam) : 0;
}

void Window::post(UINT message, WPARAM wParam, LPARAM lParam) {
  // Qt takes ownership of the event and deletes it after delivery.
  QCoreApplication::postEvent(this, new MessageEvent(message, wParam, lParam));
}

bool Window::event(QEvent* event) {
  if (event->type() != kMessageEvent) return QObject::event(event);
  const auto& posted = static_cast<const MessageEvent&>(*event);
  send(posted.message, posted.wParam, posted.lParam);
  return true;
}

int Window::scrollPosition(int bar) const {
  return bar == 0 || bar == 1 ? scrollPositions_[bar] : 0;
}

// Returns the previous position. For a bar other than 0 or 1 it stores nothing and returns 0.
int Window::setScrollPosition(int bar, int position) {
  if (bar != 0 && bar != 1) return 0;
  return std::exchange(scrollPositions_[bar], position);
}

}  // namespace ui
