/*
 * Answers the key-state and pointer services of platform/win from Qt and, for Caps Lock, from the
 * X server. Nothing is cached here: each query reads the desktop's state afresh and packs it into
 * a SHORT, the top bit for held and the lowest for toggled.
 */
#include "platform/ui/input_services.h"

#include "platform/win/input_state.h"

#include <QCursor>
#include <QGuiApplication>

// Last: the X headers define macros that clash with Qt's names.
#include <X11/XKBlib.h>

namespace ui {
namespace {

constexpr SHORT kDown = SHORT(0x8000);
constexpr SHORT kToggledOn = 1;

// Caps Lock's light as the X server keeps it; off on any other desktop.
bool capsLockOn() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return false;
  int index = 0;  // the usual place of Caps Lock's light
  // A lookup that writes no index leaves the 0 set above, so bit 0 is tested then.
  XkbGetNamedIndicator(display, XInternAtom(display, "Caps Lock", False), &index, nullptr, nullptr,
                       nullptr);
  unsigned int lights = 0;
  if (XkbGetIndicatorState(display, XkbUseCoreKbd, &lights) != Success) return false;
  return lights & (1u << index);
}

// Caps Lock reports only its toggle, without the held bit. A key that has no case here, such as a
// letter, reads as up.
SHORT desktopKeyState(int virtualKey) {
  const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
  const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
  bool down = false;
  switch (virtualKey) {
    case VK_CAPITAL: return capsLockOn() ? kToggledOn : SHORT(0);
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
  // The key state is already installed at this point, so the early return leaves out the pointer
  // alone.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
  win::setPointerService({[] {
                            const QPoint p = QCursor::pos();
                            return POINT{p.x(), p.y()};
                          },
                          [](POINT p) { QCursor::setPos(p.x, p.y); }});
}

}  // namespace ui
