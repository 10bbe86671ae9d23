// The deed-call window: calls typed prompt by prompt into its entry, the table of the
// page's tracts, its expansion, and the call edits through the sketch window.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QWindow>

#include "app/dialogs/deed_call_dialog.h"
#include "app/dialogs/tests/survey_dialog_fixture.h"
#include "platform/win/beep.h"

namespace vorn {
namespace {

// Drives the deed-call window as a user would, with keys, clicks and typed answers, against a
// sketch window that records what it is asked to do. Each answer moves the entry through numbered
// states, where 0 waits for a new call, and the window title shows the prompt of the current
// state. A finished call reaches the sketch and the entry returns to 0, while a refused answer
// leaves the state as it was and raises a message box. The later tests expand the window and work
// on its table, where edits run inside the sketch while the window waits.
constexpr char kStartPrompt[] =
    "Enter direction (N), (S), (E), (W) or (C)urve, (G)oto Corner, (A)uto-Close. ESC to close "
    "dialog.";
constexpr char kDegreesPrompt[] = "Enter degrees (0-90) and press ENTER. ESC to reset call.";
// Expected boxes are written as the message text, a bar and the caption.
const std::string kNoPob =
    "You must press ENTER or Left-Click to establish POB before entering curve data.|Curve Error";

class DeedCallTest : public SurveyDialogTest {
 protected:
  void SetUp() override {
    SurveyDialogTest::SetUp();
    // Labels are placed at once; placing them by hand hides the window meanwhile.
    registry->SetInteger(setting::cad::DimensionPlacement, 0);
  }
  // Types the text into the entry and presses Enter there.
  static void answer(TViewDeedCallDialog& dialog, const char* text) {
    // Clearing first lets an empty answer really be empty, even in a state where the dialog has
    // filled in a default such as the y of the tangency question.
    dialog.Input->clear();
    QTest::keyClicks(dialog.Input, QString::fromLatin1(text));
    QTest::keyClick(dialog.Input, Qt::Key_Return);
  }
  // Reads one column from top to bottom. Each cell must hold an item, because the result of item()
  // is used without a check.
  static QStringList column(const TViewDeedCallDialog& dialog, int c) {
    QStringList texts;
    for (int r = 0; r < dialog.OvcTable1->rowCount(); ++r)
      texts << dialog.OvcTable1->item(r, c)->text();
    return texts;
  }
};

// One typed sequence and what it must lead to. The states run parallel to the entries, so both
// lists need the same length.
struct Typed {
  const char* name;
  std::vector<const char*> entries;
  std::vector<int> states;  // after each entry
  std::vector<std::string> boxes;
  int vertices;  // of the site area being drawn
  bool pob;
  std::size_t applied;
  bool open;  // the window after the last entry
};

class DeedCallEntryTest : public DeedCallTest, public testing::WithParamInterface<Typed> {};

// Runs one sequence in a fresh dialog. After each entry the state is compared with the list and
// the title with the prompt of that state; messages and applied calls are compared once at the
// end.
TEST_P(DeedCallEntryTest, EntriesMoveThroughTheStatesOrAreRefused) {
  const Typed& typed = GetParam();
  std::vector<pnt_2d> points;
  // Places the vertices in a zigzag so that neighbours never coincide: two give (0,0) and (10,10).
  for (int i = 0; i < typed.vertices; ++i) points.push_back({i * 10.0, (i % 2) * 10.0});
  siteArea(points);
  sketchWindow.pobSet = typed.pob;
  TViewDeedCallDialog dialog(state);
  showActive(dialog);
  EXPECT_EQ(dialog.windowTitle(), kStartPrompt);
  for (std::size_t i = 0; i < typed.entries.size(); ++i) {
    answer(dialog, typed.entries[i]);
    SCOPED_TRACE(typed.entries[i]);
    // An entry may close the window, as C does without a point of beginning; the state it leaves
    // is then not checked.
    if (!dialog.isVisible()) break;
    EXPECT_EQ(dialog.Entry().State, typed.states[i]);
    EXPECT_EQ(dialog.windowTitle().toStdString(), dialog.Entry().Prompt());
  }
  EXPECT_EQ(boxes(), typed.boxes);
  EXPECT_EQ(sketchWindow.applied.size(), typed.applied);
  EXPECT_EQ(dialog.isVisible(), typed.open);
}

// For a line, 2, 3 and 4 take degrees, minutes and seconds, 5 east or west and 1 the distance; "N"
// with 90 skips from 2 straight to 1. For a curve, 6 takes the side, 14 the radius and 8 to 10 the
// angle. Without an angle or radius, 11 to 13 ask in turn for another measure, and the first one
// given leads to 15, the tangency. Answering N there opens up to three bearing questions, at 16,
// 21 and 26; leaving all three empty refuses the curve. A tangent curve needs a side before it, so
// a single vertex is refused.
INSTANTIATE_TEST_SUITE_P(
    Sequences, DeedCallEntryTest,
    testing::Values(
        Typed{"Line", {"N", "45", "", "", "E", "100"}, {2, 3, 4, 5, 1, 0}, {}, 2, true, 1, true},
        Typed{"DueNorth", {"n", "90", "50"}, {2, 1, 0}, {}, 2, true, 1, true},
        Typed{"NotALetter", {"x"}, {0}, {"Invalid input.|Error"}, 2, true, 0, true},
        Typed{"DegreesOutOfRange",
              {"N", "95", "4x"},
              {2, 2, 2},
              {"Invalid input.|Error", "Invalid input.|Error"},
              2,
              true,
              0,
              true},
        Typed{"MinutesOutOfRange",
              {"S", "10", "60"},
              {2, 3, 3},
              {"Invalid input.|Error"},
              2,
              true,
              0,
              true},
        Typed{"EmptyDistance",
              {"w", ""},
              {1, 1},
              {"Distance cannot be zero.|Error"},
              2,
              true,
              0,
              true},
        Typed{"AreaNotStarted", {"A"}, {0}, {"Area not started.|Close Error"}, 2, true, 0, true},
        Typed{"CurveWithoutPob", {"C"}, {0}, {kNoPob}, 2, false, 0, false},
        Typed{"FirstSideTangent",
              {"C", "L", "100", "90", "", "", "Y"},
              {6, 14, 8, 9, 10, 15, 15},
              {"Cannot make first segment tangent.|Tangent Error"},
              1,
              true,
              0,
              true},
        Typed{"TangentCurve",
              {"C", "L", "100", "90", "", "", "Y"},
              {6, 14, 8, 9, 10, 15, 0},
              {},
              2,
              true,
              1,
              true},
        Typed{"CurveLeftUnrecorded",
              {"C", "R", "", "", "", "", "C"},
              {6, 14, 11, 12, 13, 15, 0},
              {},
              2,
              true,
              0,
              true},
        Typed{"ChordBearing",
              {"C", "R", "50", "", "", "", "30", "N", "N", "45", "", "", "W"},
              {6, 14, 8, 9, 10, 11, 15, 16, 17, 18, 19, 20, 0},
              {},
              2,
              true,
              1,
              true},
        Typed{"NoBearingAtAll",
              {"C", "R", "50", "90", "", "", "N", "", "", ""},
              {6, 14, 8, 9, 10, 15, 16, 21, 26, 0},
              {"Insufficient data to draw curve.|Curve Error"},
              2,
              true,
              0,
              true}),
    [](const testing::TestParamInfo<Typed>& info) { return info.param.name; });

TEST_F(DeedCallTest, TypedCallsReachTheSketchInFeet) {
  // With this setting the typed distance is in meters, while the call handed to the sketch is in
  // feet.
  registry->SetInteger(setting::cad::UnitOfMeasure, 5);
  siteArea({{0, 0}, {10, 0}});
  TViewDeedCallDialog dialog(state);
  showActive(dialog);
  for (const char* entry : {"N", "45", "", "", "E"}) answer(dialog, entry);
  EXPECT_EQ(dialog.windowTitle(), "Enter distance and press ENTER. ESC to close dialog.");
  answer(dialog, "100");
  ASSERT_EQ(sketchWindow.applied.size(), 1u);
  const SurveyCall& line = sketchWindow.applied[0];
  EXPECT_EQ(line.IsLine, 1);
  EXPECT_EQ(line.NorthSouth, kNorth);
  EXPECT_EQ(line.EastWest, kEast);
  EXPECT_EQ(line.Degrees, 45);
  EXPECT_EQ(line.Minutes, 0);
  EXPECT_EQ(line.Seconds, 0);
  // 100 meters times 3.2808391 gives 328.08391, and the tolerance is tight enough to reject a
  // factor rounded differently.
  EXPECT_NEAR(line.Distance, 328.08391, 1e-9);
  EXPECT_EQ(dialog.windowTitle(), kStartPrompt);
  // The text of the finished call goes back to the typed unit, so it reads 100.0 Meters and not
  // 328.
  EXPECT_EQ(dialog.LastCall->text(), QString::fromUtf8("North  45° 00\"  East 100.0 Meters"))
      << "degrees and seconds were entered, the minutes left empty";
  EXPECT_EQ(dialog.Input->text(), "");

  // The same dialog takes a second call without any reset, and small letters count like capitals.
  for (const char* entry : {"C", "l", "100", "90", "", "", "y"}) answer(dialog, entry);
  ASSERT_EQ(sketchWindow.applied.size(), 2u);
  const SurveyCall& curve = sketchWindow.applied[1];
  EXPECT_EQ(curve.IsLine, 0);
  EXPECT_EQ(curve.CurveDir, kCurveLeft);
  EXPECT_DOUBLE_EQ(curve.Radius, 100) << "radius in feet whatever the unit";
  EXPECT_EQ(curve.DeltaDegrees, 90);
  EXPECT_EQ(curve.Tangency, 1);
}

TEST_F(DeedCallTest, PromptsOfTheFirstStatesAndTheTangencyDefault) {
  siteArea({{0, 0}, {10, 0}});
  TViewDeedCallDialog dialog(state);
  showActive(dialog);
  answer(dialog, "N");
  EXPECT_EQ(dialog.windowTitle(), kDegreesPrompt);
  answer(dialog, "x");
  // Because the refused text stays selected, the next typing replaces it.
  EXPECT_EQ(dialog.Input->selectedText(), "x") << "the refused text is selected";
  EXPECT_EQ(dialog.windowTitle(), kDegreesPrompt);
  EXPECT_EQ(boxes(), std::vector<std::string>{"Invalid input.|Error"});
  // The bearing type is looked up when an answer is judged, so changing it in the middle of a call
  // already counts: 95 degrees, refused under the sequence test's settings, is now accepted.
  registry->SetInteger(setting::survey::SurveyBearingType, 2);
  answer(dialog, "95");
  EXPECT_EQ(dialog.windowTitle(), "Enter minutes (0-59) and press ENTER. ESC to reset call.");
  EXPECT_EQ(dialog.CurrentCall->text(), QString::fromUtf8("North  95° "));
  QTest::keyClick(dialog.Input, Qt::Key_Escape);
  // boxes() hands over the messages since its previous call, so the earlier "Invalid input." does
  // not appear again.
  EXPECT_EQ(boxes(), std::vector<std::string>{"Reset current call?|Reset Call"});
  EXPECT_EQ(dialog.Entry().State, 0);
  EXPECT_EQ(dialog.CurrentCall->text(), "");

  // The empty answer skips the radius and angle, and 12 is accepted as the measure asked for in
  // state 11, which leads straight to the tangency question.
  for (const char* entry : {"C", "L", "", "12"}) answer(dialog, entry);
  EXPECT_EQ(dialog.Entry().State, 15);
  // The prefilled y is selected, so Enter alone accepts it and typing another letter replaces it.
  EXPECT_EQ(dialog.Input->text(), "y");
  EXPECT_EQ(dialog.Input->selectedText(), "y");

  // Two presses are needed: the first resets the call in progress after asking, and only in state
  // 0 does the second close the window. The boxes() between them just discards the question.
  QTest::keyClick(dialog.Input, Qt::Key_Escape);
  boxes();
  QTest::keyClick(dialog.Input, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible()) << "Esc in state 0 closes";
}

TEST_F(DeedCallTest, StayOnTopWindowsStepDownWhileResetCurrentCallAsks) {
  siteArea({{0, 0}, {10, 0}});
  TViewDeedCallDialog dialog(state);
  showActive(dialog);
  answer(dialog, "N");
  // The flag is read from the native window handle, which exists only once the dialog has been
  // shown.
  auto onTop = [&] { return bool(dialog.windowHandle()->flags() & Qt::WindowStaysOnTopHint); };
  ASSERT_TRUE(onTop());
  std::vector<bool> onTopWhileAsked;
  // This presenter takes over from the fixture's, so that the flag can be sampled at the moment
  // the question is up and the answer can be No.
  win::setMessagePresenter([&](const win::MessageBoxRequest& request) {
    onTopWhileAsked.push_back(onTop());
    return request.text == "Reset current call?" ? IDNO : IDOK;
  });
  QTest::keyClick(dialog.Input, Qt::Key_Escape);
  win::setMessagePresenter({});
  // A single false shows both that the question came once and that the window was not on top
  // meanwhile, when it could have covered the box.
  EXPECT_EQ(onTopWhileAsked, std::vector<bool>{false});
  EXPECT_TRUE(onTop()) << "on top again after the answer";
  EXPECT_EQ(dialog.Entry().State, 2) << "No keeps the call";
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DeedCallTest, TheWindowOpensCentredOnTheMainWindow) {
  QWidget mainWindow;
  mainWindow.setGeometry(120, 90, 900, 700);
  DeedCallWindow deedCalls(state);
  deedCalls.ShowDeedCallTable(false, &mainWindow);
  TViewDeedCallDialog* dialog = deedCalls.DeedCallDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->frameGeometry().center(), mainWindow.frameGeometry().center());
  // Moving it off centre makes the next check meaningful: a second call that centred the window
  // again would lose this position.
  dialog->move(10, 20);
  deedCalls.ShowDeedCallTable(true, &mainWindow);
  EXPECT_EQ(dialog->pos(), QPoint(10, 20)) << "brought forward where it is";
  dialog->close();
  // Closing only schedules the deletion, and no event loop runs here to carry it out. Sending the
  // deferred deletes frees the dialog before the main window and the owner go out of scope.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(DeedCallTest, LabelsPlacedByHandHideTheWindow) {
  registry->SetInteger(setting::cad::DimensionPlacement, 1);
  siteArea({{0, 0}, {10, 0}});
  TViewDeedCallDialog dialog(state);
  showActive(dialog);
  // E goes straight to the distance, so two answers complete a call.
  for (const char* entry : {"E", "12"}) answer(dialog, entry);
  EXPECT_EQ(sketchWindow.applied.size(), 1u);
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DeedCallTest, GotoCornerHidesTheWindowWhileItRuns) {
  siteArea({{0, 0}, {10, 0}});
  TViewDeedCallDialog dialog(state);
  showActive(dialog);
  answer(dialog, "G");
  EXPECT_EQ(sketchWindow.gotoCorners, 1);
  // One entry of true means the window was hidden during the command; the next line checks that it
  // came back.
  EXPECT_EQ(sketchWindow.hiddenDuringGotoCorner, std::vector<bool>{true});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.Entry().State, 0);
}

TEST_F(DeedCallTest, ExpansionShowsTheTableAtItsHeight) {
  TViewDeedCallDialog dialog(state);
  showActive(dialog);
  EXPECT_EQ(dialog.ExpandBtn->text(), ">> &Expand");
  EXPECT_FALSE(dialog.OvcTable1->isVisible());
  // QRect::bottom() is the last row inside the rectangle, so 1 is added to reach the edge of the
  // panel; the other 2 are the margin below it.
  EXPECT_EQ(dialog.height(), dialog.Panel1->geometry().bottom() + 1 + 2);
  QTest::keyClick(dialog.Input, Qt::Key_F11, Qt::ControlModifier);
  EXPECT_EQ(dialog.ExpandBtn->text(), "<< Co&llapse");
  EXPECT_TRUE(dialog.Expand());
  EXPECT_EQ(dialog.height(), 181);
  for (const QWidget* part :
       std::initializer_list<const QWidget*>{dialog.OvcTable1, dialog.ShortCalls, dialog.Label1,
                                             dialog.EditCall, dialog.InsertCall, dialog.DeleteCall})
    EXPECT_TRUE(part->isVisible());
  EXPECT_EQ(dialog.OvcTable1->columnWidth(1), dialog.OvcTable1->width() - 40 - 19);
  dialog.ExpandBtn->click();
  EXPECT_FALSE(dialog.Expand());
  EXPECT_FALSE(dialog.OvcTable1->isVisible());
}

TEST_F(DeedCallTest, TheTableNumbersTheCallsOfEachTractAndWaitsAtTheNextCall) {
  siteArea({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);
  // The first tract is closed and its four vertices give four calls. This one is open, so its
  // three vertices give two calls and a third, empty row for the call to come.
  siteArea({{200, 0}, {300, 0}, {300, 50}});
  TViewDeedCallDialog dialog(state);
  dialog.ExpandBtnClick();
  showActive(dialog);
  const QStringList numbers = column(dialog, 0);
  const QStringList texts = column(dialog, 1);
  EXPECT_EQ(numbers, QStringList({"", "", "1 -", "2 -", "3 -", "4 -", "", "", "", "", "", "", "",
                                  "1 -", "2 -", "3 -"}))
      << texts.join('\n').toStdString();
  EXPECT_TRUE(texts[2].startsWith("THENCE")) << texts[2].toStdString();
  EXPECT_EQ(texts.back(), "") << "where the next call goes";
  const int active = dialog.OvcTable1->currentRow();
  EXPECT_EQ(active, numbers.size() - 1);
  EXPECT_EQ(dialog.CallNumber->text(), "P/U");
  EXPECT_TRUE(dialog.EditCall->isEnabled());
  const QColor blue(0, 0, 255);
  EXPECT_EQ(dialog.OvcTable1->item(2, 0)->foreground().color(), blue);
  EXPECT_NE(dialog.OvcTable1->item(active, 0)->foreground().color(), blue);
  for (int r = 0; r < dialog.OvcTable1->rowCount(); ++r) {
    // A row is 3 pixels plus 14 for each line of text: 17 for one line, 31 for two, 45 for three.
    const int height = dialog.OvcTable1->rowHeight(r);
    EXPECT_TRUE(height == 17 || (height - 3) % 14 == 0) << r << ": " << height;
  }
  dialog.OvcTable1->setCurrentCell(0, 0);
  EXPECT_FALSE(dialog.EditCall->isEnabled()) << "the title is no call";

  const int longRows = [&] {
    int count = 0;
    for (int r = 0; r < dialog.OvcTable1->rowCount(); ++r)
      count += dialog.OvcTable1->rowHeight(r) > 17;
    return count;
  }();
  EXPECT_GT(longRows, 0) << "long calls wrap";
  // The long text is kept before the click, since the check box changes the table's texts in
  // place.
  const QString longCall = column(dialog, 1)[2];
  dialog.ShortCalls->click();
  EXPECT_LT(column(dialog, 1)[2].size(), longCall.size()) << "abbreviated calls";
  dialog.close();
  // The settings and the sketch's menu check mark are compared after closing, when the choices
  // made in the window must have been kept.
  EXPECT_TRUE(registry->Boolean(setting::survey::SurveyShortCalls));
  EXPECT_TRUE(registry->Boolean(setting::survey::SurveyExpandInputDialog));
  EXPECT_TRUE(sketchWindow.abbreviateChecked);
}

TEST_F(DeedCallTest, CallEditsRunOnTheActiveRowAndTheWindowWaitsForThem) {
  siteArea({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);
  TViewDeedCallDialog dialog(state);
  dialog.ExpandBtnClick();
  showActive(dialog);
  EXPECT_EQ(column(dialog, 0).filter(" -").size(), 4) << "a closed tract waits for no next call";
  // Two heading rows come before the first call, so call n is in row n + 1.
  dialog.OvcTable1->setCurrentCell(3, 0);  // call 2
  bool enabledMeanwhile = true, openMeanwhile = false;
  int beeps = 0;
  // Runs inside the sketch's edit command, while the click on Edit has not yet returned. The
  // buttons must be disabled, and close() must be refused with one beep. The variable beeps holds
  // the count before the attempt and then the difference.
  sketchWindow.whileEditing = [&] {
    enabledMeanwhile = dialog.EditCall->isEnabled() || dialog.DeleteCall->isEnabled();
    beeps = win::silentBeepCount();
    dialog.close();
    openMeanwhile = dialog.isVisible();
    beeps = win::silentBeepCount() - beeps;
  };
  dialog.EditCall->click();
  EXPECT_FALSE(enabledMeanwhile);
  EXPECT_TRUE(openMeanwhile);
  EXPECT_EQ(beeps, 1);
  EXPECT_TRUE(dialog.Idle());
  // The hook closes the dialog, so it must not run during the edits that follow.
  sketchWindow.whileEditing = nullptr;
  EXPECT_EQ(dialog.OvcTable1->currentRow(), dialog.OvcTable1->rowCount() - 1)
      << "an edit refills the table, which ends at its last row";
  dialog.OvcTable1->setCurrentCell(3, 0);

  // Keys and buttons lead to the same commands: I, Insert and the button insert, D, Delete and the
  // button delete, and Return, E and a double click edit. Inserts and deletes keep the row, but an
  // edit moves to the last one, so the row is chosen again after each edit.
  dialog.OvcTable1->setFocus();
  QTest::keyClick(dialog.OvcTable1, Qt::Key_I);
  QTest::keyClick(dialog.OvcTable1, Qt::Key_Delete);
  dialog.InsertCall->click();
  QTest::keyClick(dialog.OvcTable1, Qt::Key_D);
  QTest::keyClick(dialog.OvcTable1, Qt::Key_Insert);
  dialog.DeleteCall->click();
  EXPECT_EQ(dialog.OvcTable1->currentRow(), 3) << "the same row after insert and delete";
  QTest::keyClick(dialog.OvcTable1, Qt::Key_Return);
  dialog.OvcTable1->setCurrentCell(3, 0);
  QTest::keyClick(dialog.OvcTable1, Qt::Key_E);

  dialog.OvcTable1->setCurrentCell(3, 0);
  // Mouse events need a position inside the viewport, so the row is scrolled into view before its
  // rectangle is taken.
  dialog.OvcTable1->scrollToItem(dialog.OvcTable1->item(3, 1), QAbstractItemView::PositionAtTop);
  const QRect cell = dialog.OvcTable1->visualItemRect(dialog.OvcTable1->item(3, 1));
  QTest::mouseClick(dialog.OvcTable1->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(dialog.OvcTable1->viewport(), Qt::LeftButton, {}, cell.center());
  using Edit = std::pair<char, std::int16_t>;
  // The list follows the order of the actions above and holds ten edits, all on call 2. The single
  // click before the double click adds none.
  EXPECT_EQ(sketchWindow.edits, (std::vector<Edit>{{'E', 2},
                                                   {'I', 2},
                                                   {'D', 2},
                                                   {'I', 2},
                                                   {'D', 2},
                                                   {'I', 2},
                                                   {'D', 2},
                                                   {'E', 2},
                                                   {'E', 2},
                                                   {'E', 2}}));
  EXPECT_EQ(sketchWindow.shortcutsCleared, 1 + 10) << "the window's own, then one per edit";

  // The command is still recorded as the eleventh edit before it ends by the exception. The window
  // must then leave its waiting state as after a normal return, or its buttons would stay disabled
  // and it could not be closed.
  sketchWindow.editThrows = true;
  dialog.OvcTable1->setCurrentCell(3, 0);
  dialog.EditCall->click();
  EXPECT_EQ(sketchWindow.edits.size(), 11u);
  EXPECT_TRUE(dialog.Idle()) << "a command ending by an exception leaves the window usable";
  EXPECT_TRUE(dialog.EditCall->isEnabled());
  dialog.close();
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DeedCallTest, TheEntryPointsOpenOneWindow) {
  siteArea({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);
  DeedCallWindow deedCalls(state);
  deedCalls.ShowDeedCallTable(false);
  TViewDeedCallDialog* dialog = deedCalls.DeedCallDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->Expand());
  deedCalls.ShowDeedCallTable(true);
  // The second entry point reuses the open window and only expands it, so the pointer stays the
  // same.
  EXPECT_EQ(deedCalls.DeedCallDialog(), dialog);
  EXPECT_TRUE(dialog->Expand());
  const int rows = dialog->OvcTable1->rowCount();
  siteArea({{200, 0}, {300, 0}, {300, 50}, {200, 50}}, true);
  // The open table does not have to follow the page by itself; this call rebuilds it with the
  // added tract.
  deedCalls.RefreshDeedCallTable();
  EXPECT_GT(dialog->OvcTable1->rowCount(), rows);
  dialog->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Once the deferred delete has run, the owner reports no dialog rather than a pointer to a freed
  // one.
  EXPECT_EQ(deedCalls.DeedCallDialog(), nullptr);
}

}  // namespace
}  // namespace vorn
