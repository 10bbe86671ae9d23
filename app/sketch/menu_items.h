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

}  // namespace vorn
