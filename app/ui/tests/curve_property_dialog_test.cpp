// "Curve Properties": the angle from a chord with its arc length or height, Reset, the
// side, the kept custom angle, the refused angle, and rise and run through F7's runner.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <memory>

#include "app/model/environment.h"
#include "app/program/program.h"
#include "app/ui/curve_property_dialog.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Drives the "Curve Properties" dialog through its fields and buttons and checks what it shows and
// what OK writes to the environment. SetUp gives the program a fresh environment, which a test
// fills before it builds a dialog, because the dialog takes its checked buttons from the stored
// angle and side when it is made. Typing a length switches to the custom button, and Angle() then
// answers from the lengths; OK stores angle and side. The dialog is put on screen only for the
// modal runner and for the keyboard shortcuts.
class CurvePropertyDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    environment = std::make_unique<TEnvironment>();
    Program().EnvironmentObject = environment.get();
    win::clearRecordedMessageBoxes();
  }
  void TearDown() override {
    win::clearRecordedMessageBoxes();
    // Program() holds a bare pointer to the environment the fixture owns, so it is cleared here,
    // before the unique_ptr frees the object.
    Program().EnvironmentObject = nullptr;
  }
  // As the user types it: the field emptied, then the keys.
  static void type(QLineEdit* field, const char* text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, QString::fromLatin1(text));
  }
  // Works the arc length back from an angle, as a check independent of the dialog's solver: the
  // radius is half the chord over the sine of half the angle, and the arc is radius times radians.
  // A chord of 10 at 180 degrees gives 5 * 3.14159 = 15.708. An angle of 0 divides zero by zero,
  // so the comparison fails if no angle was found.
  static double arcOver(double chord, double angle) {
    const double radians = angle * 3.1415926536 / 180;
    return std::fabs(radians * (chord / 2) / std::sin(radians / 2));
  }

  std::unique_ptr<TEnvironment> environment;
};

TEST_F(CurvePropertyDialogTest, TheLengthsGiveTheAngle) {
  TCurvePropertyDialog dialog;
  type(dialog.eChordLength, "10");
  EXPECT_TRUE(dialog.rbCustom->isChecked());
  EXPECT_EQ(dialog.Angle(), 0);
  type(dialog.eArcLength, "12");
  // Compared after rounding to four decimals: 12 becomes 120000, so the solved angle may be off by
  // less than 0.00005 in arc length.
  EXPECT_EQ(std::round(arcOver(10, dialog.Angle()) * 10000), 120000) << dialog.Angle();
  EXPECT_EQ(dialog.eArcHeight->text(), "0");

  struct Case {
    const char* chord;
    const char* arc;
    const char* height;
    double angle;
  };
  // A height of 5 over a chord of 10 is a half circle, hence 180. An arc of 10 cannot span a chord
  // of 12, and a chord alone says nothing of the bend: both give 0.
  for (const Case c :
       {Case{"10", "0", "5", 180}, Case{"12", "10", "0", 0}, Case{"10", "0", "0", 0}}) {
    SCOPED_TRACE(std::string(c.chord) + " " + c.arc + " " + c.height);
    TCurvePropertyDialog fresh;
    type(fresh.eChordLength, c.chord);
    type(fresh.eArcLength, c.arc);
    type(fresh.eArcHeight, c.height);
    EXPECT_NEAR(fresh.Angle(), c.angle, 1e-6);
    EXPECT_TRUE(fresh.rbCustom->isChecked());
  }
}

TEST_F(CurvePropertyDialogTest, AnArcFarLongerThanItsChordEndsWithTheClosestAngle) {
  // Arc over chord is 1e15 here. As that ratio grows the angle nears 360, so the search has to
  // stop just below or at it instead of running on. A chord of zero has no such ratio and answers
  // 0.
  const double angle = SolveArcAngle(1e-9, 1e6);
  EXPECT_GT(angle, 359);
  EXPECT_LE(angle, 360);
  EXPECT_EQ(SolveArcAngle(0, 5), 0);
}

TEST_F(CurvePropertyDialogTest, ResetZeroesTheLengthsAndLeftStoresTheLeftSide) {
  environment->ArcDirection = 0;
  TCurvePropertyDialog dialog;
  EXPECT_TRUE(dialog.rbRight->isChecked());
  type(dialog.eChordLength, "10");
  type(dialog.eArcLength, "12");
  type(dialog.eArcHeight, "3");
  dialog.bReset->click();
  for (QLineEdit* field : {dialog.eChordLength, dialog.eArcLength, dialog.eArcHeight})
    EXPECT_EQ(field->text(), "0");
  EXPECT_EQ(dialog.focusWidget(), dialog.eChordLength);
  dialog.rb180->click();
  dialog.rbLeft->click();
  dialog.bOK->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(environment->ArcDirection, 1);
  EXPECT_EQ(environment->ArcAngle, 180);
}

TEST_F(CurvePropertyDialogTest, OKWithoutAChangeKeepsTheStoredAngleAndSide) {
  struct Case {
    double angle;
    std::uint8_t direction;
    const char* checked;
  };
  // 270 has a button of its own; 33.333 has none, so the custom button is checked and its field
  // shows 33.33. OK must still leave 33.333 stored: writing back the rounded text would change a
  // sketch setting nobody touched.
  for (const Case c : {Case{270, 0, "&270 degrees"}, Case{33.333, 1, ""}}) {
    SCOPED_TRACE(c.angle);
    environment->ArcAngle = c.angle;
    environment->ArcDirection = c.direction;
    TCurvePropertyDialog dialog;
    QRadioButton* checked = nullptr;
    for (QRadioButton* button :
         {dialog.rb45, dialog.rb90, dialog.rb180, dialog.rb270, dialog.rbCustom})
      if (button->isChecked()) checked = button;
    ASSERT_NE(checked, nullptr);
    EXPECT_EQ(checked->text(), c.checked);
    if (checked == dialog.rbCustom) {
      EXPECT_EQ(dialog.ArcAngle->text(), "33.33");
    }
    dialog.bOK->click();
    EXPECT_EQ(environment->ArcAngle, c.angle);
    EXPECT_EQ(environment->ArcDirection, c.direction);
  }
}

TEST_F(CurvePropertyDialogTest, ACustomAngleOutOfRangeKeepsTheDialogOpenAndStoresNothing) {
  TCurvePropertyDialog dialog;
  dialog.rbCustom->click();
  type(dialog.ArcAngle, "400");
  dialog.bOK->click();
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(win::recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(dialog.focusWidget(), dialog.ArcAngle);
  // 90 is the angle of the fresh environment: the refused 400 did not reach it. The same dialog
  // then takes 40, so a refusal leaves it usable.
  EXPECT_EQ(environment->ArcAngle, 90);
  type(dialog.ArcAngle, "40");
  dialog.bOK->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(environment->ArcAngle, 40);
}

TEST_F(CurvePropertyDialogTest, RiseAndRunComeBackOnOKAndStayOnCancel) {
  struct Case {
    bool ok;
    double rise;
    double run;
  };
  for (const Case c : {Case{true, 2.125, 7}, Case{false, 2.125, 3.14159}}) {
    SCOPED_TRACE(c.ok);
    // Queued before the call below, because ShowCurvePropertyDialog returns only once the dialog
    // is closed; the timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [ok = c.ok] {
      auto* dialog = dynamic_cast<TCurvePropertyDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle(), "Curve Properties");
      EXPECT_EQ(dialog->eChordLength->text(), "5.00");
      dialog->eRun->setText(QStringLiteral("7"));
      (ok ? dialog->bOK : dialog->bCancel)->click();
    });
    double rise = 2.125;
    double run = 3.14159;
    // With OK the typed 7 comes back as the run; with Cancel the run keeps 3.14159 although the
    // field already read 7.
    EXPECT_EQ(ShowCurvePropertyDialog(rise, run, 5), c.ok);
    EXPECT_EQ(rise, c.rise) << "a value left as shown keeps its digits";
    EXPECT_EQ(run, c.run);
  }
}

TEST_F(CurvePropertyDialogTest, KeysTypedAtOnceChooseTheAngleAndSideBeforeEnterTakesThem) {
  environment->ArcDirection = 0;
  TCurvePropertyDialog dialog;
  dialog.show();
  // Alt shortcuts and QApplication::focusWidget() need a window that is really up, unlike the
  // clicks of the other tests.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QTest::keyClick(&dialog, Qt::Key_1, Qt::AltModifier);
  QTest::keyClick(&dialog, Qt::Key_L, Qt::AltModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(environment->ArcAngle, 180);
  EXPECT_EQ(environment->ArcDirection, 1);
}

}  // namespace
}  // namespace vorn
