// Merging the active child window's menus into the frame's menu bar by group index.

#include "app/ui/menu_merge.h"

#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace vorn {

void MenuMerger::AddFrameMenu(QMenu* menu, int groupIndex) {
  frameMenus_.push_back({menu, groupIndex});
  rebuild();
}

void MenuMerger::Merge(const std::vector<GroupedMenu>& childMenus) {
  childMenus_ = childMenus;
  rebuild();
}

void MenuMerger::rebuild() {
  // A child menu takes the place of a frame menu of the same group.
  std::vector<GroupedMenu> shown = childMenus_;
  for (const GroupedMenu& own : frameMenus_) {
    const bool replaced =
        std::any_of(childMenus_.begin(), childMenus_.end(),
                    [&](const GroupedMenu& child) { return child.GroupIndex == own.GroupIndex; });
    if (!replaced) shown.push_back(own);
  }
  std::stable_sort(shown.begin(), shown.end(), [](const GroupedMenu& a, const GroupedMenu& b) {
    return a.GroupIndex < b.GroupIndex;
  });
  bar_->clear();
  for (const GroupedMenu& item : shown) bar_->addMenu(item.Menu);
}

}  // namespace vorn
