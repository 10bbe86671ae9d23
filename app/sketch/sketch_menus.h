#pragma once
// The menus of a sketch window: the six that merge into the frame's menu bar, the
// Page(s) submenus the frame fills, and the popup of the area around the drawing panel.

#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace vorn {

class TSketchForm;

class TSketchMenus {
 public:
  // Makes every menu of the form; the popup opens on `client`, the area around the panel.
  void Create(TSketchForm& form, QWidget& client);

  // Edit, Draw, View, Tools, Options and Survey: group indexes 1 to 6.
  const std::vector<QMenu*>& MainMenu1() const { return mainMenu1_; }
  // Draw, Page(s): one item per page, filled by the frame whenever it updates its menus.
  QMenu* Pages3() const { return pages3_; }
  // The popup's Page(s): the same list again.
  QMenu* Pages1() const { return pages1_; }
  // The popup of the area around the drawing; the frame's window list is mirrored in it.
  QMenu* SketchAreaPopup() const { return sketchAreaPopup_; }

  // An item of the six menus by its object name, or none.
  QAction* Item(const char* name) const;
  void Check(const char* name, bool checked) const;
  void Enable(const char* name, bool enabled) const;
  // The one-letter shortcuts, which dialogs and commands typing letters take away for a
  // while.
  void ClearLetterShortcuts() const;
  void RestoreLetterShortcuts() const;
  // Whether the window opened with the undo facility on: Undo and Redo can be enabled.
  bool HistoryItems() const { return historyItems_; }

 private:
  // Each fills its menu from its table (sketch_form_*_menu.cpp, sketch_form_popup.cpp).
  void addEditMenu(TSketchForm& form);
  void addDrawMenu(TSketchForm& form);
  void addViewMenu(TSketchForm& form);
  void addToolsMenu(TSketchForm& form);
  void addOptionsMenus(TSketchForm& form);
  void addPopup(TSketchForm& form, QWidget& owner);

  std::vector<QMenu*> mainMenu1_;
  QMenu* pages3_ = nullptr;
  QMenu* pages1_ = nullptr;
  QMenu* sketchAreaPopup_ = nullptr;
  bool historyItems_ = false;
};

}  // namespace vorn
