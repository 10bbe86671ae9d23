/*
 * Turns calls on window handles into calls on the ui::Window objects behind them. A call that
 * needs the window looks it up afresh through windowOf, so a handle whose window is gone ends in
 * null, FALSE or 0. Incoming rectangles change convention in toQRect. A device context from GetDC
 * or BeginPaint goes back through ReleaseDC or EndPaint, which pass context and handle to
 * gdi::releaseSurfaceDC without a lookup.
 */
#include "platform/ui/window_api.h"

#include "support/guarded.h"
#include "platform/ui/window.h"

#include <QRect>

namespace {

// The window of a handle, or null; a null handle is no window.
ui::Window* windowOf(HWND handle) { return handle ? ui::Window::fromHandle(handle) : nullptr; }

// A RECT leaves out its right and bottom edges, while QRect's corner constructor includes both
// corners, hence the subtractions. {0, 0, 10, 5} becomes corners (0, 0) and (9, 4), still 10 wide
// and 5 high; with right equal to left the QRect is empty.
QRect toQRect(const RECT& rect) {
  return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

const std::shared_ptr<gdi::RasterSurface>& screenSurface() {
  // The screen shows nothing of this program's; a pixel is enough to draw on.
  static const auto surface = std::make_shared<gdi::RasterSurface>(QSize(1, 1), qRgb(0, 0, 0));
  return surface;
}

}  // namespace

HDC GetDC(HWND handle) {
  return vorn::guarded(HDC(nullptr), [&]() -> HDC {
    // Tested ahead of the lookup because windowOf returns null both for a null handle, which means
    // the screen here, and for an unknown one, which gets no context.
    if (!handle) return gdi::createSurfaceDC(screenSurface(), nullptr);
    ui::Window* window = windowOf(handle);
    return window ? gdi::createSurfaceDC(window->surface(), handle) : nullptr;
  });
}

int ReleaseDC(HWND handle, HDC dc) { return gdi::releaseSurfaceDC(dc, handle) ? 1 : 0; }

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint) {
  return vorn::guarded(HDC(nullptr), [&]() -> HDC {
    ui::Window* window = windowOf(handle);
    return window && paint ? window->beginPaint(*paint) : nullptr;
  });
}

BOOL EndPaint(HWND handle, const PAINTSTRUCT* paint) {
  // The context comes from the structure, so its hdc must still be the one BeginPaint returned.
  return paint && gdi::releaseSurfaceDC(paint->hdc, handle) ? TRUE : FALSE;
}

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
  return vorn::guarded(FALSE, [&] {
    ui::Window* window = windowOf(handle);
    if (!window) return FALSE;
    window->invalidate(rect ? toQRect(*rect) : window->clientRect(), erase != FALSE);
    return TRUE;
  });
}

BOOL ValidateRect(HWND handle, const RECT* rect) {
  return vorn::guarded(FALSE, [&] {
    ui::Window* window = windowOf(handle);
    if (!window) return FALSE;
    window->validate(rect ? toQRect(*rect) : window->clientRect());
    return TRUE;
  });
}

BOOL GetClientRect(HWND handle, RECT* rect) {
  ui::Window* window = windowOf(handle);
  if (!window || !rect) return FALSE;
  const QRect client = window->clientRect();
  *rect = RECT{0, 0, client.width(), client.height()};
  return TRUE;
}

BOOL ClientToScreen(HWND handle, POINT* point) {
  ui::Window* window = windowOf(handle);
  if (!window || !point) return FALSE;
  const QPoint screen = window->mapToScreen(QPoint(point->x, point->y));
  *point = POINT{screen.x(), screen.y()};
  return TRUE;
}

int GetScrollPos(HWND handle, int bar) {
  ui::Window* window = windowOf(handle);
  return window ? window->scrollPosition(bar) : 0;
}

int SetScrollPos(HWND handle, int bar, int position, BOOL) {
  ui::Window* window = windowOf(handle);
  return window ? window->setScrollPosition(bar, position) : 0;
}

BOOL PostMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  ui::Window* window = windowOf(handle);
  if (!window) return FALSE;
  window->post(message, wParam, lParam);
  return TRUE;
}

LRESULT SendMessageA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  ui::Window* window = windowOf(handle);
  return window ? window->send(message, wParam, lParam) : 0;
}
