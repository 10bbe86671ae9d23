// Edit, Undo and Redo with the facility on, after areas drawn with the outline command:
// each step shows, lists and saves what the page holds.

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "app/ui/scale_dialog.h"
#include "app/ui/tests/undo_fixture.h"
#include "platform/gdi/tests/image_match.h"

namespace vorn {
namespace {

// A redone area comes back as it was drawn: its outline, its side labels and its code.
TEST_F(UndoScenario, AnAreaUndoneAndRedoneWithAndWithoutLabels) {
  for (bool labels : {true, false}) {
    SCOPED_TRACE(labels ? "labelled" : "without labels");
    const std::string kind = labels ? "labelled" : "plain";
    startWithLabels(labels);
    drawArea("GLA1", {{20, 10}, {50, 10}, {50, 50}, {20, 50}});
    const QImage drawnPicture = expectPage({"GLA1"}, kind + "_drawn");
    EXPECT_EQ(page().TextList.Count, labels ? 4 : 0);
    undo();
    expectPage({}, kind + "_undone");
    EXPECT_EQ(page().TextList.Count, 0);
    redo();
    EXPECT_TRUE(imagesMatch(expectPage({"GLA1"}, kind + "_redone"), drawnPicture,
                            kind + "_redone_as_drawn"));
    EXPECT_EQ(page().TextList.Count, labels ? 4 : 0);
    EXPECT_DOUBLE_EQ(page().AreaList.Areas().front()->SqFt, 1200);
    program.reset();
    drawn = 0;
  }
}

// Each outline that comes back takes its own area, labels and code, whatever the
// order of the steps.
TEST_F(UndoScenario, SeveralAreasStepBackAndForthInTurn) {
  startWithLabels(true);
  drawArea("GLA1", {{20, 10}, {50, 10}, {50, 50}, {20, 50}});
  const QImage one = expectPage({"GLA1"}, "one");
  drawArea("GAR", {{60, 10}, {80, 10}, {80, 34}, {60, 34}});
  const QImage two = expectPage({"GLA1", "GAR"}, "two");
  drawArea("P/P", {{20, 60}, {30, 60}, {30, 70}, {20, 70}});
  const QImage three = expectPage({"GLA1", "GAR", "P/P"}, "three");
  undo();
  EXPECT_TRUE(imagesMatch(expectPage({"GLA1", "GAR"}, "two_undone"), two, "two_undone"));
  undo();
  EXPECT_TRUE(imagesMatch(expectPage({"GLA1"}, "one_undone"), one, "one_undone"));
  redo();
  EXPECT_TRUE(imagesMatch(expectPage({"GLA1", "GAR"}, "two_again"), two, "two_again"));
  undo();
  undo();
  expectPage({}, "none");
  redo();
  redo();
  redo();
  EXPECT_TRUE(imagesMatch(expectPage({"GLA1", "GAR", "P/P"}, "three_again"), three, "three_again"));
  EXPECT_EQ(page().TextList.Count, 12);
}

// A 20 x 15 area is drawn, then another beside it; an edit of the first (or none), then
// Undo and Redo in turn bring back the page before and after the edit, as the panel,
// the summary and the saved file show it.
TEST_F(UndoChains, EachStepBringsBackThePageBeforeOrAfterTheEdit) {
  struct Case {
    const char* edit;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"a second area drawn",
       [this] {
         drawArea("GAR", {{60, 10}, {80, 10}, {80, 30}, {60, 30}});
       }},
      {"a side deleted",
       [this] {
         TDrawableArea* house = page().AreaList.Areas().front();
         Program().VornwinRegistry->SetBoolean(setting::always_show::DeleteItemsDialog, false);
         selection().ToggleSide(corner(house, 1), corner(house, 2), house->Outline);
         QTest::keyClick(panel, Qt::Key_Delete);
         ASSERT_DOUBLE_EQ(house->SqFt, 150);
       }},
      {"the area moved",
       [this] {
         ASSERT_NE(item("MoveArea1"), nullptr);
         item("MoveArea1")->trigger();
         pick({50, 40});
         ASSERT_EQ(panel->CommandSet().ActiveCommand(), nullptr);
       }},
      {"the selected areas moved",
       [this] {
         selection().SelectAllAreas(page());
         item("MoveArea1")->trigger();
         pick({50, 40});
         ASSERT_EQ(panel->CommandSet().ActiveCommand(), nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    startWithLabels(true);
    drawArea("GLA1", {{20, 10}, {40, 10}, {40, 25}, {20, 25}});
    // Move Area asks which area to move when there are more and none is selected.
    const bool second = std::string(c.edit) != "the area moved";
    if (second) drawArea("P/P", {{20, 60}, {30, 60}, {30, 70}, {20, 70}});
    const std::vector<Shown> before = expectAgreed("before");
    c.run();
    const std::vector<Shown> after = expectAgreed("after");
    ASSERT_NE(after, before);
    for (const char* step : {"undo", "redo", "undo", "redo"}) {
      const bool back = std::string(step) == "undo";
      back ? undo() : redo();
      EXPECT_EQ(expectAgreed(step), back ? before : after) << step;
    }
    program.reset();
    drawn = 0;
    saves.clear();
    opens.clear();
  }
}

// The farthest any side label of the page stands from the middle of its side.
double farthestSideLabel(TSketchPage& page) {
  const CurrentPageScope scope(&page);
  double farthest = 0;
  for (TDrawableArea* area : page.AreaList.Areas()) {
    const list_hdr* vertices = PolylineVertices(area->Outline);
    for (list_item* item : ListItems(vertices)) {
      const auto* vertex = static_cast<const entity*>(item->data);
      const TStListNode* label = page.TextList.VertexLabel(vertex);
      if (!label) continue;
      const list_item* next = item == vertices->tail ? vertices->head : item->next;
      const pnt_2d from = VertexPoint(vertex);
      const pnt_2d to = VertexPoint(static_cast<const entity*>(next->data));
      const pnt_2d at = static_cast<TWindowsText*>(label->Data)->TextPosition;
      farthest =
          std::max(farthest, std::hypot(at.x - (from.x + to.x) / 2, at.y - (from.y + to.y) / 2));
    }
  }
  return farthest;
}

class WholeSketchChanges : public UndoChains {
 protected:
  // The page agrees with its summary and with the file saved now, and no side label
  // stands farther from its side than the labels of the page as drawn (beside).
  std::vector<Shown> expectWhole(const std::string& step, double beside) {
    SCOPED_TRACE(step);
    const std::vector<Shown> now = shownOn(page());
    EXPECT_LE(farthestSideLabel(page()), beside);
    QComboBox summary;
    FillAreaComboBox(&summary, &page().AreaList);
    EXPECT_EQ(itemsOf(*frame->AreaSummary().AreaComboBox()), itemsOf(summary));
    const auto [opened, farthest] =
        savedAndReopened(std::to_string(++saved) + "_" + step, [](TSketchPage& reopened) {
          return std::pair{shownOn(reopened), farthestSideLabel(reopened)};
        });
    EXPECT_TRUE(near(opened, now)) << ::testing::PrintToString(opened);
    EXPECT_LE(farthest, beside);
    return now;
  }
  // The file keeps a turned corner to its writer's precision.
  static bool near(const std::vector<Shown>& a, const std::vector<Shown>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t at = 0; at < a.size(); ++at) {
      if (a[at].code != b[at].code || a[at].labels != b[at].labels ||
          std::fabs(a[at].size - b[at].size) > 1e-3 || a[at].corners.size() != b[at].corners.size())
        return false;
      for (std::size_t corner = 0; corner < a[at].corners.size(); ++corner)
        if (std::hypot(a[at].corners[corner].x - b[at].corners[corner].x,
                       a[at].corners[corner].y - b[at].corners[corner].y) > 1e-3)
          return false;
    }
    return true;
  }
};

// Three areas are drawn and the last taken back; then the whole sketch is mirrored,
// moved, turned, centred or converted to metres. The history ends there: Undo and Redo
// are disabled, the status line says why, Ctrl+Z and Ctrl+Y never bring back an outline
// as it stood before that change, and the history goes on with what is drawn after it.
TEST_F(WholeSketchChanges, UndoAndRedoNeverBringBackTheSketchBeforeTheChange) {
  struct Case {
    const char* change;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"View, Flip, Left / Right", [this] { item("Horizontally1")->trigger(); }},
      {"View, Flip, Top / Bottom", [this] { item("Vertically1")->trigger(); }},
      {"Tools, Move Sketch",
       [this] {
         item("MoveSketch1")->trigger();
         pick({70, 40});
       }},
      {"Tools, Rotate Sketch",
       [this] {
         panel->Input.CurrentCursor.World = panel->Input.CurrentCursor.WorldRaw = {60, 10};
         item("RotateSketch1")->trigger();
         pick({20, 50});
       }},
      {"Tools, Center Sketch", [this] { item("Center2")->trigger(); }},
      {"Scale, metric with the drawing converted",
       [] {
         TScaleDialog dialog;
         dialog.findChild<QRadioButton*>("rbMetric")->click();
         dialog.findChild<QCheckBox*>("cbPerformChange")->setChecked(true);
         dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    startWithLabels(true);
    drawArea("GLA1", {{20, 10}, {40, 10}, {40, 25}, {20, 25}});
    drawArea("GAR", {{60, 10}, {80, 10}, {80, 34}, {60, 34}});
    drawArea("P/P", {{20, 60}, {30, 60}, {30, 70}, {20, 70}});
    undo();
    const double beside = farthestSideLabel(page()) + 0.5;
    const std::vector<Shown> before = expectWhole("before", beside);
    c.run();
    ASSERT_EQ(panel->CommandSet().ActiveCommand(), nullptr);
    const std::vector<Shown> changed = expectWhole("changed", beside);
    ASSERT_NE(changed, before);
    panel->UpdateUndoItems();
    EXPECT_FALSE(item("Undo1")->isEnabled());
    EXPECT_FALSE(item("Redo1")->isEnabled());
    EXPECT_EQ(Frame::Status().Prompt(),
              "Undo history cleared: a change to the whole sketch cannot be undone.");
    QApplication::setActiveWindow(frame);
    panel->setFocus();
    for (const char* step : {"redo", "undo", "undo", "redo", "redo"}) {
      QTest::keyClick(panel, std::string(step) == "undo" ? Qt::Key_Z : Qt::Key_Y,
                      Qt::ControlModifier);
      EXPECT_EQ(expectWhole(step, beside), changed) << step;
    }
    drawArea("P/P", {{20, 80}, {30, 80}, {30, 90}, {20, 90}});
    const std::vector<Shown> drawnAfter = expectWhole("drawn after", beside);
    undo();
    EXPECT_EQ(expectWhole("drawn after, undone", beside), changed);
    redo();
    EXPECT_EQ(expectWhole("drawn after, redone", beside), drawnAfter);
    program.reset();
    drawn = 0;
    saves.clear();
    opens.clear();
  }
}

}  // namespace
}  // namespace vorn
