// The sketch window's items that open a dialog of the frame: each asks its dialog, and
// what the dialog answers reaches the sketch and the window.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/program/program.h"
#include "app/model/screen_conversion.h"
#include "app/sketch/command_set.h"
#include "app/ui/configuration_dialog.h"
#include "app/ui/fill_pattern_dialog.h"
#include "app/ui/goto_corner_dialog.h"
#include "app/ui/numeric_field.h"
#include "app/ui/tests/file_fixture.h"
#include "database/kvtable.h"

namespace vorn {
namespace {

// Triggers menu actions that open modal dialogs and checks what accepting or cancelling leaves in
// the sketch, the settings and the cursor. A test hands run() a callback. A zero-delay timer,
// armed before the trigger, calls it from inside the dialog's event loop, and its result chooses
// between accept and reject. The tests read a value before that call, such as the drawing's change
// count, and compare it afterwards. SetUp has to start the program and find the active form first,
// since the helpers reach the sketch through it.
class SketchMenuDialogs : public FileCommandTest {
 protected:
  void SetUp() override {
    FileCommandTest::SetUp();
    start();
    form = active();
    ASSERT_NE(form, nullptr);
  }
  QAction* item(const char* name) const {
    // The popup is searched by object name only when the menus do not know the name; the result is
    // null when neither has it.
    if (QAction* found = form->Menus().Item(name)) return found;
    return form->Menus().SketchAreaPopup()->findChild<QAction*>(QString::fromLatin1(name));
  }
  // Triggers the item; `answer` sees the modal dialog it opens and leaves it, accepted
  // or not. The dialog's title, empty when none opened.
  std::string run(const char* name, const std::function<bool(QDialog&)>& answer) {
    std::string title;
    // Armed before the trigger, because a modal dialog keeps trigger() from returning until it
    // closes; a timer set afterwards would come too late to answer it.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      title = dialog->windowTitle().toStdString();
      // A false answer leaves the dialog open, so the reject that follows also serves as Cancel.
      if (answer(*dialog)) dialog->accept();
      // A dialog that refuses the answer fails the test instead of waiting for a user.
      if (dialog->isVisible()) dialog->reject();
    });
    QAction* action = item(name);
    EXPECT_NE(action, nullptr) << name;
    if (!action) return title;
    // Qt ignores trigger() on a disabled action, so an item that starts out disabled could not
    // open its dialog without this.
    action->setEnabled(true);
    action->trigger();
    // A timer that found no dialog must not wait for the next one.
    QApplication::processEvents();
    return title;
  }
  TSketchPage& page() { return *sketchOf(form).CurrentPage; }
  TDrawableArea* selectedSquare(const std::string& name, double x) {
    TDrawableArea* area = drawSquare(form, x, 10, "GLA1", name);
    // The new square stops being the area under construction, and then the whole page is selected,
    // not just this square. Two calls in a row therefore leave both squares selected.
    page().AreaList.CurrentArea = nullptr;
    form->Panel()->CommandSet().Selection().SelectAllAreas(page());
    return area;
  }
  std::int32_t changes() { return form->Panel()->Instance.Block->ChangeCount; }
  pnt_2d cursor() const { return form->Panel()->Input.CurrentCursor.World; }
  static double onePixel() { return PixelsToWorld(CurrentDrawing(), 1); }

  TSketchForm* form = nullptr;
};

// Gives the caption of the tab in front, or an empty string for another kind of dialog, so one
// callback can serve rows with and without a page.
QString configurationPage(QDialog& dialog) {
  auto* configuration = dynamic_cast<TConfigurationDialog*>(&dialog);
  if (!configuration) return {};
  QTabWidget* pages = configuration->tNoteConfig;
  return pages->tabText(pages->currentIndex());
}

TEST_F(SketchMenuDialogs, EachItemAsksItsDialogAndOkCountsItsChange) {
  selectedSquare("Kitchen", 0);
  const struct {
    const char* item;
    const char* title;
    bool accept;
    // How much the change count grows over this row: FillArea1 adds 1 on OK and 0 on Cancel, while
    // Filter1 adds 0 even when accepted.
    int changes;
    const char* page = nullptr;
  } rows[] = {
      {"CopySpecial1", "Copy Special", false, 0},
      {"ChangeSubjectInfo1", "Subject Information", true, 1},
      {"EditComment1", "Edit Sketch Comment", true, 1},
      {"ViewCommentTable1", "Comment Table", true, 1},
      {"LineAttributes1", "Line/Wall Style", true, 1},
      {"FillArea1", "Fill Pattern Dialog", true, 1},
      {"FillArea1", "Fill Pattern Dialog", false, 0},
      {"CalculatedAreas1", "Calculated Area Summary/Breakdown", false, 0},
      {"Filter1", "Filter", true, 0},
      {"Layers1", "Layer Configuration", false, 0},
      {"RescaleDrawing1", "Scale", true, 1},
      {"RescaleDrawing2", "Scale", true, 1},
      {"RescaleDrawing1", "Scale", false, 0},
      {"SetStepSnap1", "Configuration", false, 0, "Precision"},
      {"ConfigureGrid1", "Configuration", false, 0, "Grid"},
      {"GeometricsSetup1", "Configuration", false, 0, "Alignment"},
      {"Configuration1", "Configuration", false, 0, "Alignment"},
      {"Options2", "Configuration", false, 0, "Survey"},
      {"GotoCorner1", "Goto Corner", false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.item) + (row.accept ? " OK" : " Cancel"));
    // Read again for each row, because the rows work on one sketch and the earlier ones have
    // already raised the count.
    const std::int32_t before = changes();
    QString shownPage;
    EXPECT_EQ(run(row.item,
                  [&](QDialog& dialog) {
                    shownPage = configurationPage(dialog);
                    return row.accept;
                  }),
              row.title);
    EXPECT_EQ(changes(), before + row.changes);
    if (row.page) {
      EXPECT_EQ(shownPage.toStdString(), row.page);
    }
    EXPECT_EQ(form->Panel()->CommandSet().ActiveCommand(), nullptr);
  }
}

TEST_F(SketchMenuDialogs, FillGivesEverySelectedAreaThePatternChosen) {
  TDrawableArea* kitchen = selectedSquare("Kitchen", 0);
  // This second call selects the kitchen again along with the garage, so the fill has two areas to
  // reach.
  TDrawableArea* garage = selectedSquare("Garage", 20);
  constexpr int kPattern = 3;
  run("FillArea1", [](QDialog& dialog) {
    static_cast<TNewFillPatternDialog&>(dialog).SetPattern(kPattern);
    return true;
  });
  EXPECT_EQ(kitchen->FillPattern, kPattern);
  EXPECT_EQ(garage->FillPattern, kPattern);
}

TEST_F(SketchMenuDialogs, GotoCornerPutsTheCursorOnTheCornerChosen) {
  selectedSquare("Kitchen", 0);
  const pnt_2d before = cursor();
  run("GotoCorner1", [](QDialog&) { return false; });
  EXPECT_EQ(cursor().x, before.x) << "cancelled";
  EXPECT_EQ(cursor().y, before.y);

  run("GotoCorner1", [](QDialog& dialog) {
    // Corner 3 of the square with sides of 10 that starts at (0, 0) is the one diagonally across,
    // (10, 10).
    static_cast<TGotoCornerDialog&>(dialog).OvcNumericField1->setText("3");
    return true;
  });
  EXPECT_NEAR(cursor().x, 10, onePixel());
  EXPECT_NEAR(cursor().y, 10, onePixel());
  EXPECT_EQ(form->Panel()->CommandSet().ActiveCommand(), nullptr);
}

TEST_F(SketchMenuDialogs, ConfigurationOkRedrawsTheGridInTheNewColour) {
  const std::int32_t colour = Program().VornwinRegistry->Integer(setting::cad::GridColor);
  run("ConfigureGrid1", [](QDialog& dialog) {
    auto* colours = dialog.findChild<QComboBox*>(QStringLiteral("GridColor"));
    // Picks entry 1 when entry 0 is shown and entry 0 otherwise, so the choice differs from the
    // stored colour whatever that is.
    colours->setCurrentIndex(colours->currentIndex() == 0 ? 1 : 0);
    static_cast<TConfigurationDialog&>(dialog).OKBtnClick();
    return true;
  });
  const std::int32_t chosen = Program().VornwinRegistry->Integer(setting::cad::GridColor);
  // Without a real change the engine comparison below would hold even if the dialog had never
  // reached the grid.
  ASSERT_NE(chosen, colour);
  EXPECT_EQ(CurrentDrawing()->vport_slot[0]->grid_kind, chosen);
  EXPECT_EQ(item("Grid1")->isChecked(), Program().VornwinRegistry->Boolean(setting::cad::GridOn));
}

TEST_F(SketchMenuDialogs, ConfigurationCancelReturnsTheCursorToItsLastValidPoint) {
  PanelInputState& input = form->Panel()->Input;
  // The point to return to is set by hand, well away from the (40, 30) the cursor then moves to,
  // so staying put cannot pass for returning.
  input.PressCursor.World = {5, 5};
  form->Panel()->MoveCursorEx({40, 30});
  const std::int32_t colour = Program().VornwinRegistry->Integer(setting::cad::GridColor);
  run("ConfigureGrid1", [](QDialog& dialog) {
    auto* colours = dialog.findChild<QComboBox*>(QStringLiteral("GridColor"));
    colours->setCurrentIndex(colours->currentIndex() == 0 ? 1 : 0);
    return false;
  });
  EXPECT_EQ(Program().VornwinRegistry->Integer(setting::cad::GridColor), colour);
  EXPECT_NEAR(cursor().x, 5, onePixel());
  EXPECT_NEAR(cursor().y, 5, onePixel());
}

}  // namespace
}  // namespace vorn
