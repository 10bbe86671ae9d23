// The Page menu: adding, inserting, deleting and switching pages, and the Window menu's items.

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>

#include <gtest/gtest.h>

#include "app/model/program_state.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/main_form.h"
#include "app/ui/tests/ui_fixture.h"
#include "platform/gdi/tests/image_match.h"

namespace vorn {
namespace {

// Runs the Page menu's commands on a real sketch window and checks that the menu captions, the
// page indicator, the window caption, the current page and the painted panel agree. Pages are
// reached as a user reaches them, by triggering the menu's items. The image test depends on two
// ways of painting: repainted() draws everything for a reference, while shown() paints just what a
// command has marked as invalid.
class PageMenu : public SketchWindowFixture {
 protected:
  void SetUp() override {
    SketchWindowFixture::SetUp();
    answer(IDYES);
  }
  QStringList captions() const {
    QStringList texts;
    for (const QAction* item : form->Menus().Pages3()->actions()) texts << item->text();
    return texts;
  }
  std::size_t currentIndex() {
    // If the current page were not in the list, the result would be the page count, which matches
    // no expected index.
    const std::vector<TSketchPage*> pages = sketch().Pages();
    return static_cast<std::size_t>(std::find(pages.begin(), pages.end(), sketch().CurrentPage) -
                                    pages.begin());
  }
  QString indicator() const { return FrameChild<QLineEdit>(*frame, "PageEdit")->text(); }
  // A closed outline of the current page through the corners.
  void drawOutline(std::initializer_list<pnt_2d> corners) {
    TSketchPage& page = *sketch().CurrentPage;
    page.AreaList.AddArea("Area", "GLA1", 1, "", nullptr, 1.0);
    for (const pnt_2d& corner : corners) page.AreaList.CurrentArea->AddVertex(corner);
    page.AreaList.CurrentArea->CloseArea(page);
  }
  // The panel as the screen gets it next: what needs painting painted.
  const QImage& shown() {
    // A page switch that forgot to invalidate the panel would leave the old pixels here and fail
    // the comparison.
    form->Panel()->platformWindow().paintInvalidPart();
    return form->Panel()->platformWindow().surface()->pixels();
  }
  // The current page drawn whole, afresh.
  QImage repainted() {
    form->Panel()->FormPaint();
    // The deep copy keeps later painting on the same surface from changing the reference.
    return form->Panel()->platformWindow().surface()->pixels().copy();
  }
};

TEST_F(PageMenu, FollowsAddInsertAndDeleteAndSwitchesPages) {
  EXPECT_EQ(captions(), QStringList{"Page 1"});
  form->Add1Click();
  EXPECT_EQ(captions(), (QStringList{"Page 1", "Page 2"}));
  EXPECT_EQ(indicator(), "2:2");
  // Inserting at page 2 of 2 puts the new page in that place and makes it current, hence 2:3 and
  // not 3:3.
  form->Insert1Click();
  EXPECT_EQ(captions(), (QStringList{"Page 1", "Page 2", "Page 3"}));
  EXPECT_EQ(indicator(), "2:3");

  form->Menus().Pages3()->actions()[0]->trigger();
  EXPECT_EQ(currentIndex(), 0u);
  EXPECT_EQ(CurrentDataArea(), sketch().CurrentPage->DataArea);
  EXPECT_EQ(indicator(), "1:3");
  EXPECT_TRUE(caption().contains("(1 of 3)"));

  // With page 1 of 3 deleted, the captions are numbered from 1 again and the second of the
  // remaining two is current.
  form->Delete1Click();
  EXPECT_EQ(captions(), (QStringList{"Page 1", "Page 2"}));
  EXPECT_EQ(indicator(), "2:2");
}

TEST_F(PageMenu, ThePanelShowsThePageChosenAtPageWidth) {
  drawOutline({{-20, -15}, {20, -15}, {20, 15}, {-20, 15}});
  form->Add1Click();
  drawOutline({{-5, -30}, {5, -30}, {0, 30}});
  form->Menus().Pages3()->actions()[0]->trigger();
  const QImage first = repainted();
  form->Panel()->mnuZoomExtentsClick();  // the page width view must come back with the page
  form->Menus().Pages3()->actions()[1]->trigger();
  const QImage second = repainted();
  // If both references looked alike, the loop below could not tell a missed switch from a good
  // one.
  ASSERT_NE(first, second);

  // Page 2 is current at this point, so 0, 1, 0 makes every step a real switch, and page 1 is also
  // seen after its zoomed view was left.
  for (int page : {0, 1, 0}) {
    SCOPED_TRACE(page);
    form->Menus().Pages3()->actions()[page]->trigger();
    EXPECT_TRUE(caption().contains(page == 0 ? "(1 of 2)" : "(2 of 2)"));
    EXPECT_TRUE(
        imagesMatch(page == 0 ? first : second, shown(), "page" + std::to_string(page + 1)));
  }
}

TEST_F(PageMenu, NoPageIsAddedOrInsertedBeyondWhatAFileHolds) {
  // Append fills the sketch directly; the menu commands are first tried at the limit. The current
  // page is noted after that, so it must survive both refusals.
  while (sketch().Count < 255)
    sketch().Append(new TSketchPage(&sketch(), form->Panel()->hwnd(), nullptr));
  TSketchPage* current = sketch().CurrentPage;
  form->Add1Click();
  form->Insert1Click();
  EXPECT_EQ(sketch().Count, 255);
  EXPECT_EQ(sketch().CurrentPage, current);
  EXPECT_EQ(questions, std::vector<std::string>(2, "A sketch has at most 255 pages."));
}

TEST_F(PageMenu, ThePageIsReadFromTheItemsCaption) {
  form->Add1Click();
  form->Add1Click();
  TSketchPanel* panel = form->Panel();
  // Page 3 is current at first. The ampersand of a menu mnemonic must be skipped in reading the
  // number. The two captions without a matching page come after "Page 1" and expect index 0, the
  // page already current.
  const struct {
    const char* caption;
    std::size_t page;
  } cases[] = {{"Page 2", 1}, {"Page &3", 2}, {"Page 1", 0}, {"Page 9", 0}, {"Page x", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    // This action belongs to no menu, so its caption is all that can identify the page.
    QAction item(QString::fromLatin1(c.caption));
    panel->PageMenuItemClick(&item);
    EXPECT_EQ(currentIndex(), c.page);
    EXPECT_EQ(indicator(), QString::number(c.page + 1) + ":3");
  }
}

TEST_F(PageMenu, TheWindowItemNamesTheSketchAndBringsItsWindowForward) {
  QAction* item = form->Panel()->WindowMenuItem;
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text().toStdString(), form->FileName())
      << "a new window is opened under its untitled name";
  // The new window takes the activation, so the item has something to bring back.
  TSketchForm* second = frame->FormNewClick();
  ASSERT_EQ(GetActiveSketchForm(), second);
  item->trigger();
  // Window activation may arrive as queued events, which are delivered here before the check.
  QApplication::processEvents();
  EXPECT_EQ(GetActiveSketchForm(), form);
}

}  // namespace
}  // namespace vorn
