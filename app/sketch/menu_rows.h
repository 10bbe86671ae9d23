#pragma once
// A menu as one table: each row an item with its handler and its state after creation,
// a separator, or the opening or closing of a submenu. The sketch windows' menus and the
// frame's are built from such tables; a row's handler gets the window it acts on.

#include <cstdint>
#include <span>
#include <vector>

#include "app/model/settings_table.h"
#include "app/sketch/menu_items.h"

class QAction;
class QMenu;

namespace vorn {

class TSketchForm;

struct MenuRowKinds {
  enum Kind : std::uint8_t { Item, Separator, Submenu, EndSubmenu };
  enum State : std::uint8_t { Plain = 0, Checkable = 1, Hidden = 2, Disabled = 4, OwnWindow = 8 };
};

template <class Window>
struct MenuRowOf {
  using enum MenuRowKinds::Kind;
  using enum MenuRowKinds::State;
  using Kind = MenuRowKinds::Kind;
  using Handler = void (*)(Window& window);

  MenuItemRow Row;
  Handler OnClick = nullptr;
  std::uint8_t Flags = Plain;
  Kind Type = Item;
};

// A sketch window's row. Its handler gets the target window (TargetForm), or with
// OwnWindow the window whose menu it is.
using MenuRow = MenuRowOf<TSketchForm>;

template <class Window = TSketchForm>
constexpr MenuRowOf<Window> SeparatorRow(const char* name) {
  return {{name, ""}, nullptr, MenuRowKinds::Plain, MenuRowKinds::Separator};
}
template <class Window = TSketchForm>
constexpr MenuRowOf<Window> SubmenuRow(const MenuItemRow& row) {
  return {row, nullptr, MenuRowKinds::Plain, MenuRowKinds::Submenu};
}
template <class Window = TSketchForm>
constexpr MenuRowOf<Window> EndSubmenuRow() {
  return {{"", ""}, nullptr, MenuRowKinds::Plain, MenuRowKinds::EndSubmenu};
}

// The pieces of a menu a row adds; an item is made checkable, hidden or disabled as its
// flags say.
QAction* AddMenuItemRow(QMenu& menu, const MenuItemRow& row, std::uint8_t flags);
QMenu* AddSubmenuRow(QMenu& menu, const MenuItemRow& row);
void AddSeparatorRow(QMenu& menu, const MenuItemRow& row);

// Adds the rows to the menu; `connect` is given each item with its row, to wire its
// handler.
template <class Window, class Connect>
void AddMenuRowsOf(QMenu& menu, std::span<const MenuRowOf<Window>> rows, Connect connect) {
  std::vector<QMenu*> open{&menu};
  for (const MenuRowOf<Window>& row : rows) {
    QMenu& into = *open.back();
    switch (row.Type) {
      case MenuRowKinds::Separator: AddSeparatorRow(into, row.Row); break;
      case MenuRowKinds::Submenu: open.push_back(AddSubmenuRow(into, row.Row)); break;
      case MenuRowKinds::EndSubmenu:
        if (open.size() > 1) open.pop_back();
        break;
      case MenuRowKinds::Item: connect(*AddMenuItemRow(into, row.Row, row.Flags), row); break;
    }
  }
}

// Adds a sketch window's rows to the menu; a failing handler is traced and stopped there.
void AddMenuRows(QMenu& menu, std::span<const MenuRow> rows, TSketchForm& form);

// A row's handler from a handler of the window.
template <class Window, void (Window::*handler)()>
void CallHandler(Window& window) {
  (window.*handler)();
}
template <void (TSketchForm::*handler)()>
constexpr MenuRow::Handler FormHandler = &CallHandler<TSketchForm, handler>;

// A toggle item's setting inverted, its check mark following; the new state.
bool ToggleSettingItem(TSketchForm& form, const char* item, Setting<bool> key);

}  // namespace vorn
