#pragma once
// A tool window lends its keys to the window that owns it: Alt+letter there opens the
// owner's menu of that letter as readily as it clicks the tool window's own button, and
// when a dialog it opened closes, the window manager may give the keys to the owner. A
// tool window given this keeps its keys: while it holds the focus, Alt with the letter of
// one of its buttons clicks that button at once and with a label's letter moves the focus
// to the label's field (other letters still reach the owner's menus), and it takes the
// focus back from a modal dialog that opened while it held it.

class QWidget;

namespace vorn {

void KeepToolWindowKeys(QWidget* toolWindow);

}  // namespace vorn
