#pragma once
// A sketch window's menu item as a row of its menu's table: object name, caption,
// shortcut, help context and hint (menu_rows.h).

#include <QKeyCombination>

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

// A row without a shortcut holds Qt's unknown key, which set as a shortcut would widen
// its menu by an empty shortcut column.
constexpr bool HasShortcut(const MenuItemRow& row) { return row.shortcut != QKeyCombination(); }

}  // namespace vorn
