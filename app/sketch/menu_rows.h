#pragma once
// A sketch window's menu as one table: each row an item with its handler and its
// state after creation, a separator, or the opening or closing of a submenu.

#include <cstdint>
#include <span>

#include "app/sketch/menu_items.h"

class QMenu;

namespace vorn {

class TSketchForm;

struct MenuRow {
  enum Kind : std::uint8_t { Item, Separator, Submenu, EndSubmenu };
  enum State : std::uint8_t { Plain = 0, Checkable = 1, Hidden = 2, Disabled = 4, OwnWindow = 8 };
  // Gets the window the item acts on: the target window (TargetForm), or with
  // OwnWindow the window whose menu it is.
  using Handler = void (*)(TSketchForm& form);

  MenuItemRow Row;
  Handler OnClick = nullptr;
  std::uint8_t Flags = Plain;
  Kind Type = Item;
};

constexpr MenuRow SeparatorRow(const char* name) {
  return {{name, ""}, nullptr, MenuRow::Plain, MenuRow::Separator};
}
constexpr MenuRow SubmenuRow(const MenuItemRow& row) {
  return {row, nullptr, MenuRow::Plain, MenuRow::Submenu};
}
constexpr MenuRow EndSubmenuRow() {
  return {{"", ""}, nullptr, MenuRow::Plain, MenuRow::EndSubmenu};
}

// Adds the rows to the menu; a failing handler is traced and stopped there.
void AddMenuRows(QMenu& menu, std::span<const MenuRow> rows, TSketchForm& form);

// A row's handler from a handler of the window.
template <void (TSketchForm::*handler)()>
void FormHandler(TSketchForm& form) {
  (form.*handler)();
}

// A toggle item's setting inverted, its check mark following; the new state.
bool ToggleSettingItem(TSketchForm& form, const char* item, const char* group, const char* name);

}  // namespace vorn
