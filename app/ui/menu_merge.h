#pragma once
// Puts the menus of the active child window into the frame's menu bar between the
// frame's own menus, ordered by group index: the frame's File menu has group 0, its
// Window and Help menus group 7 and above, a child's menus groups 1 to 6.

#include <vector>

class QAction;
class QMenu;
class QMenuBar;

namespace vorn {

struct GroupedMenu {
  QMenu* Menu;
  int GroupIndex;
};

class MenuMerger {
 public:
  explicit MenuMerger(QMenuBar* bar) : bar_(bar) {}

  void AddFrameMenu(QMenu* menu, int groupIndex);
  // Replaces the child menus shown; an empty list leaves only the frame's menus.
  void Merge(const std::vector<GroupedMenu>& childMenus);

 private:
  void rebuild();

  QMenuBar* bar_;
  std::vector<GroupedMenu> frameMenus_;
  std::vector<GroupedMenu> childMenus_;
};

}  // namespace vorn
