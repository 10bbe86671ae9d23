#pragma once
// The sketch window's menu items as rows of a table: object name, caption, shortcut,
// help context and hint. Each menu's file lists its rows and wires their handlers.

#include <QKeyCombination>

class QAction;
class QMenu;

namespace vorn {

// The property that carries an item's help context.
inline constexpr const char* kHelpContextProperty = "HelpContext";

struct MenuItemRow {
  const char* name;
  const char* caption;
  QKeyCombination shortcut = {};
  int help = 0;
  const char* hint = "";
};

QAction* AddMenuItem(QMenu* menu, const MenuItemRow& row);
// A submenu; its item takes the row's name, help context and hint.
QMenu* AddSubmenu(QMenu* menu, const MenuItemRow& row);

}  // namespace vorn
