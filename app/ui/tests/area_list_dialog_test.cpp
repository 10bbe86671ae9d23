// The "Select Area" dialog: its rows and selection, and when the program's area list asks it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>
#include <QTimer>

#include <string>

#include "app/model/exceptions.h"
#include "app/model/sketch_page.h"
#include "app/model/tests/page_fixture.h"
#include "app/program/tests/program_fixture.h"
#include "app/sketch/frame_services.h"
#include "app/ui/area_list_dialog.h"
#include "app/ui/tests/ui_fixture.h"

namespace vorn {
namespace {

using AreaListDialog = OnProgramState<PageTest>;

// The area drawn last is the current one, so three areas give two rows. The list is loaded again
// after each change, as the rows are those of the last load.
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
  EXPECT_EQ(dialog.AreaListBox->item(0, 1)->text(), "SITE");
  // Nothing here would answer an open dialog, so the call has to return at once.
  EXPECT_EQ(dialog.SelectArea(), site);
  // One row is the choice without asking.
  page->AreaList.CurrentArea = nullptr;
  page->AreaList.DeleteArea(site);
  // GAR is the tail once SITE is deleted. Making it current takes it out of the rows and leaves
  // the first area alone.
  page->AreaList.CurrentArea = static_cast<TDrawableArea*>(page->AreaList.Tail->Data);
  dialog.LoadAreas(page->AreaList);
  EXPECT_EQ(dialog.SelectArea(), first);
}

// The frame has the area list ask the dialog once there is a choice to make.
class AreaListOfTheProgram : public SketchWindowFixture {};

// Goes from an empty list, through one area that is current and then is not, to two that need the
// dialog.
TEST_F(AreaListOfTheProgram, AsksTheDialogOnlyWhenItMustChoose) {
  TDrawableAreaList& areas = sketch().CurrentPage->AreaList;
  CurrentPageScope::MakeCurrent(sketch().CurrentPage);
  EXPECT_THROW(areas.SelectArea(ChooseAreaInFrame), EAreaNotFound);
  // Both are the program's own exceptions, without a message.
  const auto programException = [&] {
    // Calls SelectArea again and turns the outcome into text. An empty message gives exactly
    // "Exception:", while no exception or a foreign one gives "another".
    try {
      areas.SelectArea(ChooseAreaInFrame);
    } catch (const Exception& error) {
      return std::string("Exception:") + error.what();
    } catch (...) {
    }
    return std::string("another");
  };
  EXPECT_EQ(programException(), "Exception:");
  for (const char* name : {"One", "Two"}) {
    areas.AddArea(name, "GLA1", 1, "", nullptr, 1.0);
    for (const pnt_2d& point : {pnt_2d{0, 0}, pnt_2d{10, 0}}) areas.CurrentArea->AddVertex(point);
    if (areas.Count == 1) {
      // The only area is the current one, which is no candidate. Once it is no longer current, the
      // same area is returned without a dialog.
      EXPECT_THROW(areas.SelectArea(ChooseAreaInFrame), ENoClosedAreasFound);
      EXPECT_EQ(programException(), "Exception:");
      areas.CurrentArea = nullptr;
      EXPECT_EQ(areas.SelectArea(ChooseAreaInFrame), areas.Areas().front());
    }
  }
  // Adding made the second area current; clearing that puts both in the rows.
  areas.CurrentArea = nullptr;
  // Queued before the call, because SelectArea blocks in the dialog's own event loop, and that
  // loop runs this.
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<TAreaListDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->AreaListBox->rowCount(), 2);
    // The last row is selected on opening, so picking the first shows that the user's row is what
    // counts.
    dialog->AreaListBox->selectRow(0);
    dialog->accept();
  });
  EXPECT_EQ(areas.SelectArea(ChooseAreaInFrame), areas.Areas().front());

  // The site choice lists the SITE areas alone.
  for (const char* name : {"Lot", "Easement"}) {
    areas.AddArea(name, "SITE", 1, "", nullptr, 1.0);
    for (const pnt_2d& point : {pnt_2d{0, 0}, pnt_2d{10, 0}}) areas.CurrentArea->AddVertex(point);
  }
  areas.CurrentArea = nullptr;
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<TAreaListDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->AreaListBox->rowCount(), 2);
    EXPECT_EQ(dialog->AreaListBox->item(0, 2)->text(), "Lot");
    // Row 1 is Easement, the fourth area of the list, so the row must be matched to its area and
    // not used as a position among all areas.
    dialog->AreaListBox->selectRow(1);
    dialog->accept();
  });
  // Goes through the frame's dialogs, so the program's own site dialog is the one asked.
  const AreaChooser siteChooser = [](const TDrawableAreaList& list) {
    return Frame::Dialogs().SelectSiteAreaDialog(list);
  };
  EXPECT_EQ(areas.SelectSiteArea(siteChooser), areas.Areas().back());
}

}  // namespace
}  // namespace vorn
