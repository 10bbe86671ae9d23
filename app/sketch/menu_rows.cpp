// A menu's items from the rows of its table.

#include "app/sketch/menu_rows.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <string>
#include <vector>

#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"

namespace vorn {
namespace {

void describe(QAction* item, const MenuItemRow& row) {
  item->setObjectName(QString::fromLatin1(row.name));
  item->setStatusTip(QString::fromLatin1(row.hint));
  item->setProperty(kHelpContextProperty, row.help);
}

// A hidden item's shortcut is dead in the menu, as the item is disabled with it; the
// window keeps the shortcut alive.
void connectRow(QAction& item, const MenuRow& row, TSketchForm& form) {
  if (!row.OnClick) return;
  QObject* context = form.Window() ? static_cast<QObject*>(form.Window()) : &item;
  const bool own = row.Flags & MenuRow::OwnWindow;
  const auto run = [&form, handler = row.OnClick, own, name = std::string(row.Row.name)] {
    const std::string where = "Sktchfrm.TSketchForm." + name + "Click";
    TSketchForm& target = own ? form : *form.TargetForm();
    // An item may close the window it acts on.
    const bool windowed = target.Window();
    const QPointer<QWidget> window(target.Window());
    Handled(where.c_str(), [&] { handler(target); });
    if ((!windowed || window) && target.Panel()) target.Panel()->UpdateUndoItems();
  };
  QObject::connect(&item, &QAction::triggered, context, run);
  if ((row.Flags & MenuRow::Hidden) && HasShortcut(row.Row) && form.Window()) {
    auto* shortcut = new QShortcut(QKeySequence(row.Row.shortcut), form.Window());
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, context, run);
  }
}

}  // namespace

// The action is the menu's child, so the menu finds it by its name.
QAction* AddMenuItemRow(QMenu& menu, const MenuItemRow& row, std::uint8_t flags) {
  auto* item = new QAction(QString::fromLatin1(row.caption), &menu);
  describe(item, row);
  if (HasShortcut(row)) item->setShortcut(QKeySequence(row.shortcut));
  menu.addAction(item);
  item->setCheckable(flags & MenuRowKinds::Checkable);
  item->setVisible(!(flags & MenuRowKinds::Hidden));
  item->setEnabled(!(flags & MenuRowKinds::Disabled));
  return item;
}

// A submenu's item takes the row's name, help context and hint.
QMenu* AddSubmenuRow(QMenu& menu, const MenuItemRow& row) {
  auto* submenu = new QMenu(QString::fromLatin1(row.caption), &menu);
  describe(submenu->menuAction(), row);
  menu.addMenu(submenu);
  return submenu;
}

void AddSeparatorRow(QMenu& menu, const MenuItemRow& row) {
  menu.addSeparator()->setObjectName(QString::fromLatin1(row.name));
}

void AddMenuRows(QMenu& menu, std::span<const MenuRow> rows, TSketchForm& form) {
  AddMenuRowsOf<TSketchForm>(
      menu, rows, [&](QAction& item, const MenuRow& row) { connectRow(item, row, form); });
}

bool ToggleSettingItem(TSketchForm& form, const char* item, Setting<bool> key) {
  // Set from the setting, not inverted: a click has inverted the mark already.
  TVornwinRegistry& settings = *form.State().VornwinRegistry;
  const bool on = !settings.Boolean(key);
  settings.SetBoolean(key, on);
  if (QAction* action = form.Menus().Item(item)) action->setChecked(on);
  return on;
}

}  // namespace vorn
