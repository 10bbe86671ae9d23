// Typing on the real sketch window: an outline continued by typed lengths and turns,
// the Tools menu's jumps, keys kept from the focus chain, the wheel's print scale, a
// middle press beside the panel and the hidden form.

#include <QAction>
#include <QRadioButton>
#include <QLabel>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/sketch/command_set.h"
#include "app/ui/define_area_dialog.h"
#include "app/ui/hidden_form.h"
#include "app/ui/main_form.h"
#include "app/ui/tests/define_area_fixture.h"
#include "database/kventtypes.h"
#include "kernel/kvlist.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Drives a real sketch window by key, mouse and wheel events and reads the outcome back from the
// panel's cursor, the current area's outline, the status line and the page. Tests of an outline
// call startOutline first, since it leaves two corners, a heading east and the focus in the panel,
// which the later keys rely on. Keys go to the widget that has the focus at that moment, so a lost
// focus sends them elsewhere. TearDown ends a command still active before the base fixture takes
// the window down.
class TypedKeysScenario : public DefineAreaScenario {
 protected:
  // The outline's rubber band borrows the area summary until the outline ends: "A"
  // closes it, through the window's keys to the outline.
  void TearDown() override {
    // The key is sent only while a command is active, so tests that start no outline get no stray
    // letter.
    if (panel && panel->CommandSet().ActiveCommand()) QTest::keyClick(window(), Qt::Key_A);
    EXPECT_FALSE(frame->AreaSummary().SummaryBoxBusy);
    DefineAreaScenario::TearDown();
  }
  // F4 with automatic labels; then the first corner at the origin and a side 20 ft east,
  // on a 5 ft grid.
  void startOutline() {
    // Snapping is set before the outline starts, so that clicks through whole pixels still land on
    // exact multiples of 5 ft and the corners can be compared without tolerance.
    Program().VornwinRegistry->SetBoolean(setting::cad::SnapOn, true);
    Program().VornwinRegistry->SetReal(setting::cad::SnapWidth, 5);
    Program().VornwinRegistry->SetReal(setting::cad::SnapHeight, 5);
    // F4 opens a modal dialog, and the key click below does not return until that dialog closes.
    // The answer is therefore queued beforehand and runs inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
      auto* dialog = dynamic_cast<TNewDefineAreaDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      // The first accept only moves the dialog on to its next tab; the second one, after the label
      // choice, closes it.
      dialog->accept();
      dialog->Automatic->click();
      dialog->accept();
    });
    QTest::keyClick(frame, Qt::Key_F4);
    clickAt(pixelOf({0, 0}));
    clickAt(pixelOf({20, 0}));
    // As a click on the panel gives it the focus.
    frame->activateWindow();
    // Without an active window there is no focus widget, and window() would give null to the key
    // clicks.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    panel->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), panel);
  }
  // Keys go where the window system sends them: to the focus.
  QWidget* window() const { return QApplication::focusWidget(); }
  // The focus is looked up again for each character. Text must stay within Latin-1, as toLatin1
  // gives 0 for anything else.
  void keys(const QString& text) {
    for (QChar ch : text) QTest::keyClick(window(), ch.toLatin1());
  }
  pnt_2d cursor() const { return panel->Input.CurrentCursor.World; }
  // Gives 0 when there is no current area, no outline or no vertex list, so it can be called
  // before anything is drawn.
  int vertexCount() {
    const TDrawableArea* area = page().AreaList.CurrentArea;
    const list_hdr* vertices = area && area->Outline
                                   ? static_cast<polyline_ent*>(area->Outline->geometry)->vertices
                                   : nullptr;
    return vertices ? vertices->count : 0;
  }
  // Has no such checks: call it only once vertexCount is known to be above 0.
  pnt_2d lastVertex() {
    const list_hdr* vertices =
        static_cast<polyline_ent*>(page().AreaList.CurrentArea->Outline->geometry)->vertices;
    const auto* vertex =
        static_cast<vertex_ent*>(static_cast<entity*>(vertices->tail->data)->geometry);
    return {vertex->pnt.x, vertex->pnt.y};
  }
};

TEST_F(TypedKeysScenario, TypedLengthsAndTurnsContinueTheOutline) {
  startOutline();
  ASSERT_EQ(vertexCount(), 2);
  // A bare number is read as feet and waits on the command line until an arrow or Enter takes it.
  keys("12");
  EXPECT_EQ(frame->StatusLine().lCommandLine()->text(), " 12' ");
  EXPECT_TRUE(frame->StatusLine().lCommandLine()->isVisible());
  EXPECT_EQ(frame->StatusLine().lStatus()->text(), "");

  // The arrow uses up the waiting length: 20 - 12 = 8, where the grid would have given 10.
  QTest::keyClick(window(), Qt::Key_Left);
  EXPECT_EQ(cursor().x, 8) << "exactly 12 ft west, off the 5 ft grid";
  EXPECT_EQ(cursor().y, 0);
  EXPECT_FALSE(frame->StatusLine().lCommandLine()->isVisible());
  EXPECT_EQ(form->CommandLine().GetMode(), 0);
  EXPECT_EQ(vertexCount(), 2) << "a move picks nothing";

  // Back east by 12, from 8 to 20, so that the turn starts from the last corner again.
  keys("12");
  QTest::keyClick(window(), Qt::Key_Right);
  keys("10L");
  // This Enter only carries out the typed turn and moves the cursor. The corner is placed by the
  // next Enter, pressed with nothing typed.
  QTest::keyClick(window(), Qt::Key_Return);
  EXPECT_NEAR(cursor().x, 20, 1e-9);
  EXPECT_NEAR(cursor().y, 10, 1e-9) << "a left turn from a side heading east goes north";
  EXPECT_EQ(vertexCount(), 2);
  QTest::keyClick(window(), Qt::Key_Return);
  ASSERT_EQ(vertexCount(), 3);
  EXPECT_NEAR(lastVertex().x, 20, 1e-9);
  EXPECT_NEAR(lastVertex().y, 10, 1e-9);

  // From (20, 10) the arrow moves 20 west to (0, 10). The 12 typed next has no direction, so Enter
  // drops it and places the corner where the cursor stands.
  keys("20");
  QTest::keyClick(window(), Qt::Key_Left);
  keys("12");
  QTest::keyClick(window(), Qt::Key_Return);
  EXPECT_NEAR(cursor().x, 0, 1e-9) << "a length alone does not move on Enter";
  EXPECT_NEAR(cursor().y, 10, 1e-9);
  ASSERT_EQ(vertexCount(), 4) << "the outline took the Enter";
  EXPECT_NEAR(lastVertex().x, 0, 1e-9);
  EXPECT_FALSE(frame->StatusLine().lCommandLine()->isVisible());
}

TEST_F(TypedKeysScenario, TabAndArrowsKeepTheFocusAndShortcutsComeFirst) {
  startOutline();
  QWidget* focused = QApplication::focusWidget();
  QTest::keyClick(window(), Qt::Key_Tab);
  QTest::keyClick(window(), Qt::Key_Right);
  QTest::keyClick(panel, Qt::Key_Tab);
  QTest::keyClick(panel, Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), focused);

  int triggered = 0;
  auto* action = new QAction(window());
  // A digit would otherwise begin a typed length, so a mode still at 0 shows that the key never
  // reached the command line.
  action->setShortcut(QKeySequence(Qt::Key_7));
  window()->addAction(action);
  QObject::connect(action, &QAction::triggered, [&] { ++triggered; });
  QTest::keyClick(window(), Qt::Key_7);
  EXPECT_EQ(triggered, 1);
  EXPECT_EQ(form->CommandLine().GetMode(), 0) << "the shortcut took the key";
}

TEST_F(TypedKeysScenario, JAndJumpToMidpointSendTheCursorToTheOutlinesPoints) {
  startOutline();
  // The cursor rests on the second corner, so a jump to the nearest point would stay at 20.
  ASSERT_EQ(cursor().x, 20);
  QTest::keyClick(window(), Qt::Key_J);
  EXPECT_EQ(cursor().x, 0) << "the other end of the side, not the point under the cursor";
  EXPECT_EQ(cursor().y, 0);
  EXPECT_TRUE(panel->Input.JumpFlag);
  QAction* midpoint = form->Menus().Item("JumptoMidpoint1");
  ASSERT_NE(midpoint, nullptr);
  midpoint->trigger();
  // Halfway along the side from 0 to 20.
  EXPECT_EQ(cursor().x, 10);
  EXPECT_EQ(cursor().y, 0);
}

TEST_F(TypedKeysScenario, TheWheelStepsThePrintScale) {
  page().SetPrintScale(120);
  const int changes = panel->Instance.Block->ChangeCount;
  const QPointF at(10, 10);
  // Fixes a setting that otherwise comes from the desktop, so the step does not depend on the
  // machine.
  QApplication::setWheelScrollLines(3);
  QWheelEvent forward(at, panel->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(panel, &forward);
  // One notch forward adds 36 to 120. The caption shows the scale divided by 12, here 156 / 12 =
  // 13.
  EXPECT_EQ(page().PrintScale, 156);
  EXPECT_EQ(panel->Instance.Block->ChangeCount, changes + 1);
  EXPECT_TRUE(form->Window()->windowTitle().endsWith("Scale 1:13"))
      << form->Window()->windowTitle().toStdString();
  QWheelEvent back(at, panel->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(panel, &back);
  QApplication::sendEvent(panel, &back);
  // Two notches back: 156 - 2 * 36 = 84.
  EXPECT_EQ(page().PrintScale, 84);
}

TEST_F(TypedKeysScenario, AMiddlePressBesideThePanelRescales) {
  int rescaled = 0;
  // A counter stands in for the real rescaling, so only the call is observed.
  panel->RescaleDrawing = [&] { ++rescaled; };
  QWidget* client = form->Window()->widget();
  const QPointF beside(client->width() - 1, client->height() - 1);
  // The point must lie outside the panel, or the press would not be one beside it.
  ASSERT_FALSE(panel->geometry().contains(beside.toPoint()));
  QMouseEvent press(QEvent::MouseButtonPress, beside, client->mapToGlobal(beside), Qt::MiddleButton,
                    Qt::MiddleButton, Qt::NoModifier);
  QApplication::sendEvent(client, &press);
  EXPECT_EQ(rescaled, 1);
  QMouseEvent left(QEvent::MouseButtonPress, beside, client->mapToGlobal(beside), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
  // The same spot with the left button must leave the count alone.
  QApplication::sendEvent(client, &left);
  EXPECT_EQ(rescaled, 1);
}

TEST_F(TypedKeysScenario, ShiftAltCtrlPageUpShowsTheHiddenForm) {
  const pnt_2d before = cursor();
  QString title, text;
  QColor background, textColour;
  // The form's looks are copied out while it is open and compared after it closes. If it never
  // opens, the strings stay empty and the comparisons fail.
  QTimer::singleShot(0, [&] {
    auto* form1 = dynamic_cast<TForm1*>(QApplication::activeModalWidget());
    ASSERT_NE(form1, nullptr);
    title = form1->windowTitle();
    background = form1->palette().color(QPalette::Window);
    text = form1->Label1->text();
    textColour = form1->Label1->palette().color(QPalette::WindowText);
    EXPECT_FALSE(form1->Image1->pixmap().isNull());
    // Ends the modal loop, which lets the key click below return.
    form1->reject();
  });
  QTest::keyClick(window(), Qt::Key_PageUp,
                  Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
  EXPECT_EQ(title, "How Are You Gentlemen!!");
  EXPECT_EQ(background, QColor(Qt::black));
  EXPECT_EQ(text, "All Your Base Are Belong To Us.");
  EXPECT_EQ(textColour, QColor(Qt::white));
  // The key must open the form without also moving the cursor.
  EXPECT_EQ(cursor().x, before.x);
  EXPECT_EQ(cursor().y, before.y);
}

}  // namespace
}  // namespace vorn
