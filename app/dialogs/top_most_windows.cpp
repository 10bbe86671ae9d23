// Stay-on-top windows lowered around a question and raised again after it.

#include "app/dialogs/top_most_windows.h"

#include <QGuiApplication>

namespace vorn {

TopMostWindowsLowered::TopMostWindowsLowered() {
  for (QWindow* window : QGuiApplication::topLevelWindows()) {
    if (!window->isVisible() || !(window->flags() & Qt::WindowStaysOnTopHint)) continue;
    // The native window changes in place; a widget's own flags would hide it.
    window->setFlag(Qt::WindowStaysOnTopHint, false);
    lowered_.emplace_back(window);
  }
}

TopMostWindowsLowered::~TopMostWindowsLowered() {
  for (const QPointer<QWindow>& window : lowered_)
    if (window) window->setFlag(Qt::WindowStaysOnTopHint, true);
}

}  // namespace vorn
