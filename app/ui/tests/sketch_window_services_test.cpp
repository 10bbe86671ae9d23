// The small services of a sketch window that dialogs, commands and the rubber bands
// call: letter shortcuts, survey items, area sizes, the cursor's return to the last
// pick, the grid snap of device points and the modeless dialogs that close with it.

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/program/program.h"
#include "app/model/screen_conversion.h"
#include "app/model/sketch_page.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/define_area_dialog.h"
#include "app/ui/tests/file_fixture.h"
#include "app/ui/tests/typed_area_names.h"

namespace vorn {
namespace {

// Each test starts with the program running and its active sketch window in form. The tests call
// the window's handlers directly or trigger its menu actions, and answer the modal dialogs these
// open from zero timers queued beforehand.
class SketchWindowServices : public FileCommandTest {
 protected:
  void SetUp() override {
    FileCommandTest::SetUp();
    start();
    // A fatal failure here keeps the test body from running, so the tests use form without
    // checking it again.
    form = active();
    ASSERT_NE(form, nullptr);
  }
  // Looks the action up by object name below the window's widget. The callers use the result
  // unchecked, so the name must belong to an existing action. The window is a parameter because
  // some tests open further windows beside form.
  QAction* item(TSketchForm* window, const char* name) const {
    return window->Window()->findChild<QAction*>(QString::fromLatin1(name));
  }
  QString shortcutOf(const char* name) const { return item(form, name)->shortcut().toString(); }
  bool surveyEnabled(TSketchForm* window, const char* name) const {
    return item(window, name)->isEnabled();
  }

  TSketchForm* form = nullptr;
};

TEST_F(SketchWindowServices, LetterShortcutsAreClearedAndRestoredExactly) {
  EXPECT_EQ(shortcutOf("To4590Degrees1"), "") << "none until the first restore";
  EXPECT_EQ(shortcutOf("SetPOB1"), "P");

  form->ClearShortCuts();
  // Ctrl+M goes together with the plain letters, while the function key F4 has to survive.
  for (const char* name : {"Window2", "MoveArea1", "To4590Degrees1", "SetPOB1"})
    EXPECT_EQ(shortcutOf(name), "") << name;
  EXPECT_EQ(shortcutOf("DefineArea1"), "F4") << "not a letter shortcut";

  // Restoring does more than put back what the clear removed: To4590Degrees1 had no shortcut
  // before the clear and comes out with O.
  form->RestoreShortCuts();
  EXPECT_EQ(shortcutOf("Window2"), "Z");
  EXPECT_EQ(shortcutOf("MoveArea1"), "Ctrl+M");
  EXPECT_EQ(shortcutOf("To4590Degrees1"), "O");
  EXPECT_EQ(shortcutOf("SetPOB1"), "P");
  EXPECT_EQ(shortcutOf("DefineArea1"), "F4");
}

TEST_F(SketchWindowServices, ASiteAreaDefinedEnablesTheSurveyItems) {
  for (const char* name : {"SetPOB1", "ReverseCalls1", "CloseWithError1"})
    EXPECT_FALSE(surveyEnabled(form, name)) << name;
  // The timer must be queued before DefineArea1Click, which does not return until the dialog is
  // closed. The dialog's own event loop then fires it, and by that time the dialog is the active
  // modal widget. A failed ASSERT in the lambda leaves only the lambda, not the test.
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<TNewDefineAreaDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // SITE is already selected when the dialog opens this way, so accepting it unchanged defines a
    // site area.
    ASSERT_NE(dialog->SelectedDefinition(), nullptr);
    EXPECT_EQ(dialog->SelectedDefinition()->Name(), "SITE");
    dialog->accept();  // on to the name
    dialog->accept();
  });
  form->DefineArea1Click(true);
  EXPECT_TRUE(surveyEnabled(form, "SetPOB1"));
  EXPECT_TRUE(surveyEnabled(form, "CloseWithError1"));
  // A site area that has only been defined is not enough for this item, unlike the two above.
  EXPECT_FALSE(surveyEnabled(form, "ReverseCalls1"));
}

// A name typed in the area dialog keeps whole letters, twenty at most, accented or plain.
TEST_F(SketchWindowServices, TypedAreaNamesKeepTwentyWholeLetters) {
  // The next area dialog goes on to its name, where the text is typed, and is accepted.
  const auto typeName = [](const QString& typed) {
    // The text is captured by value because the timer fires after typeName has returned.
    QTimer::singleShot(0, [typed] {
      auto* dialog = dynamic_cast<TNewDefineAreaDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->accept();
      typeAreaName(*dialog, typed);
      dialog->accept();
    });
  };
  for (const TypedAreaName& c : kTypedAreaNames) {
    SCOPED_TRACE(c.kept);
    TSketchForm* drawn = frame->FormNewClick();
    typeName(c.typed);
    drawn->DefineArea1Click();
    const TDrawableArea* defined = sketchOf(drawn).CurrentPage->AreaList.CurrentArea;
    ASSERT_NE(defined, nullptr);
    EXPECT_EQ(defined->AreaName, c.kept) << "a new area";
    // Ends the command that defining the area leaves in the panel before the next case opens
    // another window.
    ASSERT_TRUE(drawn->Panel()->CommandSet().Terminate());
  }
}

// A name typed as a user types it, clicked into the box and confirmed by Enter or by Tab and
// a click on OK, is stored as typed, also when the code's history holds it in other letters'
// case.
TEST_F(SketchWindowServices, ATypedNameIsStoredAsTypedWhateverTheHistorysCase) {
  const struct {
    const char* earlier;  // the code's history before
    const char* typed;
    Qt::Key confirm;
    // Entries are compared with case: "Porch Two" typed over "porch two" is added behind it,
    // giving two entries, while typing exactly what is there adds no duplicate.
    std::vector<std::string> history;  // after
  } cases[] = {{"porch two", "Porch Two", Qt::Key_Return, {"porch two", "Porch Two"}},
               {"PORCH TWO", "Porch two", Qt::Key_Tab, {"PORCH TWO", "Porch two"}},
               {"Porch Two", "Porch Two", Qt::Key_Return, {"Porch Two"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Replaces the whole list, so entries left by the previous case do not reach this one.
    Program().VornwinRegistry->WriteHistoryList("GLA1", {c.earlier});
    TSketchForm* drawn = frame->FormNewClick();
    // Capturing the case by reference works here because DefineArea1Click, called in the same pass
    // of the loop, returns only after the lambda has closed the dialog.
    QTimer::singleShot(0, [&c] {
      auto* dialog = dynamic_cast<TNewDefineAreaDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
      QTest::mouseClick(ok, Qt::LeftButton);  // on to the name
      QLineEdit* name = dialog->cbAreaName->lineEdit();
      QTest::mouseClick(name, Qt::LeftButton);
      // Typing then replaces whatever text the box already holds instead of being inserted into
      // it.
      name->selectAll();
      QTest::keyClicks(name, QString::fromLatin1(c.typed));
      QTest::keyClick(name, c.confirm);
      // Enter has already closed the dialog, but Tab only moves the focus out of the box, so that
      // case still needs the click on OK.
      if (dialog->isVisible()) QTest::mouseClick(ok, Qt::LeftButton);
    });
    drawn->DefineArea1Click();
    const TDrawableArea* defined = sketchOf(drawn).CurrentPage->AreaList.CurrentArea;
    ASSERT_NE(defined, nullptr);
    EXPECT_EQ(defined->AreaName, c.typed);
    EXPECT_EQ(Program().VornwinRegistry->ReadHistoryList("GLA1"), c.history);
    ASSERT_TRUE(drawn->Panel()->CommandSet().Terminate());
  }
}

// The sketch is saved, closed and opened again, so the state of the items has to follow from the
// areas in the file, not from a define command in the same window.
TEST_F(SketchWindowServices, OpeningASketchWithASiteAreaEnablesTheSurveyItems) {
  for (const auto& [code, enabled] : {std::pair{"GLA1", false}, std::pair{"SITE", true}}) {
    SCOPED_TRACE(code);
    TSketchForm* drawn = frame->FormNewClick();
    drawSquare(drawn, 0, 10, code, "Outline");
    // The name is queued without an extension and opened with .VN2, so saving has to append it.
    const std::string file = (root / code).string();
    saves.push_back(file);
    frame->mnuSaveClick();
    ASSERT_TRUE(drawn->Window()->close());
    opens.push_back({file + ".VN2"});
    frame->mnuOpenClick();
    ASSERT_NE(active(), nullptr);
    // The window from SetUp was not closed by this test, so the file name shows that active() is
    // the reopened sketch.
    EXPECT_EQ(active()->FileName(), file + ".VN2");
    EXPECT_EQ(surveyEnabled(active(), "SetPOB1"), enabled);
    EXPECT_EQ(surveyEnabled(active(), "CloseWithError1"), enabled);
  }
}

// Options, Rescale Drawing, metric with the drawing converted: the area measures and
// shows its size in square metres.
TEST_F(SketchWindowServices, AreaSizesAreComputedAgainAfterAUnitChange) {
  // A square with sides of 10 feet, hence 100 square feet.
  TDrawableArea* area = drawSquare(form, 0, 10, "GLA1", "First Floor");
  ASSERT_NEAR(area->SqFt, 100, 1e-9);
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->windowTitle(), "Scale");
    dialog->findChild<QRadioButton*>("rbMetric")->click();
    dialog->findChild<QCheckBox*>("cbPerformChange")->setChecked(true);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  item(form, "RescaleDrawing1")->trigger();
  // 100 times 0.3048 squared is about 9.29. The same area object is read again, so its size must
  // have been updated in place.
  EXPECT_NEAR(area->SqFt, 100 * 0.3048 * 0.3048, 1e-4);
  // The box shows whole square units: 100 square feet before, 9 square metres now.
  EXPECT_TRUE(frame->AreaSummary().AreaComboBox()->currentText().endsWith(" 9"))
      << frame->AreaSummary().AreaComboBox()->currentText().toStdString();
}

TEST_F(SketchWindowServices, TheCursorReturnsToTheLastPickUnsnapped) {
  // With a grid of 1 switched on, a snapped cursor could not rest at 3.5, 2.25, so the exact
  // comparison below shows that the grid was bypassed.
  Program().VornwinRegistry->SetBoolean(setting::cad::SnapOn, true);
  Program().VornwinRegistry->SetReal(setting::cad::SnapWidth, 1);
  Program().VornwinRegistry->SetReal(setting::cad::SnapHeight, 1);
  PanelInputState& input = form->Panel()->Input;
  const struct {
    // A coordinate of -1 stands for no pick, and one of them is enough to leave the cursor at 7,
    // 7.
    pnt_2d press;
    bool moves;
  } cases[] = {{{-1, -1}, false}, {{-1, 2.25}, false}, {{3.5, -1}, false}, {{3.5, 2.25}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.press.x << ", " << c.press.y);
    input.CurrentCursor.World = {7, 7};
    input.PressCursor.World = c.press;
    input.NoSnapOnce = false;
    form->GotoLastValidPoint();
    EXPECT_EQ(input.CurrentCursor.World.x, c.moves ? c.press.x : 7);
    EXPECT_EQ(input.CurrentCursor.World.y, c.moves ? c.press.y : 7);
    // The flag was cleared before the call, so where the cursor stays the call itself must have
    // set it. Where the cursor moves, either value passes.
    EXPECT_TRUE(input.NoSnapOnce || c.moves);
  }
}

TEST_F(SketchWindowServices, TheSnapProcedurePutsDevicePointsOnTheGridAndKeepsNoSnapOnce) {
  Program().VornwinRegistry->SetBoolean(setting::cad::SnapOn, true);
  Program().VornwinRegistry->SetReal(setting::cad::SnapWidth, 1);
  Program().VornwinRegistry->SetReal(setting::cad::SnapHeight, 1);
  PanelInputState& input = form->Panel()->Input;
  input.PressCursor.World = {0, 0};
  input.KeyboardMoved = false;
  POINT device{};
  // With a grid of 1 the world point 2.4, 3.7 belongs at 2, 4. Both are converted to device units
  // because the snap procedure works on those.
  ConvertFromPnt2D(CurrentDrawing(), {2.4, 3.7}, device);
  POINT gridPoint{};
  ConvertFromPnt2D(CurrentDrawing(), {2, 4}, gridPoint);
  // If both points fell on the same device x, the comparison below would pass without any
  // snapping.
  ASSERT_NE(device.x, gridPoint.x);
  // The point is snapped even with the flag set, and the flag is neither used up nor raised by the
  // call.
  for (bool noSnapOnce : {false, true}) {
    input.NoSnapOnce = noSnapOnce;
    std::int32_t x = device.x;
    std::int32_t y = device.y;
    SketchSnapProc(&x, &y);
    EXPECT_EQ(x, gridPoint.x);
    EXPECT_EQ(y, gridPoint.y);
    EXPECT_EQ(input.NoSnapOnce, noSnapOnce);
  }
  // Nothing to convert with: the point stays.
  const CurrentPageScope noDrawing(CurrentDataArea(), nullptr, CurrentTextList());
  // The scope object above lasts to the end of the test, so this call finds no current drawing.
  std::int32_t x = device.x;
  std::int32_t y = device.y;
  SketchSnapProc(&x, &y);
  EXPECT_EQ(x, device.x);
  EXPECT_EQ(y, device.y);
}

TEST_F(SketchWindowServices, ClosingTheWindowDestroysTheTextAndIconDialogs) {
  // A QPointer turns null when its object is destroyed, so the result can be read without touching
  // a deleted dialog.
  QPointer<QDialog> dialogs[3];
  const char* names[] = {"TTextEntryDialog", "TIconSelectionDialog", "TOtherDialog"};
  for (int index = 0; index < 3; ++index) {
    // The dialogs have no parent, so Qt does not delete them along with the window. Being plain
    // QDialogs, they differ only in their object names.
    dialogs[index] = new QDialog;
    dialogs[index]->setObjectName(QString::fromLatin1(names[index]));
    dialogs[index]->show();
  }
  ASSERT_TRUE(form->Window()->close());
  // Objects released with deleteLater are destroyed only when this event is delivered, and the
  // test does not return to an event loop that would do it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dialogs[0].isNull());
  EXPECT_TRUE(dialogs[1].isNull());
  // A dialog with another name must survive the closing, and having no parent it is deleted by the
  // test.
  ASSERT_FALSE(dialogs[2].isNull());
  delete dialogs[2].data();
}

}  // namespace
}  // namespace vorn
