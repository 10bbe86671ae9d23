#include "platform/ui/input_services.h"

#include "platform/win/input_state.h"

#include <QCursor>
#include <QGuiApplication>

namespace ui {
namespace {

constexpr SHORT kDown = SHORT(0x8000);

SHORT desktopKeyState(int virtualKey) {
  const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
  const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
  bool down = false;
  switch (virtualKey) {
    case VK_SHIFT: down = modifiers & Qt::ShiftModifier; break;
    case VK_CONTROL: down = modifiers & Qt::ControlModifier; break;
    case VK_MENU: down = modifiers & Qt::AltModifier; break;
    case VK_LBUTTON: down = buttons & Qt::LeftButton; break;
    case VK_RBUTTON: down = buttons & Qt::RightButton; break;
    case VK_MBUTTON: down = buttons & Qt::MiddleButton; break;
    default: break;
  }
  return down ? kDown : SHORT(0);
}

}  // namespace

void installDesktopInputServices() {
  win::setKeyStateService(desktopKeyState);
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  win::setPointerService({[] {
                            const QPoint p = QCursor::pos();
                            return POINT{p.x(), p.y()};
                          },
                          [](POINT p) { QCursor::setPos(p.x, p.y); }});
}

}  // namespace ui
