// The sketch window: captions, untitled numbers, closing with and without saving, and adding,
// inserting and deleting pages.

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/model/dde_status.h"
#include "app/model/drawable_text.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/sketch_window.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/main_form.h"
#include "app/sketch/recent_documents.h"
#include "app/ui/tests/ui_fixture.h"

namespace vorn {
namespace {

using SketchWindowTest = SketchWindowFixture;

// Appending a page leaves CurrentPage on the first one, which is why the caption counts "1 of 2".
// In feet the scale is PrintScale divided by 12: 120 gives 1:10.
TEST_F(SketchWindowTest, CaptionNamesPageCountScaleAndUnit) {
  auto* second = new TSketchPage(&sketch(), nullptr, nullptr);
  sketch().Append(second);
  sketch().CurrentPage->PrintScale = 120;
  form->SetFileNameAndCaption("/data/SKETCH.VN2");
  EXPECT_EQ(caption(), "/data/SKETCH.VN2 (1 of 2)  Scale 1:10");

  // Each setting is followed by an explicit UpdateCaption, so the text compared is built with the
  // new value and not left from the call before it.
  Program().VornwinRegistry->SetBoolean(setting::cad::EngineeringOnTitlebar, true);
  form->UpdateCaption("/data/SKETCH.VN2");
  EXPECT_EQ(caption(), "/data/SKETCH.VN2 (1 of 2)  Scale 1:10 (Engineering)");
  // EngineeringOnTitlebar stays true from the step above, yet the metre caption says "(Metric)"
  // and not "(Engineering)": the sketch's unit decides which of the two settings counts. The scale
  // is 10 m / 0.0254 m = 393.7, rounded to 394.
  sketch().Measurement = kUnitMetres;
  Program().VornwinRegistry->SetBoolean(setting::cad::MetricOnTitlebar, true);
  form->UpdateCaption("/data/SKETCH.VN2");
  // A paper inch shows 10 metres there: 1:394 as the page prints it.
  EXPECT_EQ(caption(), "/data/SKETCH.VN2 (1 of 2)  Scale 1:394 (Metric)");
}

// The window showing the sketch draws a size label's new value, while another window is
// the active one.
TEST_F(SketchWindowTest, AClosedAreasNewSizeLabelRedrawsTheWindowOfItsSketch) {
  TSketchPage& page = *sketch().CurrentPage;
  // The new window becomes the active one, so the page drawn on below belongs to a window in the
  // background. A redraw sent to the active window would therefore reach the wrong panel.
  TSketchForm* active = frame->FormNewClick();
  ASSERT_EQ(ActiveSketchWindow(), active);
  CurrentPageScope onItsPage(&page);
  page.AreaList.AddArea("Garage", "GAR", 1, "", nullptr, 1.0);
  TDrawableArea& area = *page.AreaList.CurrentArea;
  for (const pnt_2d& point : {pnt_2d{0, 0}, pnt_2d{10, 0}, pnt_2d{10, 10}}) area.AddVertex(point);
  area.SizeLabel = page.TextList.Append(new TDrawableWindowsText);
  // Both counters are cleared after the set-up, so the 1 and the 0 expected below come from
  // CloseArea alone and not from adding the area, its vertices or its label.
  form->Block()->RepaintPending = active->Block()->RepaintPending = 0;

  area.CloseArea(page);
  EXPECT_EQ(form->Block()->RepaintPending, 1);
  EXPECT_EQ(active->Block()->RepaintPending, 0);
}

// The fixture's own window holds NONAME01, the first call takes NONAME02 and the second NONAME03.
TEST_F(SketchWindowTest, UntitledWindowsAreNumberedInTurn) {
  frame->FormNewClick();
  TSketchForm* third = frame->FormNewClick();
  EXPECT_EQ(third->FileName(), "NONAME03.VN2");
}

// A refused close() returns false, and the modified flag must still be set afterwards, or the next
// close would drop the changes without asking.
TEST_F(SketchWindowTest, CancelKeepsAModifiedWindowAndItsChanges) {
  form->SetModified(true);
  answer(IDCANCEL);
  EXPECT_FALSE(form->Window()->close());
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], "Save NONAME01.VN2?");
  EXPECT_TRUE(form->IsModified());
}

TEST_F(SketchWindowTest, NoClosesTheWindowUnwritten) {
  form->SetModified(true);
  answer(IDNO);
  EXPECT_TRUE(form->Window()->close());
  // An untitled name has no folder, so this looks in the working directory, where a save under
  // that name would land.
  EXPECT_FALSE(std::filesystem::exists("NONAME01.VN2"));
}

TEST_F(SketchWindowTest, YesSavesTheWindowAskedEvenWhenAnotherIsActive) {
  const std::filesystem::path file = root / "ASKED.VN2";
  form->SetFileNameAndCaption(file.string());
  form->SetModified(true);
  // The second window is active and modified as well. A save that went through the active form
  // would write the wrong sketch and clear the wrong flag; the file on disk and the flag still set
  // on the other form rule that out.
  TSketchForm* other = frame->FormNewClick();
  other->SetModified(true);
  ASSERT_EQ(GetActiveSketchForm(), other);
  answer(IDYES);
  EXPECT_TRUE(form->Window()->close());
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(other->IsModified());
}

// What reads the active sketch after its window closed (the DDE items, the macro commands,
// the unit of every dimension) finds none rather than the freed one.
TEST_F(SketchWindowTest, ClosingTheActiveWindowLeavesNoActiveSketchBehind) {
  // Metres are chosen because the fallback without a sketch is feet: a unit still read from the
  // closed sketch would show as metres at the end.
  sketch().Measurement = kUnitMetres;
  ASSERT_EQ(ActiveSketch(), &sketch());
  EXPECT_TRUE(form->Window()->close());
  // Qt carries out a deferred delete when its event is handled, and no event loop runs here.
  // Sending those events by hand frees the form before the active sketch is read.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ActiveSketch(), nullptr);
  EXPECT_EQ(ActiveSketchUnit(), kUnitFeet);
}

TEST_F(SketchWindowTest, YesOnAnUnwritableFileKeepsTheWindowOpen) {
  // The folders in this path do not exist, so the save fails after the Yes. The failure has to
  // stop the close and leave the changes marked as unsaved.
  form->SetFileNameAndCaption((root / "missing" / "folder" / "X.VN2").string());
  form->SetModified(true);
  answer(IDYES);
  EXPECT_FALSE(form->Window()->close());
  EXPECT_TRUE(form->IsModified());
}

TEST_F(SketchWindowTest, ALockedDdeWindowAnsweredNoStaysOpenAndRequestsClosing) {
  // Both bits matter here: the window is bound to a DDE client and bit 2, value 4, is set too. A
  // No, which closes an ordinary window, then leaves it open and posts REQUESTCLOSE, after two
  // questions for the one close().
  form->Panel()->Instance.Block->IntegrationFlags = kBoundToDdeClient | (1u << 2);
  form->SetModified(true);
  answer(IDNO);
  EXPECT_FALSE(form->Window()->close());
  EXPECT_EQ(DdeStatusText(), "REQUESTCLOSE");
  EXPECT_EQ(questions.size(), 2u);
}

TEST_F(SketchWindowTest, ClosingASavedSketchEntersItInTheRecentDocuments) {
  // The untitled window goes first: closing it must not even create the list file. That gives a
  // known empty start, so the entry found later can come only from the saved sketch.
  TSketchForm* untitled = frame->FormNewClick();
  EXPECT_TRUE(untitled->Window()->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(frame->Windows().SketchForms().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(RecentDocumentsFile()));
  const std::filesystem::path file = root / "SAVED.VN2";
  form->SetFileNameAndCaption(file.string());
  ASSERT_TRUE(frame->Windows().SaveSketchForm(*form));
  EXPECT_TRUE(form->Window()->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  std::stringstream list;
  list << std::ifstream(RecentDocumentsFile()).rdbuf();
  // The title is the bare file name, without the folder it was saved in.
  EXPECT_NE(list.str().find("<title>SAVED.VN2</title>"), std::string::npos);
}

TEST_F(SketchWindowTest, PagesAreAddedAtTheEndAndInsertedBeforeTheCurrentOne) {
  TSketchPage* first = sketch().CurrentPage;
  form->Add1Click();
  TSketchPage* added = sketch().CurrentPage;
  EXPECT_EQ(sketch().Pages(), (std::vector<TSketchPage*>{first, added}));
  EXPECT_EQ(CurrentDataArea(), added->DataArea);
  EXPECT_EQ(caption(), "NONAME01.VN2 (2 of 2)  Scale 1:10");
  // Adding has moved CurrentPage to the new last page. It is set back by hand so that the
  // insertion has a page in front of it to land before, giving inserted, first, added.
  sketch().CurrentPage = first;
  form->Insert1Click();
  TSketchPage* inserted = sketch().CurrentPage;
  EXPECT_EQ(sketch().Pages(), (std::vector<TSketchPage*>{inserted, first, added}));
  EXPECT_EQ(caption(), "NONAME01.VN2 (1 of 3)  Scale 1:10");
  // Adding and inserting blank pages does not mark the sketch as modified, so closing it now would
  // not ask to save.
  EXPECT_FALSE(form->IsModified());
}

TEST_F(SketchWindowTest, DeletingAPageAsksAndLeavesTheLastPageCurrent) {
  TSketchPage* first = sketch().CurrentPage;
  form->Add1Click();
  TSketchPage* second = sketch().CurrentPage;
  form->Add1Click();
  // The middle page of three is made current, so the question must name page 2 and a deletion must
  // leave pages on both sides of the gap.
  sketch().CurrentPage = second;
  answer(IDNO);
  form->Delete1Click();
  EXPECT_EQ(questions, std::vector<std::string>{"Do you wish to delete page 2?"});
  EXPECT_EQ(sketch().Pages().size(), 3u);
  EXPECT_EQ(form->Panel()->Instance.Block->ChangeCount, 1);
  answer(IDYES);
  form->Delete1Click();
  // The list is read again after the deletion. It holds the first and the former third page, and
  // the last of them is current; CurrentDataArea has to move along with it.
  const std::vector<TSketchPage*> pages = sketch().Pages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages.front(), first);
  EXPECT_EQ(sketch().CurrentPage, pages.back());
  EXPECT_EQ(CurrentDataArea(), pages.back()->DataArea);
  EXPECT_EQ(form->Panel()->Instance.Block->ChangeCount, 2);
}

// A sketch is never left without a page: removing the last one puts an empty page in its place,
// and both CurrentPage and CurrentDataArea must point at the new one.
TEST_F(SketchWindowTest, DeletingTheOnlyPageLeavesANewEmptyOne) {
  answer(IDYES);
  form->Delete1Click();
  ASSERT_EQ(sketch().Pages().size(), 1u);
  EXPECT_NE(sketch().CurrentPage, nullptr);
  EXPECT_TRUE(sketch().CurrentPage->IsEmpty());
  EXPECT_EQ(CurrentDataArea(), sketch().CurrentPage->DataArea);
  EXPECT_EQ(caption(), "NONAME01.VN2 (1 of 1)  Scale 1:10");
}

}  // namespace
}  // namespace vorn
