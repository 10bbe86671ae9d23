// A menu's items from the rows of its table.

#include "app/sketch/menu_rows.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QShortcut>
#include <string>
#include <vector>

#include "app/model/settings.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/traced.h"

namespace vorn {
namespace {

void describe(QAction* item, const MenuItemRow& row) {
  item->setObjectName(QString::fromLatin1(row.name));
  item->setStatusTip(QString::fromLatin1(row.hint));
  item->setProperty(kHelpContextProperty, row.help);
}

// The action is the menu's child, so the menu finds it by its name.
QAction* addItem(QMenu* menu, const MenuItemRow& row) {
  auto* item = new QAction(QString::fromLatin1(row.caption), menu);
  describe(item, row);
  if (row.shortcut.toCombined() != 0) item->setShortcut(QKeySequence(row.shortcut));
  menu->addAction(item);
  return item;
}

// A submenu's item takes the row's name, help context and hint.
QMenu* addSubmenu(QMenu* menu, const MenuItemRow& row) {
  auto* submenu = new QMenu(QString::fromLatin1(row.caption), menu);
  describe(submenu->menuAction(), row);
  menu->addMenu(submenu);
  return submenu;
}

// A hidden item's shortcut is dead in the menu, as the item is disabled with it; the
// window keeps the shortcut alive.
void connectRow(QAction& item, const MenuRow& row, TSketchForm& form) {
  if (!row.OnClick) return;
  QObject* context = form.Window ? static_cast<QObject*>(form.Window) : &item;
  const bool own = row.Flags & MenuRow::OwnWindow;
  const auto run = [&form, handler = row.OnClick, own, name = std::string(row.Row.name)] {
    const std::string where = "Sktchfrm.TSketchForm." + name + "Click";
    Handled(where.c_str(), [&] { handler(own ? form : *form.TargetForm()); });
  };
  QObject::connect(&item, &QAction::triggered, context, run);
  if ((row.Flags & MenuRow::Hidden) && row.Row.shortcut.toCombined() && form.Window) {
    auto* shortcut = new QShortcut(QKeySequence(row.Row.shortcut), form.Window);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, context, run);
  }
}

}  // namespace

void AddMenuRows(QMenu& menu, std::span<const MenuRow> rows, TSketchForm& form) {
  std::vector<QMenu*> open{&menu};
  for (const MenuRow& row : rows) {
    QMenu* into = open.back();
    switch (row.Type) {
      case MenuRow::Separator:
        into->addSeparator()->setObjectName(QString::fromLatin1(row.Row.name));
        break;
      case MenuRow::Submenu: open.push_back(addSubmenu(into, row.Row)); break;
      case MenuRow::EndSubmenu:
        if (open.size() > 1) open.pop_back();
        break;
      case MenuRow::Item: {
        QAction* item = addItem(into, row.Row);
        item->setCheckable(row.Flags & MenuRow::Checkable);
        item->setVisible(!(row.Flags & MenuRow::Hidden));
        item->setEnabled(!(row.Flags & MenuRow::Disabled));
        connectRow(*item, row, form);
        break;
      }
    }
  }
}

bool ToggleSettingItem(TSketchForm& form, const char* item, const char* group, const char* name) {
  // Set from the setting, not inverted: a click has inverted the mark already.
  const bool on = !VornwinRegistry->Boolean(group, name);
  VornwinRegistry->SetBoolean(group, name, on);
  if (QAction* action = form.menuItem(item)) action->setChecked(on);
  return on;
}

}  // namespace vorn
