// The test close of an open site-plan tract: the call to close, the error of closure and
// the buttons with the default the setting chooses.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "app/model/drawable_area.h"
#include "app/dialogs/survey_test_close_dialog.h"
#include "app/dialogs/tests/survey_dialog_fixture.h"

namespace vorn {
namespace {

using SurveyTestClose = SurveyDialogTest;

// The last vertex (30, 40) lies 30 across and 40 up from the first, so the closing call back to
// the start runs 50 feet, and its bearing is atan(30/40) = 36.87 degrees off south towards west,
// written as 36° 52' 12".
TEST_F(SurveyTestClose, TheCallToCloseAndTheErrorOfAnOpenTract) {
  TDrawableArea* area = siteArea({{0, 0}, {100, 0}, {30, 40}});
  TSurveyTestCloseDialog dialog(state);
  dialog.ShowForArea(*area);
  EXPECT_EQ(dialog.CallString->text(), QString::fromUtf8("S 36° 52' 12\" W   50.0 Feet"));
  // Ratio and percentage come from the area itself, so this pins the wording and the rounding to
  // one decimal, while the figures are only held to be above zero.
  const QString expected = QString::asprintf("Error of closure 1 : %d, (%1.1f%%)",
                                             area->ClosureRatio(), area->ClosureErrorPercent());
  EXPECT_EQ(dialog.ClosureError->text(), expected);
  EXPECT_TRUE(expected.startsWith("Error of closure 1 : ")) << expected.toStdString();
  EXPECT_GT(area->ClosureErrorPercent(), 0);
}

TEST_F(SurveyTestClose, AGapOfNothingAndASingleVertex) {
  // The last vertex repeats the first, which leaves a gap without length and so without a bearing
  // to name.
  TDrawableArea* met = siteArea({{0, 0}, {100, 0}, {100, 100}, {0, 0}});
  TSurveyTestCloseDialog closing(state);
  closing.ShowForArea(*met);
  EXPECT_EQ(closing.CallString->text(), "N/A");
  EXPECT_EQ(closing.ClosureError->text(), "No significant error of closure.");

  // One vertex has no side to close; the labels are expected to show no computed result at all.
  TDrawableArea* single = siteArea({{0, 0}});
  TSurveyTestCloseDialog untouched(state);
  untouched.ShowForArea(*single);
  EXPECT_EQ(untouched.CallString->text(), "");
  EXPECT_EQ(untouched.ClosureError->text(), "ClosureError");
}

TEST_F(SurveyTestClose, ButtonsAnswerAndOnlyAClosingStoresTheDefault) {
  struct Row {
    bool storedDefault;
    bool checkTo;
    const char* button;
    int result;
    bool stored;
  };
  // In each row the box is set to the opposite of the stored value, so the value read back tells
  // whether the button wrote it. Cancel leaves true in place although the box was cleared.
  for (const Row& row :
       {Row{false, true, "OKBtn", IDOK, true}, Row{false, true, "CloseWithErrorBtn", IDYES, true},
        Row{true, false, "CancelBtn", IDCANCEL, true},
        Row{true, false, "CloseWithErrorBtn", IDYES, false}}) {
    SCOPED_TRACE(row.button);
    registry->SetBoolean(setting::survey::SurveyTestCloseOn, row.storedDefault);
    TSurveyTestCloseDialog dialog(state);
    showActive(dialog);
    EXPECT_EQ(dialog.TestCloseDefault->isChecked(), row.storedDefault);
    // A stored true makes closing with the error the default button, a stored false the OK button.
    QPushButton* active = row.storedDefault ? dialog.CloseWithErrorBtn : dialog.OKBtn;
    EXPECT_TRUE(active->isDefault());
    EXPECT_EQ(QApplication::focusWidget(), active);
    dialog.TestCloseDefault->setChecked(row.checkTo);
    // The button is looked up by its object name, which has to match the row's text, or the null
    // result is dereferenced.
    dialog.findChild<QPushButton*>(QString::fromLatin1(row.button))->click();
    EXPECT_EQ(dialog.result(), row.result);
    EXPECT_EQ(registry->Boolean(setting::survey::SurveyTestCloseOn), row.stored);
  }
}

}  // namespace
}  // namespace vorn
