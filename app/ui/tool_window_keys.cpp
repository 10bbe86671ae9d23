// Tool windows that keep their own mnemonics and their focus.

#include "app/ui/tool_window_keys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QWidget>

namespace vorn {
namespace {

class ToolWindowKeys : public QObject {
 public:
  explicit ToolWindowKeys(QWidget* window) : QObject(window), window_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_) return false;
    switch (event->type()) {
      case QEvent::ShortcutOverride: return ownMnemonic(*static_cast<QKeyEvent*>(event));
      case QEvent::WindowBlocked: wasActive_ = window_->isActiveWindow(); return false;
      case QEvent::WindowUnblocked:
        if (wasActive_) window_->activateWindow();
        wasActive_ = false;
        return false;
      default: return false;
    }
  }

 private:
  // Takes the window's own Alt+letter before the shortcuts are looked up, which would
  // find the owner's menu of that letter as well. The key press that follows goes to the
  // control that has the focus by then, which has no use for it.
  bool ownMnemonic(QKeyEvent& key) {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return false;
    const QKeySequence pressed(Qt::ALT | Qt::Key(key.key()));
    const auto ours = [&](const QWidget* control, const QString& caption) {
      return control->isVisible() && control->isEnabled() &&
             QKeySequence::mnemonic(caption) == pressed;
    };
    for (QAbstractButton* button : window_->findChildren<QAbstractButton*>())
      if (ours(button, button->text())) {
        key.accept();
        button->setFocus(Qt::ShortcutFocusReason);
        button->click();
        return true;
      }
    for (QLabel* label : window_->findChildren<QLabel*>())
      if (label->buddy() && ours(label, label->text())) {
        key.accept();
        label->buddy()->setFocus(Qt::ShortcutFocusReason);
        return true;
      }
    return false;
  }

  QWidget* window_;
  bool wasActive_ = false;
};

}  // namespace

void KeepToolWindowKeys(QWidget* toolWindow) {
  toolWindow->installEventFilter(new ToolWindowKeys(toolWindow));
}

}  // namespace vorn
