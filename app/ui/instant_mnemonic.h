#pragma once
// A button's own mnemonic clicks it only after a short press animation, and while it is
// down the button takes Esc for itself: a key typed straight after Alt+letter would be
// lost, or act before the click. Buttons given this click at once on their mnemonic.

class QAbstractButton;

namespace vorn {

void ClickAtOnceOnMnemonic(QAbstractButton* button);

}  // namespace vorn
