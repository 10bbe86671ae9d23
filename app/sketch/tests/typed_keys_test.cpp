// The sketch window's keys over a small panel: typed entries carried out, cursor steps
// and jumps, key records for the active command, the wheel and the hidden form's key;
// and survey calls placed on the outline.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <utility>

#include "app/model/area_code_table.h"
#include "app/model/bulge_geometry.h"
#include "app/model/entity_records.h"
#include "app/model/program_state.h"
#include "app/model/sketch_file.h"
#include "app/model/window_instance.h"
#include "app/sketch/polygon_command.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/tests/sketch_fixture.h"
#include "display/kvzoom.h"
#include "platform/ui/window.h"
#include "platform/ui/window_api.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Drives a sketch form and its panel through their key, wheel and survey-call handlers, then
// checks the cursor, the entry line, the prompts, the message boxes and the outline. Keys typed
// through the fixture collect in the form's entry until an arrow or Enter carries them out, or Esc
// or Backspace takes them back. Corners are placed by moving the cursor first and pressing Enter
// second, since the pick is taken where the cursor is. Settings come from the registry, so tests
// write them there before pressing the keys that depend on them.
constexpr WORD kTab = 9, kEnter = 13, kEsc = 27, kPageUp = 33, kHome = 36, kLeft = 37, kUp = 38,
               kRight = 39, kDown = 40;

// One world unit a pixel, the origin in the panel's middle; the sketch window owns the
// panel without a window of its own.
class TypedKeysTest : public SketchFixture {
 protected:
  // The base class goes first because the registry and the panel used below come from it. Form and
  // panel are then pointed at each other before the cursor is placed, so that keys and moves find
  // both sides connected.
  void SetUp() override {
    SketchFixture::SetUp();
    useDefaultTable();
    // Sides are left unlabelled: placing a label by hand would take the keys meant for
    // the outline.
    registry->SetInteger(setting::cad::DimensionPlacement, 2);
    // The recorded boxes are kept outside the fixture, so ones left by an earlier test would upset
    // the tests that count them.
    win::clearRecordedMessageBoxes();
    kv_zoom_vport_center(CurrentDrawing(), 0, {0, 0}, 100);
    form.SetPanel(panel.get());
    panel->Form = &form;
    placeCursor({0, 0});
  }
  // The form is a member of this class and is destroyed only after TearDown returns. Both links
  // between form and panel are therefore cut here, before the base class takes its own part down.
  void TearDown() override {
    panel->Form = nullptr;
    form.SetPanel(nullptr);
    win::setMessagePresenter({});
    win::clearRecordedMessageBoxes();
    state.DDAList = nullptr;
    SketchFixture::TearDown();
  }
  // Puts the cursor exactly on the point even while snap is on: with a snap width of 7 an x of 1.3
  // stays 1.3. The jump flag is cleared afterwards, so a test that finds it set knows that a later
  // key or command did it.
  void placeCursor(const pnt_2d& at) {
    panel->Input.NoSnapOnce = true;
    panel->MoveCursorEx(at);
    panel->Input.JumpFlag = false;
  }
  pnt_2d cursor() const { return panel->Input.CurrentCursor.World; }
  // Keys as the window's preview hands them on; the character is what the key types.
  void press(WORD key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, char character = 0) {
    form.FormKeyDown(key, modifiers, character);
  }
  // Sends the upper-case code as the key and the character itself beside it, so 'x' goes out as
  // key 'X' with character 'x'. The cast to unsigned char is needed because toupper is undefined
  // for negative values.
  void type(const std::string& keys) {
    for (char ch : keys) {
      const WORD key =
          ch == '\t' ? kTab : static_cast<WORD>(std::toupper(static_cast<unsigned char>(ch)));
      press(key, Qt::NoModifier, ch);
    }
  }
  void freeLine(const pnt_2d& from, const pnt_2d& to) {
    commands().LineCommand->AddFreeFormLine(from, to, 0);
  }
  // An outline begun with a corner at each point, picked by Enter.
  TDrawableArea* outlineThrough(std::initializer_list<pnt_2d> corners) {
    // The polyline check below is an EXPECT because an ASSERT returns without a value, which does
    // not compile in a function that returns a pointer.
    TDrawableArea* area = addArea("Area", "GLA1");
    EXPECT_NE(commands().GetPolyline(), nullptr);
    commands().PolylineCommand->StartPolyline();
    for (const pnt_2d& corner : corners) {
      placeCursor(corner);
      press(kEnter);
    }
    return area;
  }
  // A closed outline does not repeat its first corner: a tract with four corners still counts 4
  // after closing, not 5.
  static int vertexCount(const TDrawableArea* area) {
    return ItemCount(PolylineVertices(area->Outline));
  }

  TSketchForm form{state};
};

// Each row: what is typed, the key that carries it out, and where the cursor goes from
// the origin; the last line drawn heads east.
struct Carried {
  std::string keys;
  WORD key;
  // Measured from the origin, so it serves both as a distance moved and as a position. The outline
  // test uses it as a position: its second side, 30 up from (40, 0), is written {40, 30}.
  pnt_2d moved;
};

TEST_F(TypedKeysTest, TypedEntriesMoveTheCursorExactlyAndClearTheLine) {
  const double halfInch = 10 + 6.5 / 12;
  const Carried rows[] = {
      {"12", kLeft, {-12, 0}},
      {"12", kUp, {0, 12}},
      {"7.25", kDown, {0, -7.25}},
      {"10", kHome, {-10 / std::sqrt(2.0), 10 / std::sqrt(2.0)}},
      {"10L", kEnter, {0, 10}},
      {"10R", kEnter, {0, -10}},
      {"10L30I", kEnter, {10 * std::cos(150 * kPi / 180), 10 * std::sin(150 * kPi / 180)}},
      {"10R30I", kEnter, {10 * std::cos(210 * kPi / 180), 10 * std::sin(210 * kPi / 180)}},
      {"10\t6\t1/2\t45", kEnter, {halfInch * std::cos(kPi / 4), halfInch * std::sin(kPi / 4)}},
  };
  // Snap is on with a width that does not divide the typed lengths, so a move that was wrongly
  // snapped would show: 7.25 would end on 7.
  registry->SetBoolean(setting::cad::SnapOn, true);
  registry->SetReal(setting::cad::SnapWidth, 7);
  registry->SetReal(setting::cad::SnapHeight, 7);
  for (const Carried& row : rows) {
    placeCursor({0, 0});
    // Reset for each row, since L and R turn from the last line and the expected points assume
    // that it heads east.
    panel->Input.LastLineAngle = 0;
    type(row.keys);
    EXPECT_TRUE(frame.commandLineShown) << row.keys;
    press(row.key);
    EXPECT_NEAR(cursor().x, row.moved.x, 1e-9) << row.keys;
    EXPECT_NEAR(cursor().y, row.moved.y, 1e-9) << row.keys;
    EXPECT_FALSE(frame.commandLineShown) << row.keys;
    EXPECT_EQ(form.CommandLine().GetMode(), 0) << row.keys;
  }
}

TEST_F(TypedKeysTest, ShownTextAndClearedPrompt) {
  // Set by hand so that the empty prompt checked after typing shows that the entry took it away.
  frame.prompt = "Move cursor to end of line and press ENTER or Left-Click the mouse.";
  type("10@6");
  EXPECT_EQ(frame.commandLine, " 10' @ 6 ");
  EXPECT_TRUE(frame.commandLineShown);
  EXPECT_EQ(frame.prompt, "");
  press(VK_F7 & 0xFFFF);
  EXPECT_FALSE(frame.commandLineShown) << "a function key clears the entry";
  EXPECT_EQ(form.CommandLine().GetMode(), 0);
}

TEST_F(TypedKeysTest, RectanglesAndPolygonsGoToThePolygonCommand) {
  placeCursor({5, 5});
  type("10X5");
  press(kEnter);
  // Each typed figure waits for its placement pick.
  TPolygonCommand* polygon = commands().PolygonCommand.get();
  ASSERT_EQ(commands().ActiveCommand(), polygon);
  EXPECT_EQ(polygon->PlaceWidth, 10);
  EXPECT_EQ(polygon->PlaceHeight, 5);
  EXPECT_EQ(frame.prompt, "Pick the placement point of the rectangle:");
  // Gives up the waiting rectangle, so that the second entry is typed with no command running.
  press(kEsc);
  ASSERT_EQ(commands().ActiveCommand(), nullptr);
  type("10@6");
  press(kEnter);
  ASSERT_EQ(commands().ActiveCommand(), polygon);
  EXPECT_EQ(polygon->Step, 7) << "the placed polygon's step";
}

struct Step {
  WORD key;
  Qt::KeyboardModifiers modifiers;
  // Chooses which pair of sizes applies: the snap width and height when true, the step width and
  // height when false.
  bool snapOn;
  pnt_2d moved;
};

TEST_F(TypedKeysTest, ArrowsStepBySnapOrStepSizesAndShiftByATenth) {
  // The four sizes all differ, so the distance moved tells which setting was used: 5 to the right
  // can only be the step width, and 3 up only the snap height.
  registry->SetReal(setting::cad::SnapWidth, 2);
  registry->SetReal(setting::cad::SnapHeight, 3);
  registry->SetReal(setting::cad::StepWidth, 5);
  registry->SetReal(setting::cad::StepHeight, 4);
  // Home moves by the snap width along the diagonal, not by width and height separately: 2 / 1.414
  // is about 1.414 on each axis, which makes a move 2 long.
  const double diagonal = 2 / std::sqrt(2.0);
  const Step rows[] = {
      {kRight, Qt::NoModifier, false, {5, 0}},
      {kUp, Qt::NoModifier, false, {0, 4}},
      {kRight, Qt::NoModifier, true, {2, 0}},
      {kUp, Qt::NoModifier, true, {0, 3}},
      {kHome, Qt::NoModifier, true, {-diagonal, diagonal}},
      {kRight, Qt::ShiftModifier, true, {0.1, 0}},
      {kDown, Qt::ShiftModifier, false, {0, -0.1}},
      {kHome, Qt::ControlModifier, false, {0, 0}},
      {kPageUp, Qt::AltModifier, false, {0, 0}},
  };
  for (const Step& row : rows) {
    registry->SetBoolean(setting::cad::SnapOn, row.snapOn);
    // The start lies off the snap grid on purpose. A step is added to the position and not rounded
    // to the grid, so a snap width of 2 leads from 0.3 to 2.3.
    placeCursor({0.3, 0.3});
    press(row.key, row.modifiers);
    EXPECT_NEAR(cursor().x, 0.3 + row.moved.x, 1e-9) << row.key << " " << row.modifiers;
    EXPECT_NEAR(cursor().y, 0.3 + row.moved.y, 1e-9) << row.key << " " << row.modifiers;
  }
}

// A refused first key must not leave an entry of length 0 behind: the arrow steps as
// with nothing typed, and Esc reaches the command.
TEST_F(TypedKeysTest, ARefusedFirstKeyLeavesTheEntryEmpty) {
  registry->SetReal(setting::cad::StepWidth, 5);
  press('R', Qt::NoModifier, 'R');
  EXPECT_FALSE(frame.commandLineShown);
  press(kRight);
  EXPECT_NEAR(cursor().x, 5, 1e-9);

  addArea("Area", "GLA1");
  ASSERT_NE(commands().GetPolyline(), nullptr);
  commands().PolylineCommand->StartPolyline();
  // Picks the first point, so that there is an outline for Esc to ask about.
  press(kEnter);
  win::clearRecordedMessageBoxes();
  press('R', Qt::NoModifier, 'R');
  press(kEsc, Qt::NoModifier, char(kEsc));
  const auto boxes = win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Abandon drawing this area?");
}

// Esc takes back the entry's last item, then the entry, and only then reaches the
// outline, which asks whether to abandon it.
TEST_F(TypedKeysTest, EscUndoesTheEntryBeforeItReachesTheCommand) {
  addArea("Area", "GLA1");
  ASSERT_NE(commands().GetPolyline(), nullptr);
  commands().PolylineCommand->StartPolyline();
  press(kEnter);
  type("10X5");
  // The first Esc drops the X and the 5 together and leaves the 10, the second drops the 10, and
  // the third finds nothing typed and goes on to the outline.
  press(kEsc, Qt::NoModifier, char(kEsc));
  EXPECT_EQ(frame.commandLine, " 10' ");
  EXPECT_TRUE(frame.commandLineShown);
  press(kEsc, Qt::NoModifier, char(kEsc));
  EXPECT_FALSE(frame.commandLineShown);
  EXPECT_TRUE(win::recordedMessageBoxes().empty());
  press(kEsc, Qt::NoModifier, char(kEsc));
  ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(win::recordedMessageBoxes()[0].text, "Abandon drawing this area?");

  // Backspace in a mode beyond a length alone clears the whole entry.
  type("10L45");
  press(8, Qt::NoModifier, char(8));
  EXPECT_FALSE(frame.commandLineShown);
  EXPECT_EQ(form.CommandLine().GetMode(), 0);
}

// With no command running Esc takes back a typed entry too, and keeps the selection;
// with nothing typed it clears the selection.
TEST_F(TypedKeysTest, EscWithNoCommandClearsTheEntryFirst) {
  freeLine({0, 0}, {20, 0});
  commands().Selection().SelectAllFreeFormLines(*page);
  // Esc would go to a running command, so the test needs none active for the selection to be what
  // Esc acts on.
  ASSERT_EQ(commands().ActiveCommand(), nullptr);
  ASSERT_EQ(commands().Selection().Count(), 1);
  type("20");
  ASSERT_TRUE(frame.commandLineShown);
  press(kEsc, Qt::NoModifier, char(kEsc));
  EXPECT_FALSE(frame.commandLineShown);
  EXPECT_FALSE(form.CommandLine().SomethingTyped());
  EXPECT_EQ(commands().Selection().Count(), 1);
  // If the 20 had been hidden but still held, this key would show 205 instead of 5.
  type("5");
  EXPECT_EQ(frame.commandLine, " 5' ") << "the entry shown is the one held";
  press(kEsc, Qt::NoModifier, char(kEsc));
  press(kEsc, Qt::NoModifier, char(kEsc));
  EXPECT_EQ(commands().Selection().Count(), 0);
}

// A key that would make a length longer than any side is refused: the entry keeps
// the length typed so far.
TEST_F(TypedKeysTest, AKeyMakingALengthOutOfRangeIsRefused) {
  struct Row {
    std::string keys;
    std::string shown;
  };
  // The rows go up to the limit in feet, in decimals and in inches. After 123456 the remaining
  // digits are refused one by one, even the last 0, which would have made 1234560. The inches stop
  // at 9999999, about 833333 feet, since one more 9 would make over 8 million feet.
  const Row rows[] = {
      {"12345678901234567890", " 123456' "},
      {"999999.59", " 999999.59' "},
      {"0\t99999999999", " 0' 9999999\" "},
  };
  for (const Row& row : rows) {
    type(row.keys);
    EXPECT_EQ(frame.commandLine.toStdString(), row.shown) << row.keys;
    // One Backspace empties the line here, so the next row does not continue the number of this
    // one.
    press(8, Qt::NoModifier, char(8));
    EXPECT_FALSE(frame.commandLineShown) << row.keys;
  }
}

TEST_F(TypedKeysTest, EnterWithALengthAloneGoesToTheCommand) {
  addArea("Area", "GLA1");
  ASSERT_NE(commands().GetPolyline(), nullptr);
  commands().PolylineCommand->StartPolyline();
  // Away from the origin, so that the checks below can tell a cursor that stayed from one that was
  // moved by the 12 or sent back to the origin.
  placeCursor({3, 4});
  type("12");
  press(kEnter);
  EXPECT_EQ(cursor().x, 3);
  EXPECT_EQ(cursor().y, 4);
  EXPECT_TRUE(commands().PolylineCommand->Started)
      << "Enter picked the first point where the cursor is";
  EXPECT_FALSE(frame.commandLineShown);
}

TEST_F(TypedKeysTest, AnOutlineClosedOnItsBeginningByTypedMovesLeavesNoRedBehind) {
  TDrawableArea* area = outlineThrough({{0, 0}});
  // Three sides of a 40 by 30 rectangle. The fourth, 30 down, is typed after the loop, because the
  // readout and the red indicator have to be checked while the outline is still open.
  const Carried sides[] = {{"40", kRight, {40, 0}}, {"30", kUp, {40, 30}}, {"40", kLeft, {0, 30}}};
  for (const Carried& side : sides) {
    type(side.keys);
    press(side.key);
    EXPECT_NEAR(cursor().x, side.moved.x, 1e-9) << side.keys;
    EXPECT_NEAR(cursor().y, side.moved.y, 1e-9) << side.keys;
    // The typed move only brings the cursor to the corner; this second key draws the side to it.
    press(kEnter);
  }
  ASSERT_EQ(frame.readouts[Readout::Drawn], QStringLiteral("To POB"));
  ASSERT_TRUE(frame.indicatorsActive) << "the way back to the beginning shows in red";
  type("30");
  press(kDown);
  press(kEnter);
  ASSERT_TRUE(area->Closed);
  // 40 times 30.
  EXPECT_DOUBLE_EQ(area->SqFt, 1200);
  EXPECT_EQ(frame.readouts[Readout::Drawn], QStringLiteral("Drawn"));
  EXPECT_FALSE(frame.indicatorsActive);
}

struct Unit {
  std::string code;
  std::int32_t unitOfMeasure;
  // World units the cursor covers for a typed length of 1.
  double feet;
};

TEST_F(TypedKeysTest, MoveCursorTakesSurveyUnitsOnSiteAreas) {
  // The unit counts for the SITE code alone: 2 gives 66 there and 1 on GLA1. The value 0x82 reads
  // the same as 2, while 9 and -1 match no unit and leave the length as it is.
  const Unit rows[] = {{"SITE", 2, 66},        {"GLA1", 2, 1}, {"SITE", 0x82, 66},
                       {"SITE", 5, 3.2808391}, {"SITE", 9, 1}, {"SITE", -1, 1}};
  for (const Unit& row : rows) {
    addArea("Area", row.code);
    registry->SetInteger(setting::cad::UnitOfMeasure, row.unitOfMeasure);
    placeCursor({0, -40});
    // One unit straight up. From -40 a unit of 66 ends at 26, and x has to stay 0.
    panel->MoveCursor(1, 90);
    EXPECT_NEAR(cursor().y, -40 + row.feet, 1e-9) << row.code << " " << row.unitOfMeasure;
    EXPECT_NEAR(cursor().x, 0, 1e-9);
  }
}

TEST_F(TypedKeysTest, CtrlJumpsStepFromLineToLineUnsnapped) {
  registry->SetBoolean(setting::cad::SnapOn, true);
  registry->SetReal(setting::cad::SnapWidth, 7);
  registry->SetReal(setting::cad::SnapHeight, 7);
  // The line at 10.5 is there to be passed over. From 10 it is only half a unit away, so the next
  // jump goes on to 20.
  for (double y : {10.0, 10.5, 20.0, 30.0}) freeLine({-50, y}, {50, y});
  const Qt::KeyboardModifiers nextLine = Qt::ControlModifier | Qt::ShiftModifier;
  placeCursor({1.3, 0});
  // The second 30 is a jump with no line left above: the cursor stays where it is, but the jump
  // flag is still set.
  for (double expected : {10.0, 20.0, 30.0, 30.0}) {
    press(kUp, nextLine);
    EXPECT_NEAR(cursor().y, expected, 1e-9)
        << "the crossing nearer than a step is the line the cursor is on";
    EXPECT_NEAR(cursor().x, 1.3, 1e-9);
    EXPECT_TRUE(panel->Input.JumpFlag);
  }
  press(kDown, Qt::ControlModifier);
  EXPECT_NEAR(cursor().y, 20, 1e-9) << "Ctrl alone goes to the next vertex's level";

  // With this setting Ctrl alone jumps from line to line as Ctrl and Shift did. The second press
  // shows it: going by vertex levels would stop at 10.5, while the line rule goes on from 10 to
  // 20.
  registry->SetBoolean(setting::cad::ControlForcedEnhancedPop, true);
  placeCursor({1.3, 0});
  press(kUp, Qt::ControlModifier);
  EXPECT_NEAR(cursor().y, 10, 1e-9);
  press(kUp, Qt::ControlModifier);
  EXPECT_NEAR(cursor().y, 20, 1e-9);
}

TEST_F(TypedKeysTest, VertexLevelsAndTheFirstVertexLevel) {
  // Sets up levels at 5, 12 and 12.05 across two separate lines. From 5 the jump ends on 12.05,
  // since 12 is within a tenth of it.
  freeLine({-40, 5}, {-30, 12.05});
  freeLine({20, 12}, {30, 12});
  placeCursor({0, 0});
  press(kUp, Qt::ControlModifier);
  EXPECT_NEAR(cursor().y, 5, 1e-9);
  press(kUp, Qt::ControlModifier);
  EXPECT_NEAR(cursor().y, 12.05, 1e-9) << "levels within a tenth of each other count as one";
  press(kLeft, Qt::ControlModifier);
  EXPECT_NEAR(cursor().x, -30, 1e-9);

  addArea("Area", "GLA1");
  ASSERT_NE(commands().GetPolyline(), nullptr);
  commands().PolylineCommand->StartPolyline();
  placeCursor({-7, 3});
  press(kEnter);
  placeCursor({15, 25});
  press(kEnter);
  // Ctrl with Alt lines the cursor up with the outline's first vertex, one axis for each key. Left
  // takes over its x of -7 and keeps y at 25; Down then takes over its y of 3, which brings the
  // cursor onto that vertex.
  press(kLeft, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_NEAR(cursor().x, -7, 1e-9);
  EXPECT_NEAR(cursor().y, 25, 1e-9);
  press(kDown, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_NEAR(cursor().y, 3, 1e-9);
}

TEST_F(TypedKeysTest, JumpToClosestPositionNeverTakesThePointUnderTheCursor) {
  // The candidates are the line ends at distances 0, 30, 20 and 45. The one at 0 is left out, so
  // -20 wins. Once midpoints count, the one at 15 is nearer still.
  freeLine({0, 0}, {30, 0});
  freeLine({-20, 0}, {-45, 0});
  placeCursor({0, 0});
  form.JumptoCursor1Click();
  EXPECT_EQ(cursor().x, -20);
  EXPECT_TRUE(panel->Input.JumpFlag);
  placeCursor({0, 0});
  registry->SetBoolean(setting::cad::MidpointGeometrics, true);
  form.JumptoCursor1Click();
  EXPECT_EQ(cursor().x, 15) << "the midpoint of the first line";

  freeLine({-10, 30}, {10, 30});
  placeCursor({0, 31});
  form.JumptoMidpoint1Click();
  EXPECT_EQ(cursor().x, 0);
  EXPECT_EQ(cursor().y, 30);
}

TEST_F(TypedKeysTest, WheelStepsThePrintScaleAndKeepsItAboveZero) {
  // A wheel step changes the scale by 36 whatever its present value: 120 goes up to 156, and two
  // steps down give 84. A wheel value of 0 and a step that would reach 0 leave both the scale and
  // the change count alone.
  page->SetPrintScale(120);
  form.FormMouseWheel(120);
  EXPECT_EQ(page->PrintScale, 156);
  EXPECT_EQ(panel->Instance.Block->ChangeCount, 1);
  form.FormMouseWheel(-120);
  form.FormMouseWheel(-120);
  EXPECT_EQ(page->PrintScale, 84);
  form.FormMouseWheel(0);
  EXPECT_EQ(page->PrintScale, 84);
  EXPECT_EQ(panel->Instance.Block->ChangeCount, 3);
  page->SetPrintScale(36);
  form.FormMouseWheel(-120);
  EXPECT_EQ(page->PrintScale, 36) << "a step to 0 would read as 120";
  EXPECT_EQ(panel->Instance.Block->ChangeCount, 3);
}

// The panel hands its keys to the window unchanged: a length typed through it moves the
// cursor as one typed in the window does. Tab and the arrows are no dialog keys.
TEST_F(TypedKeysTest, ThePanelsKeysReachTheWindowAndTabAndArrowsMoveNoFocus) {
  for (char typed : std::string("12")) panel->FormKeyPress(typed);
  WORD left = kLeft;
  // The key is passed by reference, and the handler sets it to 0 once it has used it.
  panel->FormKeyDown(left, Qt::NoModifier);
  EXPECT_EQ(left, 0) << "consumed";
  EXPECT_NEAR(cursor().x, -12, 1e-9);
  EXPECT_NEAR(cursor().y, 0, 1e-9);

  // Each pair is the key handed in and what must be left of it. A 0 keeps the dialog from moving
  // the focus, while Enter and Esc pass through unchanged.
  const std::pair<WORD, WORD> dialogKeys[] = {
      {kTab, 0}, {kLeft, 0}, {kUp, 0}, {kRight, 0}, {kDown, 0}, {kEnter, kEnter}, {kEsc, kEsc}};
  for (const auto& [key, kept] : dialogKeys) {
    WORD code = key;
    TSketchForm::CMDialogKey(code);
    EXPECT_EQ(code, kept) << key;
  }
}

// Any one of the twelve fields makes the subject not empty.
TEST_F(TypedKeysTest, TheSubjectIsEmptyWhileNoFieldHoldsText) {
  TSubjectInformation& subject = panel->Instance.Block->SketchFile->Subject;
  EXPECT_TRUE(panel->IsSubjectEmpty());
  // The first field, one from the middle and the last. Each is cleared again before the next, so
  // that it has to make the subject non-empty by itself.
  for (std::size_t field : {0u, 7u, 11u}) {
    subject.Fields[field] = "x";
    EXPECT_FALSE(panel->IsSubjectEmpty()) << field;
    subject.Fields[field].clear();
  }
  EXPECT_TRUE(panel->IsSubjectEmpty());
}

// Painting the window paints the panel again.
TEST_F(TypedKeysTest, FormPaintPaintsThePanelAgain) {
  int paints = 0;
  panel->OnPaint = [&](TMyPanel*) { ++paints; };
  // Marks the whole panel as painted, so that the count of 0 below proves no earlier paint request
  // is waiting to be taken for the form's.
  ValidateRect(panel->hwnd(), nullptr);
  panel->platformWindow().paintInvalidPart();
  EXPECT_EQ(paints, 0);
  form.FormPaint();
  panel->platformWindow().paintInvalidPart();
  EXPECT_EQ(paints, 1);
}

TEST_F(TypedKeysTest, ShiftAltCtrlPageUpShowsOnlyTheHiddenForm) {
  type("12");
  WORD key = kPageUp;
  form.FormKeyDown(key, Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier, 0);
  EXPECT_EQ(frame.hiddenFormsShown, 1);
  EXPECT_EQ(cursor().x, 0);
  EXPECT_EQ(cursor().y, 0);
  EXPECT_EQ(form.CommandLine().GetLength(), 12) << "the entry is left alone";
}

// Builds a straight call whose bearing turns from north or south towards east or west by the given
// degrees. Fields not set here keep their defaults. A call due south has 0 degrees and passes 0
// for the east or west side.
SurveyCall lineCall(std::uint8_t northSouth, std::int32_t degrees, std::uint8_t eastWest,
                    double distance) {
  SurveyCall call;
  call.IsLine = 1;
  call.NorthSouth = northSouth;
  call.EastWest = eastWest;
  call.Degrees = degrees;
  call.Distance = distance;
  return call;
}

TEST_F(TypedKeysTest, ALineCallMovesFromTheLastVertexAndItsSideIsDrawn) {
  kv_zoom_vport_center(CurrentDrawing(), 0, {0, 0}, 400);
  TDrawableArea* area = outlineThrough({{0, 0}});
  // Moved off the vertex on purpose. The call has to start from the corner at the origin and end
  // at 100 times cos 45, or 70.7107; starting from the cursor it would end at 75.7107.
  placeCursor({5, 5});
  panel->ApplySurveyCall(lineCall(kNorth, 45, kEast, 100), false);
  EXPECT_NEAR(cursor().x, 70.7107, 1e-4);
  EXPECT_NEAR(cursor().y, 70.7107, 1e-4);
  ASSERT_EQ(vertexCount(area), 2) << "Enter drew the side";
  const pnt_2d end = VertexPoint(ItemEntity(LastItem(PolylineVertices(area->Outline))));
  EXPECT_NEAR(end.x, 70.7107, 1e-4);
  EXPECT_NEAR(end.y, 70.7107, 1e-4);
}

TEST_F(TypedKeysTest, ATangentCurveContinuesTheStraightSide) {
  // The side ends at (0, -10) heading east. A left curve of radius 10 that continues it has its
  // centre at the origin, so a quarter turn ends at (10, 0).
  outlineThrough({{-20, -10}, {0, -10}});
  SurveyCall curve;
  curve.Tangency = 1;
  curve.Radius = 10;
  curve.CurveDir = kCurveLeft;
  curve.DeltaDegrees = 90;
  panel->PlaceSurveyCall(curve);
  EXPECT_NEAR(cursor().x, 10, 1e-9) << "a quarter circle to the left from a side heading east";
  EXPECT_NEAR(cursor().y, 0, 1e-9);
  EXPECT_NEAR(state.EnvironmentObject->ArcAngle, 90, 1e-9);
  EXPECT_EQ(state.EnvironmentObject->ArcDirection, 1);
}

TEST_F(TypedKeysTest, ACurveWithoutARadiusMovesNothing) {
  outlineThrough({{-20, -10}, {0, -10}});
  // Neither the last vertex nor the origin, so a refused curve that still moved the cursor to its
  // starting point would be noticed.
  placeCursor({3, 4});
  win::clearRecordedMessageBoxes();
  SurveyCall curve;
  curve.DeltaDegrees = 90;
  panel->ApplySurveyCall(curve, false);
  const auto boxes = win::recordedMessageBoxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].text, "Arc radius can not be equal to zero.");
  EXPECT_EQ(cursor().x, 3);
  EXPECT_EQ(cursor().y, 4);
}

TEST_F(TypedKeysTest, TheClosingCallClosesTheTract) {
  kv_zoom_vport_center(CurrentDrawing(), 0, {0, 0}, 400);
  TDrawableArea* area = outlineThrough({{0, 0}, {40, 0}, {40, 30}, {0, 30}});
  // Runs 30 due south from the last corner (0, 30) and so ends on the first. The flag is true for
  // this closing call and false for the calls that leave the outline open.
  panel->ApplySurveyCall(lineCall(kSouth, 0, 0, 30), true);
  EXPECT_NEAR(cursor().y, 0, 1e-9) << "the call ends on the first corner";
  EXPECT_TRUE(area->Closed);
  EXPECT_EQ(vertexCount(area), 4);
  EXPECT_NEAR(area->SqFt, 1200, 1e-6);
}

}  // namespace
}  // namespace vorn
