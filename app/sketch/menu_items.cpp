#include "app/sketch/menu_items.h"

#include <QAction>
#include <QMenu>

namespace vorn {
namespace {

void describe(QAction* item, const MenuItemRow& row) {
  item->setObjectName(QString::fromLatin1(row.name));
  item->setStatusTip(QString::fromLatin1(row.hint));
  item->setProperty(kHelpContextProperty, row.help);
}

}  // namespace

QAction* AddMenuItem(QMenu* menu, const MenuItemRow& row) {
  // The action is the menu's child, so the menu finds it by its name.
  auto* item = new QAction(QString::fromLatin1(row.caption), menu);
  describe(item, row);
  if (row.shortcut.toCombined() != 0) item->setShortcut(QKeySequence(row.shortcut));
  menu->addAction(item);
  return item;
}

QMenu* AddSubmenu(QMenu* menu, const MenuItemRow& row) {
  auto* submenu = new QMenu(QString::fromLatin1(row.caption), menu);
  describe(submenu->menuAction(), row);
  menu->addMenu(submenu);
  return submenu;
}

}  // namespace vorn
