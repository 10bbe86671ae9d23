// Edit, Undo and Redo with the facility on, after areas drawn with the outline command:
// each step shows, lists and saves what the page holds.

#include <QAction>
#include <QComboBox>
#include <QMenu>

#include <gtest/gtest.h>

#include "app/model/area_code_table.h"
#include "app/model/program_state.h"
#include "app/sketch/command_set.h"
#include "app/sketch/polyline_command.h"
#include "app/ui/area_summary.h"
#include "app/ui/tests/file_fixture.h"
#include "platform/ui/tests/image_match.h"

namespace vorn {
namespace {

class UndoScenario : public FileCommandTest {
 protected:
  // The window opens with undo on and side labels placed automatically or not at all.
  void startWithLabels(bool labels) {
    {
      TVornwinRegistry settings;
      settings.SetBoolean("CAD", "Undo Enabled", true);
      settings.SetInteger("CAD", "Dimension Placement", labels ? 0 : 2);
    }
    start();
    form = active();
    panel = form->Panel;
  }
  TSketchPage& page() { return *sketchOf(form).CurrentPage; }
  // The corners picked in turn, then the first again to close the outline.
  void drawArea(const std::string& code, std::initializer_list<pnt_2d> corners) {
    page().AreaList.AddArea("Area", code, 1, "", nullptr, 1.0);
    TCommandSet& commands = panel->CommandSet();
    ASSERT_NE(commands.GetPolyline(), nullptr);
    commands.PolylineCommand->StartPolyline();
    std::vector<pnt_2d> picks(corners);
    picks.push_back(*corners.begin());
    for (const pnt_2d& at : picks)
      for (UINT code : {UINT{WM_MOUSEMOVE}, UINT{WM_LBUTTONDOWN}}) {
        SketchCursor cursor{};
        cursor.World = cursor.WorldRaw = cursor.WorldSnapped = at;
        panel->Input.CurrentCursor = cursor;
        SketchMessage record{};
        record.message = code;
        commands.ProcessMessage(record, cursor);
      }
    ASSERT_EQ(commands.ActiveCommand(), nullptr);
    ++drawn;
    // What follows is about the steps back and forth, from a picture drawn whole.
    panel->FormPaint();
  }
  // The Edit menu's item with the shortcut.
  void press(QKeySequence shortcut) {
    for (QAction* item : form->MainMenu1[0]->actions())
      if (item->shortcut() == shortcut) {
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        return;
      }
    FAIL() << "no item for " << shortcut.toString().toStdString();
  }
  void undo() { press(QKeySequence(Qt::CTRL | Qt::Key_Z)); }
  void redo() { press(QKeySequence(Qt::CTRL | Qt::Key_Y)); }
  std::vector<std::string> codes(const TDrawableAreaList& areas) {
    std::vector<std::string> found;
    for (TDrawableArea* area : areas.Areas()) found.push_back(area->AreaType);
    return found;
  }
  static QStringList itemsOf(const QComboBox& box) {
    QStringList texts;
    for (int index = 0; index < box.count(); ++index) texts << box.itemText(index);
    return texts;
  }
  // The page holds areas of these codes in turn, the panel shows the page as a full
  // repaint draws it, the summary lists its areas and a file saved now opens with the
  // same areas. The picture shown is returned.
  QImage expectPage(const std::vector<std::string>& expected, const std::string& step) {
    SCOPED_TRACE(step);
    const int count = static_cast<int>(expected.size());
    EXPECT_EQ(codes(page().AreaList), expected);
    EXPECT_EQ(page().DetachedAreas.Count + count, drawn);
    panel->platformWindow().paintInvalidPart();
    const QImage shown = panel->platformWindow().surface()->pixels().copy();
    panel->FormPaint();
    EXPECT_TRUE(imagesMatch(panel->platformWindow().surface()->pixels(), shown, step));
    QComboBox summary;
    FillAreaComboBox(&summary, &page().AreaList);
    EXPECT_EQ(itemsOf(*frame->AreaComboBox), itemsOf(summary));

    const std::string file = (root / (step + ".VN2")).string();
    saves.push_back(file);
    frame->mnuSaveAsClick();
    // A copy, since the file itself is this window's now.
    const std::filesystem::path copy = root / (step + "_copy.VN2");
    std::filesystem::copy_file(file, copy);
    opens.push_back({copy.string()});
    frame->mnuOpenClick();
    TSketchForm* opened = active();
    EXPECT_NE(opened, form);
    if (opened && opened != form) {
      EXPECT_EQ(codes(sketchOf(opened).CurrentPage->AreaList), expected);
      EXPECT_TRUE(opened->Window->close());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form->Window->setFocus();
    form->Activate();
    CurrentPageScope::MakeCurrent(&page());
    return shown;
  }

  TSketchForm* form = nullptr;
  TSketchPanel* panel = nullptr;
  int drawn = 0;
};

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

}  // namespace
}  // namespace vorn
