#include "platform/ui/modal_focus.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace ui {
namespace {

// The keyboard was in the closing dialog, in a question of its own that closed before
// it, or nowhere: another window of the program that holds it keeps it.
bool keyboardLeftWithDialog() {
  const QWindow* focus = QGuiApplication::focusWindow();
  return !focus || !focus->isVisible();
}

class ModalFocusReturn final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && !event->spontaneous())
      if (auto* dialog = qobject_cast<QWidget*>(watched)) giveKeyboardBack(*dialog);
    return false;
  }

 private:
  static void giveKeyboardBack(const QWidget& dialog) {
    if (!dialog.isWindow() || !dialog.isModal() || !dialog.parentWidget()) return;
    QWidget* below = dialog.parentWidget()->window();
    if (below->isVisible() && !below->isMinimized() && keyboardLeftWithDialog())
      below->activateWindow();
  }
};

}  // namespace

void installModalFocusReturn() { qApp->installEventFilter(new ModalFocusReturn(qApp)); }

}  // namespace ui
