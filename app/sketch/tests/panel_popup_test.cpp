// Menu items copied into the panel's popup menu.

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include "app/sketch/tests/sketch_fixture.h"

namespace vorn {
namespace {

using PanelPopup = SketchFixture;

// Checks that actions added to the panel's popup menu become copies below its own items, behind a
// single separator, and that triggering a copy runs its source's handlers.
TEST_F(PanelPopup, CopiesGoBelowOneSeparatorAndRunTheSourcesHandler) {
  QAction page1("Page &1");
  QAction page2("Page &2");
  page2.setData(7);
  int page2Clicks = 0;
  QObject::connect(&page2, &QAction::triggered, [&] { ++page2Clicks; });

  panel->AddToPopupMenu(&page1);  // no popup menu yet: nothing happens
  EXPECT_EQ(panel->PopupItemCount(), 0);

  QMenu popup;
  popup.addAction("Zoom");
  panel->PopupMenu = &popup;
  panel->AddToPopupMenu(&page1);
  panel->AddToPopupMenu(&page2);
  const QList<QAction*> items = popup.actions();
  // "Zoom", the separator and two copies make four, so the first copy stands at index 2.
  ASSERT_EQ(items.size(), 4);
  EXPECT_TRUE(items[1]->isSeparator());
  EXPECT_EQ(items[2]->text(), "Page &1");
  EXPECT_EQ(items[3]->text(), "Page &2");
  EXPECT_EQ(items[3]->data().toInt(), 7);
  EXPECT_EQ(panel->PopupBaseIndex(), 2);
  EXPECT_EQ(panel->PopupItemCount(), 2);
  items[3]->trigger();
  EXPECT_EQ(page2Clicks, 1);
  // The menu is local and the panel outlives it, so the pointer must be cleared first.
  panel->PopupMenu = nullptr;
}

}  // namespace
}  // namespace vorn
