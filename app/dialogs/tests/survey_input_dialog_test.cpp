// The survey input dialog driven by keys and clicks: its state from the area and the
// settings, a line and a curve typed and handed on, the refusals, and calls loaded back.

#include <QApplication>
#include <cmath>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include "app/model/drawable_area.h"
#include "app/model/environment.h"
#include "app/model/unit_tables.h"
#include "app/dialogs/survey_input_dialog.h"
#include "app/dialogs/tests/survey_dialog_fixture.h"

namespace vorn {
namespace {

// Types and clicks through TSurveyInputDialog as a user would, then checks its widgets, the
// recorded boxes and the calls it produced. Keys go to whichever control has the focus at that
// moment, so the way the dialog moves the focus is itself under test, and tests that type call
// showActive first. A modeless dialog hands its finished call to the sketch window, where it
// appears in applied; a modal one keeps it in Call for its caller. Tests store settings before
// they build the dialog that is to follow them.
class SurveyInputTest : public SurveyDialogTest {
 protected:
  static QWidget* focused() { return QApplication::focusWidget(); }
  // Each character typed into the control that has the focus at the time.
  static void type(const char* keys) {
    // The focus is looked up again for every character, because a key such as the "." in "45.30"
    // moves it to the next field.
    for (const char* key = keys; *key; ++key) QTest::keyClicks(focused(), QString(QChar(*key)));
  }
  static void enter() { QTest::keyClick(focused(), Qt::Key_Return); }
  static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  static bool bold(const QPushButton* button) { return button->font().bold(); }
  // The caption shows its "&" as a key: Alt with the letter after it focuses the control.
  static void expectKeyFocuses(const QLabel* caption, QWidget* control) {
    const QString text = caption->text();
    // In "C&hord Length:" the mark is at 1, so the key sent is Alt with h.
    const qsizetype mark = text.indexOf('&');
    ASSERT_GE(mark, 0) << text.toStdString();
    QTest::keyClick(focused(), text[mark + 1].toLatin1(), Qt::AltModifier);
    EXPECT_EQ(focused(), control) << text.toStdString();
  }
  static QString curvePage(const TSurveyInputDialog& dialog) {
    return dialog.Notebook1->currentWidget()->objectName();
  }
};

TEST_F(SurveyInputTest, CaptionAndEnablingFollowTheAreaAndTheSettings) {
  {
    // With no area drawn there is no vertex count to show, so the caption says the pen is up.
    TSurveyInputDialog dialog(state);
    EXPECT_EQ(dialog.windowTitle(), "Survey Input (Pen Up)");
  }
  siteArea({{0, 0}, {100, 0}, {100, 100}});
  // One bearing type with the controls it should leave enabled. The autoClose value is the
  // opposite of inputDialog: a dialog set to be shown always does not close after a call.
  struct Row {
    int bearingType;
    bool inputDialog;
    bool directions, degreesAndMinutes, autoClose;
  };
  for (const Row& row : {Row{1, true, true, true, false}, Row{2, false, false, true, true},
                         Row{3, true, false, false, false}}) {
    SCOPED_TRACE(row.bearingType);
    registry->SetInteger(setting::survey::SurveyBearingType, row.bearingType);
    registry->SetBoolean(setting::always_show::SurveyInputDialog, row.inputDialog);
    TSurveyInputDialog dialog(state);
    EXPECT_EQ(dialog.windowTitle(), "Survey Input (3)");
    EXPECT_TRUE(dialog.CloseTract->isEnabled());
    for (const QPushButton* direction : {dialog.North, dialog.South, dialog.East, dialog.West})
      EXPECT_EQ(direction->isEnabled(), row.directions);
    EXPECT_EQ(dialog.Degrees->isEnabled(), row.degreesAndMinutes);
    EXPECT_EQ(dialog.Minutes->isEnabled(), row.degreesAndMinutes);
    EXPECT_TRUE(dialog.Seconds->isEnabled());
    EXPECT_EQ(dialog.AutoClose->isChecked(), row.autoClose);
  }
}

TEST_F(SurveyInputTest, TheUnitListHoldsTheSixLongNamesWithTheSettingSelected) {
  // The extra bit 0x80 must not disturb the choice: the remaining 5 is the list index of Meters.
  registry->SetInteger(setting::cad::UnitOfMeasure, 0x80 | 5);
  TSurveyInputDialog dialog(state);
  QStringList names;
  for (int i = 0; i < dialog.Feet->count(); ++i) names << dialog.Feet->itemText(i);
  EXPECT_EQ(names, QStringList({"Feet", "Varas", "Chains", "Rods", "Arpents", "Meters"}));
  EXPECT_EQ(dialog.Feet->currentText(), "Meters");
}

TEST_F(SurveyInputTest, YesNeedsTwoVerticesAndCloseTractIsDisabledUntilThen) {
  // A single vertex gives no previous side for a curve to be tangent to and nothing to close.
  siteArea({{0, 0}});
  TSurveyInputDialog dialog(state);
  EXPECT_FALSE(dialog.Yes->isEnabled());
  EXPECT_FALSE(dialog.CloseTract->isEnabled());
}

TEST_F(SurveyInputTest, ALineTypedByKeysGoesToTheSketchAsOneCall) {
  siteArea({{0, 0}, {100, 0}});
  // Keeps the dialog open after the first call, so that its return to the starting state can be
  // checked.
  registry->SetBoolean(setting::always_show::SurveyInputDialog, true);
  TSurveyInputDialog dialog(state);
  showActive(dialog);
  click(dialog.North);
  EXPECT_EQ(focused(), dialog.Degrees);
  type("45.30");
  EXPECT_EQ(focused(), dialog.Minutes);
  // A direction letter typed in a number field is not text: it picks East and moves on to the
  // distance.
  type("E");
  EXPECT_TRUE(bold(dialog.East));
  EXPECT_EQ(focused(), dialog.Distance);
  type("100");
  // The first Enter only accepts the distance and moves to OK; the Enter after it hands the call
  // on.
  enter();
  EXPECT_EQ(focused(), dialog.OKBtn);
  EXPECT_EQ(dialog.SurveyLabel->text(), QString::fromUtf8("N 45° 30' 0\" E  100.0 Feet"));

  // A leftover arc angle is planted here to show that applying a line resets it to 0.
  state.EnvironmentObject->ArcAngle = 90;
  enter();
  ASSERT_EQ(sketchWindow.applied.size(), 1u);
  const SurveyCall& call = sketchWindow.applied[0];
  EXPECT_EQ(call.IsLine, 1);
  EXPECT_EQ(call.NorthSouth, kNorth);
  EXPECT_EQ(call.EastWest, kEast);
  EXPECT_EQ(call.Degrees, 45);
  EXPECT_EQ(call.Minutes, 30);
  EXPECT_EQ(call.Seconds, 0);
  EXPECT_DOUBLE_EQ(call.Distance, 100.0);
  EXPECT_FALSE(sketchWindow.closingCalls[0]);
  EXPECT_EQ(state.EnvironmentObject->ArcAngle, 0) << "a line has no pending arc";
  EXPECT_TRUE(boxes().empty());

  EXPECT_FALSE(bold(dialog.North));
  EXPECT_FALSE(bold(dialog.East));
  for (const QLineEdit* field : {dialog.Degrees, dialog.Minutes, dialog.Distance})
    EXPECT_EQ(field->text(), "0");
  EXPECT_EQ(dialog.OvcNotebook1->currentIndex(), 0);
  EXPECT_EQ(focused(), dialog.North) << "quadrant bearings start at North";
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(registry->Boolean(setting::always_show::SurveyInputDialog));

  dialog.AutoClose->setChecked(true);
  click(dialog.South);
  // Reads as 10 degrees, then West, then a distance of 5. The focus moves between the fields
  // without a click.
  type("10W5");
  enter();
  enter();
  EXPECT_EQ(sketchWindow.applied.size(), 2u);
  EXPECT_FALSE(dialog.isVisible()) << "Close dialog after selection";
  // Closing after the call is remembered as the opposite setting, so the always-show flag is now
  // off.
  EXPECT_FALSE(registry->Boolean(setting::always_show::SurveyInputDialog));
}

TEST_F(SurveyInputTest, ADistanceInMetersIsTakenInFeetAndLoadsBackInMeters) {
  registry->SetInteger(setting::cad::UnitOfMeasure, 5);
  TDrawableArea* area = siteArea({{0, 0}, {0, 100}, {100, 100}});
  {
    TSurveyInputDialog dialog(state);
    dialog.North->click();
    dialog.Degrees->setText("1");
    dialog.East->click();
    dialog.Distance->setText("30.48");
    QTest::keyClick(dialog.Distance, Qt::Key_Return);
    dialog.OKBtnNoPlaceClick();
    ASSERT_EQ(sketchWindow.applied.size(), 1u);
    // The sketch gets feet: 30.48 / 0.3048000738591539 is 99.999975768, just short of 100.
    EXPECT_NEAR(sketchWindow.applied[0].Distance, 99.999975768, 1e-9);
  }
  TSurveyInputDialog modal(state);
  modal.setModal(true);
  modal.Area = area;
  // Call 1 is the side from (0, 0) to (0, 100), 100 feet due north, which comes back as about
  // 30.480007 metres.
  modal.LoadCall(1);
  EXPECT_EQ(modal.windowTitle(), "Survey Input (1)");
  EXPECT_TRUE(bold(modal.North));
  EXPECT_TRUE(modal.Distance->text().startsWith("30.480007"))
      << modal.Distance->text().toStdString();
  EXPECT_NEAR(modal.Distance->text().toDouble(), 100 * 0.3048000738591539, 1e-9);
}

TEST_F(SurveyInputTest, ACurveTypedByKeysShowsItsTextAndGoesToTheSketch) {
  siteArea({{0, 0}, {100, 0}});
  registry->SetBoolean(setting::always_show::SurveyInputDialog, true);
  TSurveyInputDialog dialog(state);
  showActive(dialog);
  // The asterisk of the number pad switches from the line page to the curve page.
  QTest::keyClick(focused(), Qt::Key_Asterisk, Qt::KeypadModifier);
  EXPECT_EQ(dialog.OvcNotebook1->currentIndex(), 1);
  EXPECT_EQ(focused(), dialog.Left);
  click(dialog.Left);
  type("100");
  enter();
  EXPECT_EQ(curvePage(dialog), "ArcAngle");
  // The two dots step over minutes and seconds and leave both at 0, so the angle is 90° 0' 0".
  type("90..");
  enter();
  EXPECT_EQ(curvePage(dialog), "Tangent");
  // Yes would make the curve tangent to the side before it. No means that the chord's bearing has
  // to be asked for.
  click(dialog.No);
  EXPECT_EQ(curvePage(dialog), "ChordBearing");
  EXPECT_EQ(dialog.ChordBearingCaption->text(), "&Chord Bearing:");
  click(dialog.ChordNorth);
  EXPECT_EQ(focused(), dialog.BearingDegrees);
  type("45");
  click(dialog.ChordEast);
  EXPECT_EQ(focused(), dialog.OKBtn);
  // The radius is taken from the dialog's own field, so this checks the sentence and not how the
  // number is formatted.
  EXPECT_EQ(dialog.Memo1->toPlainText(),
            QString::fromUtf8("THENCE along a curve to the Left, said curve having a radius of ") +
                dialog.Radius->text() +
                QString::fromUtf8(
                    "', a central angle of 90° 0' 0\", a chord which bears N 45° 0' 0\" E"));

  click(dialog.OKBtn);
  ASSERT_EQ(sketchWindow.applied.size(), 1u);
  const SurveyCall& call = sketchWindow.applied[0];
  EXPECT_EQ(call.IsLine, 0);
  EXPECT_EQ(call.CurveDir, kCurveLeft);
  EXPECT_DOUBLE_EQ(call.Radius, 100);
  EXPECT_EQ(call.DeltaDegrees, 90);
  EXPECT_EQ(call.DeltaMinutes, 0);
  EXPECT_EQ(call.DeltaSeconds, 0);
  // Tangency tells how the curve was finished: 0 after No here, and 2 after Close in the closing
  // curve test.
  EXPECT_EQ(call.Tangency, 0);
  EXPECT_EQ(call.BearingKind, 1);
  EXPECT_EQ(call.NorthSouth, kNorth);
  EXPECT_EQ(call.EastWest, kEast);
  EXPECT_EQ(call.ChordDegrees, 45);
  EXPECT_TRUE(boxes().empty());
}

// A curve typed in a sketch measured in metres shows its radius with the suffix of
// the sketch's lengths, not that of feet.
TEST_F(SurveyInputTest, ACurveInAMetricSketchShowsItsRadiusWithTheMetricSuffix) {
  sketch->Measurement = kUnitMetres;
  // The suffix comes from this setting, so a radius of 20 reads "20m" and not 20 with a foot mark.
  registry->SetText(setting::cad::ConvertDimensionText, "m");
  siteArea({{0, 0}, {30, 0}});
  TSurveyInputDialog dialog(state);
  showActive(dialog);
  QTest::keyClick(focused(), Qt::Key_Asterisk, Qt::KeypadModifier);
  click(dialog.Left);
  type("20");
  enter();
  type("90..");
  enter();
  // No bearing has been typed yet, so the sentence ends after the central angle.
  EXPECT_EQ(dialog.Memo1->toPlainText(),
            QString::fromUtf8("THENCE along a curve to the Left, said curve having a radius of "
                              "20m, a central angle of 90° 0' 0\""));
}

TEST_F(SurveyInputTest, EmptyEntersCycleTheLengthAndTheChordBearingKinds) {
  siteArea({{0, 0}, {100, 0}});
  TSurveyInputDialog dialog(state);
  showActive(dialog);
  dialog.Left->click();
  dialog.Radius->setText("50");
  QTest::keyClick(dialog.Radius, Qt::Key_Return);
  // Enter on an empty central angle does not stop the entry; it turns to the page that asks for a
  // length instead.
  QTest::keyClick(dialog.ArcAngleSeconds, Qt::Key_Return);
  EXPECT_EQ(curvePage(dialog), "ArcLength") << "no angle asks for a length";
  // Each Enter on an empty length changes what the field means, from arc to chord to tangent
  // length, and stays on the same page.
  for (const char* caption : {"C&hord Length:", "&Tangent Length:"}) {
    enter();
    EXPECT_EQ(dialog.ArcLengthCaption->text(), caption);
    EXPECT_EQ(curvePage(dialog), "ArcLength");
    // Takes the focus away first, so that the caption's key has to bring it back.
    dialog.OKBtn->setFocus();
    expectKeyFocuses(dialog.ArcLengthCaption, dialog.ArcLength);
  }
  // With the three kinds used up, one more Enter moves on to the tangency question and leaves
  // LengthKind at 4.
  enter();
  EXPECT_EQ(curvePage(dialog), "Tangent");
  EXPECT_EQ(dialog.LengthKind, 4);

  dialog.ArcLength->setText("60");
  click(dialog.No);
  // A direction chosen without any degrees works the same way: it steps from the chord bearing to
  // the next kind instead of finishing the call.
  for (const char* caption : {"&Radial Bearing In:", "&Radial Bearing Out:", "&Tangent Bearing:"}) {
    dialog.ChordWest->click();
    EXPECT_EQ(dialog.ChordBearingCaption->text(), caption);
    expectKeyFocuses(dialog.ChordBearingCaption, dialog.ChordNorth);
  }
  EXPECT_FALSE(bold(dialog.ChordWest)) << "the tangent bearing starts without a direction";
  EXPECT_EQ(focused(), dialog.ChordNorth);
  EXPECT_TRUE(boxes().empty());
  // The last kind has nothing to step to, so this click tries to finish the curve, and the data
  // does not suffice.
  dialog.ChordWest->click();
  EXPECT_EQ(boxes(), std::vector<std::string>{"Insufficient data to draw curve.|Entry Error"});
  EXPECT_TRUE(dialog.isVisible()) << "the modeless dialog stays";
}

TEST_F(SurveyInputTest, RefusalsShowTheirBoxesAndApplyNothing) {
  siteArea({{0, 0}, {100, 0}});
  TSurveyInputDialog dialog(state);
  showActive(dialog);

  dialog.OKBtnNoPlaceClick();
  EXPECT_EQ(boxes(), std::vector<std::string>{"Call not complete.|Call Error"});

  dialog.OvcNotebook1->setCurrentIndex(1);
  dialog.Radius->setFocus();
  // Enter in the radius field is refused while neither Left nor Right is chosen, and the focus
  // goes back to Left.
  enter();
  EXPECT_EQ(boxes(), std::vector<std::string>{"You must specify a direction.|Direction Error"});
  EXPECT_EQ(focused(), dialog.Left);

  dialog.Yes->click();
  EXPECT_EQ(boxes(), std::vector<std::string>{"Insufficient data to draw curve.|Entry Error"});
  EXPECT_TRUE(sketchWindow.applied.empty());

  // The sketch now reports that no outline is started. A modeless dialog cannot place a curve
  // then, and this refusal also closes it, unlike the ones above.
  sketchWindow.pobSet = false;
  dialog.Left->click();
  enter();
  EXPECT_EQ(boxes(), std::vector<std::string>{
                         "You must press ENTER or Left-Click to establish POB before entering "
                         "curve data.|Curve Error"});
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(sketchWindow.applied.empty());
}

TEST_F(SurveyInputTest, InsufficientCurveDataEndsAModalInstanceWithCancel) {
  TSurveyInputDialog dialog(state);
  dialog.setModal(true);
  dialog.show();
  // The same lack of data leaves a modeless dialog open, but a modal one ends as rejected, so its
  // caller gets no half-filled call.
  dialog.No->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(SurveyInputTest, AClosingCurveWithoutRadiusTakesItFromTheGapOrSaysItCannot) {
  struct Row {
    std::vector<pnt_2d> points;
    double radius;
    std::vector<std::string> boxes;
  };
  // Half the circumference of a circle of radius 50, about 157.08. Its chord is the diameter, 100.
  const double halfCircle = 3.14159265358979 * 50;
  // The second outline ends at (100, 0), so the gap back to (0, 0) is 100. That chord with an arc
  // of 157.08 gives a radius of 50. The first row has an outline without points and so no gap to
  // work from.
  for (const Row& row : {Row{{}, 0, {"Unable to calculate arc radius."}},
                         Row{{{0, 0}, {0, 60}, {100, 0}}, 50, {}}}) {
    SCOPED_TRACE(row.points.size());
    if (row.points.empty()) {
      page->AreaList.AddArea("", "SITE", 1, "", nullptr, 1);
      page->AreaList.CurrentArea->CreateOutline();
    } else {
      siteArea(row.points);
    }
    TSurveyInputDialog dialog(state);
    dialog.OvcNotebook1->setCurrentIndex(1);
    dialog.Left->click();
    // The arc is rounded to two decimals, which is why the radius is compared to within 0.01.
    dialog.ArcLength->setText(QString::number(halfCircle, 'f', 2));
    dialog.Close->click();
    // Throws away whatever the clicks so far have shown, so that only the boxes of OKBtnClick are
    // compared.
    boxes();
    dialog.OKBtnClick();
    EXPECT_NEAR(dialog.Call.Radius, row.radius, 1e-2);
    EXPECT_EQ(dialog.Call.Tangency, 2);
    std::vector<std::string> texts;
    for (const std::string& box : boxes()) texts.push_back(box.substr(0, box.find('|')));
    EXPECT_EQ(texts, row.boxes);
  }
}

TEST_F(SurveyInputTest, AModalInstanceEndsWithTheCallItHoldsButNotWithALineOfNoLength) {
  TDrawableArea* area = siteArea({{0, 0}, {0, 60}, {100, 60}});
  // A modal instance must work without a started outline, because it edits a call of an area it
  // was given.
  sketchWindow.pobSet = false;
  TSurveyInputDialog dialog(state);
  dialog.setModal(true);
  dialog.Area = area;
  dialog.LoadCall(2);
  dialog.show();
  // A zero length is refused and the dialog stays open, so the value can be corrected and accepted
  // below.
  dialog.Distance->setText("0");
  dialog.OKBtn->click();
  EXPECT_EQ(boxes(), std::vector<std::string>{"Call not complete.|Call Error"});
  EXPECT_TRUE(dialog.isVisible());
  dialog.Distance->setText("40");
  dialog.OKBtn->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Call.IsLine, 1);
  EXPECT_DOUBLE_EQ(dialog.Call.Distance, 40);
  EXPECT_TRUE(sketchWindow.applied.empty()) << "the caller places the call";

  // A curve typed over the loaded line takes no chord from it; the POB is there.
  TSurveyInputDialog curve(state);
  curve.setModal(true);
  curve.Area = area;
  curve.LoadCall(2);
  curve.show();
  curve.OvcNotebook1->setCurrentIndex(1);
  curve.Left->click();
  curve.Radius->setText("50");
  QTest::keyClick(curve.Radius, Qt::Key_Return);
  // No box about the POB appears although pobSet is false, since that rule holds for the modeless
  // dialog.
  EXPECT_TRUE(boxes().empty());
  EXPECT_TRUE(curve.isVisible());
  curve.ArcAngleDegrees->setText("90");
  curve.Close->click();
  curve.OKBtn->click();
  EXPECT_EQ(curve.Call.IsLine, 0);
  // The loaded line's length of 100 must not remain in the call once it has become a curve.
  EXPECT_EQ(curve.Call.Distance, 0);
}

TEST_F(SurveyInputTest, ALoadedCurveShowsItsPartsAndTheChordCaptions) {
  // A bulge is the tangent of a quarter of the arc's angle: tan(22.5°) is 0.41421356, so the first
  // side is an arc of 90°. With a chord of 100 its radius is 100 / (2 sin 45°), about 70.71.
  TDrawableArea* area = siteArea({{0, 0}, {100, 0}, {100, 100}}, false, {0.41421356, 0, 0});
  TSurveyInputDialog dialog(state);
  dialog.setModal(true);
  dialog.Area = area;
  dialog.LoadCall(1);
  EXPECT_EQ(dialog.OvcNotebook1->currentIndex(), 1);
  EXPECT_EQ(curvePage(dialog), "Direction");
  // Exactly one of the two directions is marked; which one is left open here.
  EXPECT_TRUE(bold(dialog.Left) != bold(dialog.Right));
  EXPECT_EQ(dialog.ArcAngleDegrees->text(), "90");
  EXPECT_NEAR(dialog.Radius->text().toDouble(), 100 / std::sqrt(2.0), 1e-6);
  EXPECT_EQ(dialog.ChordBearingCaption->text(), "&Chord Bearing:");
  EXPECT_EQ(dialog.ArcLengthCaption->text(), "Arc Length:");
}

TEST_F(SurveyInputTest, TheEntryPointsOpenOneModelessInstance) {
  siteArea({{0, 0}, {100, 0}});
  QWidget mainWindow;
  mainWindow.setGeometry(100, 100, 800, 600);
  SurveyInputWindow surveyInput(state);
  // The number chooses how the dialog opens: 0 goes to the curve page, and 3 below goes to the
  // line page with East already chosen.
  ASSERT_TRUE(surveyInput.ShowSurveyInput(0, &mainWindow));
  TSurveyInputDialog* dialog = surveyInput.SurveyInputDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->OvcNotebook1->currentIndex(), 1);
  EXPECT_EQ(dialog->x(), 100 + 800 - dialog->width() - 2) << "beside the right edge";
  ASSERT_TRUE(surveyInput.ShowSurveyInput(3, &mainWindow));
  // A second request reuses the open dialog instead of making another.
  EXPECT_EQ(surveyInput.SurveyInputDialog(), dialog);
  EXPECT_EQ(dialog->OvcNotebook1->currentIndex(), 0);
  EXPECT_TRUE(bold(dialog->East));
  // This bearing type disables the direction buttons, so a typed digit goes straight into Degrees.
  registry->SetInteger(setting::survey::SurveyBearingType, 2);
  ASSERT_TRUE(surveyInput.ShowSurveyInputWithChar('7', &mainWindow));
  EXPECT_EQ(dialog->Degrees->text(), "7");
  // Three requests served by one dialog clear the shortcuts once, which matches the single restore
  // when it closes.
  EXPECT_EQ(sketchWindow.shortcutsCleared, 1);
  dialog->close();
  // No event loop runs in the test, so the deletion that follows the close is carried out by hand.
  // Only then is the pointer expected to be null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(surveyInput.SurveyInputDialog(), nullptr);
  EXPECT_EQ(sketchWindow.shortcutsRestored, 1);
}

}  // namespace
}  // namespace vorn
