// Goto Corner run as the area command runs it, with the dialog and its keypad scripted.

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

#include "app/ui/goto_corner_dialog.h"
#include "app/ui/numeric_field.h"
#include "app/ui/tests/ui_fixture.h"
#include "platform/win/beep.h"

namespace vorn {
namespace {

// Runs the modal Goto Corner dialog without a user. A zero-delay timer is queued before the
// blocking call, so its script runs in the dialog's own event loop and finds the dialog as the
// active modal widget. The script types and clicks a button found by exact caption, ampersand
// included, which ends the loop; the caller then checks the returned flag and the corner passed by
// reference. The numeric pad opened from the dialog is scripted the same way, one loop deeper.
QPushButton* button(QDialogButtonBox* bar, const QString& caption) {
  for (QAbstractButton* candidate : bar->buttons())
    if (candidate->text() == caption) return static_cast<QPushButton*>(candidate);
  return nullptr;
}

// Runs the dialog over the frame for `corners` corners; the script sees it once it shows.
bool runScripted(const QWidget& frame, std::uint16_t& corners,
                 const std::function<void(TGotoCornerDialog&)>& script) {
  QTimer::singleShot(0, [script] {
    auto* dialog = dynamic_cast<TGotoCornerDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    script(*dialog);
  });
  return RunGotoCorner(frame, corners);
}

struct Entry {
  const char* typed;
  std::uint16_t corner;
};

TEST(GotoCorner, EntriesGiveCornersOfTheOutline) {
  // Each row starts with 5 corners, so 5 is the highest answer: "3" stays 3, "9" comes down to 5
  // and "0" goes up to 1. 65540 is 65536 + 4, so a conversion that merely dropped the high bits
  // would give 4 instead of 5.
  const Entry rows[] = {{"3", 3},     {"9", 5},     {"0", 1},
                        {"", 5},      {"5", 5},     {"1", 1},
                        {"65536", 5}, {"65540", 5}, {"99999999999999999999999", 5},
                        {"x", 1},     {"-2", 1}};
  const QWidget frame;
  for (const Entry& row : rows) {
    // Set anew for each row, because the variable carries the corner count in and the chosen
    // corner out.
    std::uint16_t corner = 5;
    const bool chosen = runScripted(frame, corner, [&](TGotoCornerDialog& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "Goto Corner");
      EXPECT_EQ(dialog.Label1->text(), "Goto corner :");
      EXPECT_EQ(dialog.OvcNumericField1->text(), "1");
      // Text the field would refuse to have typed still reaches the conversion.
      dialog.OvcNumericField1->QLineEdit::setValidator(nullptr);
      dialog.OvcNumericField1->setText(QString::fromLatin1(row.typed));
      button(dialog.RzDialogButtons1, "&OK")->click();
    });
    EXPECT_TRUE(chosen) << row.typed;
    EXPECT_EQ(corner, row.corner) << row.typed;
  }
}

TEST(GotoCorner, CancelKeepsTheCorner) {
  const QWidget frame;
  std::uint16_t corner = 5;
  EXPECT_FALSE(runScripted(frame, corner, [](TGotoCornerDialog& dialog) {
    // Differs from the 5 passed in, so a typed value that slipped through Cancel would show.
    dialog.OvcNumericField1->setText("2");
    button(dialog.RzDialogButtons1, "&Cancel")->click();
  }));
  EXPECT_EQ(corner, 5);
}

TEST(GotoCorner, TheFieldTakesDigitsOnly) {
  TNumericField field;
  const int beeps = win::silentBeepCount();
  // Two digits are taken and two characters refused, one beep each. The counter is compared with
  // its earlier value, since it need not start at zero.
  QTest::keyClicks(&field, "4a.7");
  EXPECT_EQ(field.text(), "47");
  EXPECT_EQ(win::silentBeepCount(), beeps + 2);
}

TEST(GotoCorner, ThePadTypesAsTheKeypadAndClears) {
  TNumericPadDialog pad;
  EXPECT_EQ(pad.windowTitle(), "Numeric Pad");
  for (QToolButton* key : {pad.Eight, pad.Backspace, pad.Three, pad.One}) key->click();
  QApplication::processEvents();
  EXPECT_EQ(pad.Edit->text(), "31");
  pad.Clear->click();
  EXPECT_EQ(pad.Edit->text(), "");
}

class GotoCornerPlacement : public ProgramFixture {};

TEST_F(GotoCornerPlacement, TheDialogHangsAtTheFramesRightEdgeAndThePadBelowIt) {
  start();
  QWidget& frame = program->MainWindow();
  frame.show();
  QRect dialogFrame, padFrame;
  QString padEntry;
  std::uint16_t corner = 7;
  const bool chosen = runScripted(frame, corner, [&](TGotoCornerDialog& dialog) {
    dialogFrame = dialog.frameGeometry();
    // Queued before the click on SpeedButton1, which returns only when the pad has closed; the
    // locals captured by reference therefore outlive the script.
    QTimer::singleShot(0, [&] {
      auto* pad = dynamic_cast<TNumericPadDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(pad, nullptr);
      padFrame = pad->frameGeometry();
      for (QToolButton* key : {pad->Eight, pad->Backspace, pad->Three}) key->click();
      QApplication::processEvents();
      button(pad->RzDialogButtons1, "&Ok")->click();
    });
    dialog.SpeedButton1->click();
    padEntry = dialog.OvcNumericField1->text();
    button(dialog.RzDialogButtons1, "&OK")->click();
  });
  EXPECT_TRUE(chosen);
  EXPECT_EQ(padEntry, "3");
  EXPECT_EQ(corner, 3);
  const QRect frameRect = frame.frameGeometry();
  EXPECT_EQ(dialogFrame.right(), frameRect.right());
  EXPECT_EQ(dialogFrame.top(), frameRect.top() + 50);
  EXPECT_EQ(padFrame.left(), dialogFrame.left());
  // QRect's bottom() is top + height - 1, so the pad touches the dialog at one more: top 50 and
  // height 100 give bottom 149 and a pad at 150.
  EXPECT_EQ(padFrame.top(), dialogFrame.bottom() + 1);
}

}  // namespace
}  // namespace vorn
