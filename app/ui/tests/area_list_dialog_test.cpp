// The "Select Area" dialog: its rows and selection, and when the area list asks it.

#include <gtest/gtest.h>

#include <QTableWidget>

#include "app/model/tests/page_fixture.h"
#include "app/ui/area_list_dialog.h"

namespace vorn {
namespace {

using AreaListDialog = PageTest;

TEST_F(AreaListDialog, RowsSkipTheCurrentAreaAndSelectTheLast) {
  TDrawableArea* first = drawArea({{0, 0}, {10, 0}, {10, 10}}, true, {}, "GLA1");
  TDrawableArea* site = drawArea({{0, 0}, {10, 0}, {10, 10}}, true, {}, "SITE");
  drawArea({{0, 0}, {10, 0}, {10, 10}}, false, {}, "GAR");
  TAreaListDialog dialog;
  dialog.LoadAreas(page->AreaList);
  ASSERT_EQ(dialog.AreaListBox->rowCount(), 2);
  EXPECT_EQ(dialog.AreaListBox->item(0, 0)->text(), "1");
  EXPECT_EQ(dialog.AreaListBox->item(1, 0)->text(), "2");
  EXPECT_EQ(dialog.AreaListBox->item(1, 1)->text(), "SITE");
  EXPECT_EQ(dialog.AreaListBox->currentRow(), 1);
  // One SITE row is the choice without asking.
  dialog.LoadSiteAreas(page->AreaList);
  ASSERT_EQ(dialog.AreaListBox->rowCount(), 1);
  EXPECT_EQ(dialog.SelectArea(), site);
  page->AreaList.CurrentArea = nullptr;
  page->AreaList.DeleteArea(site);
  page->AreaList.CurrentArea = static_cast<TDrawableArea*>(page->AreaList.Tail->Data);
  dialog.LoadAreas(page->AreaList);
  EXPECT_EQ(dialog.SelectArea(), first);
}

TEST_F(AreaListDialog, AreaListAsksTheDialogOnlyWhenItMustChoose) {
  InstallAreaListDialog();
  TDrawableAreaList& areas = page->AreaList;
  EXPECT_THROW(areas.SelectArea(), EAreaNotFound);
  EXPECT_THROW(areas.SelectSiteArea(), EAreaNotFound);
  TDrawableArea* only = drawArea({{0, 0}, {10, 0}, {10, 10}}, false);
  EXPECT_THROW(areas.SelectArea(), ENoClosedAreasFound);
  EXPECT_EQ(areas.SelectSiteArea(), only);
  areas.CurrentArea = nullptr;
  EXPECT_EQ(areas.SelectArea(), only);
  TDrawableArea* site = drawArea({{0, 0}, {10, 0}, {10, 10}}, true, {}, "SITE");
  areas.CurrentArea = nullptr;
  EXPECT_EQ(areas.SelectSiteArea(), site);
  SelectAreaDialog = nullptr;
}

}  // namespace
}  // namespace vorn
