// The area summary: cut texts, code, name and size, acres, areas left out, and empty pages;
// the frame's summary kept as a fill of its own would list it through a page's changes.

#include <QAction>
#include <QComboBox>
#include <QMenu>

#include <functional>

#include <gtest/gtest.h>

#include "app/model/area_code_table.h"
#include "app/model/environment.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/page_text_helpers.h"
#include "app/sketch/command_buffer.h"
#include "app/sketch/command_set.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/area_summary.h"
#include "app/ui/main_form.h"
#include "app/ui/tests/ui_fixture.h"
#include "database/kventity.h"
#include "database/kventtypes.h"

namespace vorn {
namespace {

// Checks what FillAreaComboBox writes into the area box, first against literal texts, then against
// the box the frame keeps. AreaSummaryTest plants areas on the current page with size, status and
// closed flag set by hand, and items() refills one box from them. SummaryFollowsThePageTest draws
// real outlines corner by corner instead, runs a table of page changes in order and after each one
// compares the frame's box with one filled afresh. The steps of that table share area pointers and
// build on what the earlier steps left.
class AreaSummaryTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    start();
    // The page is reached through the active form, so start() has to run first.
    page = GetActiveSketchForm()->Panel()->Instance.Block->SketchFile->CurrentPage;
  }
  // A finished area of the size, closed outline or not.
  TDrawableArea* area(const std::string& code, const std::string& name, double size,
                      bool closed = true) {
    page->AreaList.AddArea(name, code, 1, "", nullptr, 1);
    // AddArea leaves the new area as CurrentArea, which is the way to get hold of it here.
    TDrawableArea* made = page->AreaList.CurrentArea;
    made->CreateOutline();
    // Flag 1 on the polyline marks the outline closed; with 0 the list shows "Open" in place of
    // the size.
    static_cast<polyline_ent*>(made->Outline->geometry)->flags = closed ? 1 : 0;
    // The outline has no corners, so the size is planted, not computed, and a test can name the
    // exact figure it wants listed.
    made->SqFt = size;
    made->CalcStatus = 1;
    page->AreaList.CurrentArea = nullptr;
    return made;
  }
  QStringList items() {
    box.clear();
    FillAreaComboBox(&box, &page->AreaList);
    QStringList texts;
    for (int index = 0; index < box.count(); ++index) texts << box.itemText(index);
    return texts;
  }
  TSketchPage* page = nullptr;
  QComboBox box;
};

TEST(ShortenTextTest, LongTextsAreCutWithAMarkAndKeepTheirStar) {
  EXPECT_EQ(ShortenText(15, "First Floor"), "First Floor");
  // The mark counts towards the length: 14 characters and ">" make 15.
  EXPECT_EQ(ShortenText(15, "Second Floor Area X"), "Second Floor A>");
  // The first 14 characters end in two spaces, which go before the mark is added, so the result is
  // shorter than 15.
  EXPECT_EQ(ShortenText(15, "Second Floor   Area"), "Second Floor>");
  // The star is kept on top of the length: "GARAG>" fills the 6 and "*" makes a seventh character.
  EXPECT_EQ(ShortenText(6, "GARAGE2*"), "GARAG>*");
}

TEST_F(AreaSummaryTest, ItemsShowCodeNameAndSize) {
  area("GLA1", "First Floor", 1500);
  area("GLA1", "Upper Floor Addition", 700);
  area("GAR", "Garage", 200)->PosNeg = 0;
  const QStringList texts = items();
  ASSERT_EQ(texts.size(), 3);
  // The code is padded to 7 characters and the name to 16, so sizes start at column 23, counted
  // from 0. A cut name takes 15 of its 16 and still leaves one space.
  EXPECT_EQ(texts[0], "GLA1   First Floor     1500");
  EXPECT_EQ(texts[1], "GLA1   Upper Floor Ad> 700");
  EXPECT_EQ(texts[2], "GAR    Garage          -200");
  EXPECT_TRUE(box.isEnabled());
}

TEST_F(AreaSummaryTest, LandAboveTheThresholdShowsAcresInTheSketchsUnit) {
  area("LAND", "Lot", 87120);
  // 87120 square feet / 43560 = 2.0 acres.
  EXPECT_EQ(items().value(0), "LAND   Lot             2.0ac");
  page->Owner->Measurement = kUnitMetres;
  page->AreaList.Areas().front()->SqFt = 10000;
  // Read as square metres, 10000 is about 2.47 acres, shown as 2.5.
  EXPECT_EQ(items().value(0), "LAND   Lot             2.5ac");
  page->AreaList.Areas().front()->SqFt = 3000;
  // 3000 square metres is about 0.74 acre, which stays below the threshold and is listed as a
  // plain size.
  EXPECT_EQ(items().value(0), "LAND   Lot             3000");
}

TEST_F(AreaSummaryTest, NonCalculatedAreasNeverShowAndAnAreaBeingDrawnIsOpen) {
  // Guards the index 8 used on the next line; that category's name serves as the area's code.
  ASSERT_GT(Program().DDAList->Categories.size(), 8u);
  area(Program().DDAList->Categories[8]->Name(), "Deck", 100);
  area("GLA1", "First Floor", 1500, false);
  const QStringList texts = items();
  ASSERT_EQ(texts.size(), 1);
  // The planted size of 1500 is not shown while the outline is open. The word starts one column
  // before a size would.
  EXPECT_EQ(texts[0], "GLA1   First Floor    Open  ");
  EXPECT_EQ(box.currentIndex(), 0);
}

TEST_F(AreaSummaryTest, EmptyPageShowsNotApplicableOrFreeFormMode) {
  EXPECT_EQ(items(), QStringList{"N/A"});
  EXPECT_FALSE(box.isEnabled());
  // The mode belongs to the program's environment object, not to the page, so the test sets it
  // back to 0 at its end.
  Program().EnvironmentObject->FreeFormMode = 1;
  EXPECT_EQ(items(), QStringList{"Free Form Mode"});
  EXPECT_TRUE(box.isEnabled());
  Program().EnvironmentObject->FreeFormMode = 0;
}

// The frame's summary as the sketch window's changes leave it, and a box of its own filled
// from the page at once: their lines, the line shown and whether they open.
class SummaryFollowsThePageTest : public SketchWindowFixture {
 protected:
  // Copy and cut fill a buffer reached through a static call, so it is emptied here, ahead of the
  // window's own teardown.
  void TearDown() override {
    TCommandBuffer::ClearBuffer();
    SketchWindowFixture::TearDown();
  }
  // Looks the action up by object name through the main menus and triggers the first match. The
  // failure after the loop is reached only when no menu holds the name.
  void trigger(const char* name) {
    for (const QMenu* menu : form->Menus().MainMenu1())
      if (auto* found = menu->findChild<QAction*>(QString::fromLatin1(name))) {
        found->trigger();
        return;
      }
    FAIL() << "no item " << name;
  }
  // An area of the code begun with its first two corners at x, left open.
  TDrawableArea* begin(const std::string& code, const std::string& name, double x) {
    CurrentPageScope::MakeCurrent(&page());
    page().AreaList.AddArea(name, code, 1, "", nullptr, 1.0);
    TDrawableArea* area = page().AreaList.CurrentArea;
    area->AddVertex({x, 0});
    area->AddVertex({x + 10, 0});
    return area;
  }
  // Completes what begin() started and needs the same x: with x = 60 the corners run (60,0),
  // (70,0), (70,8), (60,8), a 10 by 8 rectangle.
  void close(TDrawableArea& area, double x) {
    area.AddVertex({x + 10, 8});
    area.AddVertex({x, 8});
    area.CloseArea(page());
    page().AreaList.SetCurrentArea(nullptr);
  }
  TDrawableArea* draw(const std::string& code, const std::string& name, double x) {
    TDrawableArea* area = begin(code, name, x);
    close(*area, x);
    return area;
  }
  static QStringList linesOf(const QComboBox& box) {
    QStringList lines;
    for (int index = 0; index < box.count(); ++index) lines << box.itemText(index);
    return lines;
  }
  // The fresh box is filled from the page at this moment, so a difference means the frame's box
  // missed a change.
  void expectAsFilled() {
    const QComboBox& shown = *frame->AreaSummary().AreaComboBox();
    QComboBox filled;
    FillAreaComboBox(&filled, &page().AreaList);
    EXPECT_EQ(linesOf(shown), linesOf(filled));
    EXPECT_EQ(shown.currentIndex(), filled.currentIndex());
    EXPECT_EQ(shown.isEnabled(), filled.isEnabled());
  }
};

TEST_F(SummaryFollowsThePageTest, ListsWhatAFillOfItsOwnListsAfterEveryChange) {
  // Declared outside the table because its lambdas capture them by reference: the early steps set
  // them and later steps use them. None is used again once its area has been deleted or cut.
  TDrawableArea* kitchen = nullptr;
  TDrawableArea* garage = nullptr;
  TDrawableArea* porch = nullptr;
  const struct {
    const char* change;
    std::function<void()> make;
  } changes[] = {
      {"areas drawn in two codes",
       [&] {
         kitchen = draw("GLA1", "Kitchen", 0);
         garage = draw("GAR", "Garage", 20);
         draw("GLA1", "Den", 40);
       }},
      {"an area begun among those of the first code", [&] { porch = begin("GLA1", "Porch", 60); }},
      {"that area closed", [&] { close(*porch, 60); }},
      {"an area renamed", [&] { page().AreaList.RenameArea(*kitchen, "Family Room", "GLA1", 1); }},
      {"an area given another code",
       [&] { page().AreaList.RenameArea(*porch, "Porch", "GAR", 1); }},
      {"an area of the middle deleted", [&] { page().AreaList.DeleteArea(garage); }},
      {"every area copied and cut",
       [&] {
         // Copy and cut both act on this selection, so the page is empty after this step.
         commands().Selection().SelectAllAreas(page());
         trigger("Copy3");
         trigger("Cut1");
       }},
      {"the areas pasted back",
       [&] {
         trigger("Paste1");
         // The pasted areas are put down by a click, so the step is complete only after it.
         click({100, 100});
       }},
      {"another area drawn after them", [&] { draw("GLA1", "Attic", 200); }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.change);
    change.make();
    expectAsFilled();
  }
  // Kitchen, Garage, Den and Porch make 4; deleting Garage leaves 3, the cut 0, the paste 3 again,
  // and Attic makes 4.
  EXPECT_EQ(page().AreaList.Count, 4) << "the paste brought the three areas back";
}

}  // namespace
}  // namespace vorn
