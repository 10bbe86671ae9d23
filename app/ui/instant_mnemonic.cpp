// Buttons that click at once on their mnemonic.

#include "app/ui/instant_mnemonic.h"

#include <QAbstractButton>
#include <QEvent>

namespace vorn {
namespace {

// Turns a button's Shortcut event into focus and an immediate click, through an event filter
// parented to the button, so the two live and die together.
class InstantMnemonic : public QObject {
 public:
  explicit InstantMnemonic(QAbstractButton* button) : QObject(button), button_(button) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != button_ || event->type() != QEvent::Shortcut) return false;
    button_->setFocus(Qt::ShortcutFocusReason);
    button_->click();
    // Consuming the event keeps QAbstractButton's own animated click from following.
    return true;
  }

 private:
  QAbstractButton* button_;
};

}  // namespace

void ClickAtOnceOnMnemonic(QAbstractButton* button) {
  button->installEventFilter(new InstantMnemonic(button));
}

}  // namespace vorn
