// Drawing an outline with the polyline command: prompts, closing, abandoning, side labels,
// snap and ortho, and rescaling to a vertex out of view.

#include <gtest/gtest.h>

#include <cmath>

#include "app/model/area_code_table.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/model/sketch_form_layout.h"
#include "app/sketch/tests/command_driver.h"
#include "database/kvdata.h"
#include "database/kventtypes.h"
#include "kernel/kvlist.h"
#include "platform/win/beep.h"
#include "platform/gdi/tests/image_match.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Draws outlines through simulated picks, moves and keys, then checks the area, its side labels,
// the page's entities and what the frame and panel were told. A test either makes an area current
// with startArea, or calls startOutline alone to draw a polyline that belongs to no area. Clicks
// then add vertices until one closes or ends the outline. The reply to a message box is set with
// answer() before the key or click that raises it, and the questions collect in asked. An outline
// still open has to be abandoned with Escape and IDYES before the next one can start.
class PolylineCommandTest : public CommandDriver {
 protected:
  TPolylineCommand& polyline() { return *commands().PolylineCommand; }
  // An area of the code made current and its outline started.
  TDrawableArea* startArea(const std::string& code) {
    TDrawableArea* area = addArea("Area", code);
    startOutline();
    return area;
  }
  // Kept apart from startArea because a fatal gtest assertion needs a function returning void. A
  // failure leaves this helper alone, so the calling test still runs on.
  void startOutline() {
    ASSERT_NE(commands().GetPolyline(), nullptr);
    polyline().StartPolyline();
  }
  // World length of n screen pixels at the current scale, so that a pick can be placed a known
  // number of pixels from a vertex.
  double pixels(int n) const { return PixelSizeInWorld(CurrentDrawing(), n); }
};

TEST_F(PolylineCommandTest, PromptsFollowTheOutline) {
  startArea("GLA1");
  EXPECT_EQ(frame.prompt, "Press ENTER or Left-Click the mouse to begin drawing.");
  click({0, 0});
  EXPECT_EQ(frame.prompt, "Move cursor to end of line and press ENTER or Left-Click the mouse.");
  EXPECT_EQ(panel->CursorNumber(), 6);
}

TEST_F(PolylineCommandTest, PobToleranceDecidesWhetherAPickNearTheFirstVertexCloses) {
  struct Case {
    int tolerance;
    int offsetPixels;
    bool closes;
  };
  // With a tolerance of 8 a pick 3 pixels off closes and one 5 pixels off does not, so the reach
  // is shorter than the setting itself. With 0 the pick must hit the vertex exactly.
  for (const Case& c : {Case{8, 3, true}, Case{8, 5, false}, Case{0, 0, true}, Case{0, 1, false}}) {
    SCOPED_TRACE(testing::Message() << c.tolerance << " / " << c.offsetPixels);
    registry->SetInteger(setting::cad::POBTolerance, c.tolerance);
    TDrawableArea* area = startArea("GLA1");
    clickAll({{0, 0}, {40, 0}, {40, 30}, {pixels(c.offsetPixels), 0}});
    EXPECT_EQ(area->Closed, c.closes);
    // A closing pick stores no vertex of its own: three corners stay three, while a miss becomes
    // the fourth.
    EXPECT_EQ(vertexCount(area), c.closes ? 3 : 4);
    if (!c.closes) {
      ASSERT_FALSE(area->Closed);
      click({0, 0});  // an exact hit always closes
      EXPECT_TRUE(area->Closed);
    }
    // The next pass starts a new outline, so this one must have ended whichever way it went.
    EXPECT_EQ(commands().ActiveCommand(), nullptr);
  }
}

TEST_F(PolylineCommandTest, SiteOutlineClosesOnlyOnThePobOrWhenItsEndsMeet) {
  placement(0);
  registry->SetBoolean(setting::cad::AutoCenterSketch, false);  // the picks stay where they are
  TDrawableArea* site = startArea("SITE");
  clickAll({{0, 0}, {40, 0}, {40, 30}, {0, 30}, {pixels(2), 0}});
  EXPECT_EQ(vertexCount(site), 5) << "near the POB adds a vertex";
  EXPECT_FALSE(site->Closed);
  click({0, 0});
  EXPECT_TRUE(site->Closed);
  // The near miss stays as the fifth vertex, and the exact closing pick adds none.
  EXPECT_EQ(vertexCount(site), 5);

  TDrawableArea* open = startArea("SITE");
  // The last pick lies 0.02 from the first vertex. It is stored as a fifth vertex and ends the
  // command, yet the area does not count as closed.
  clickAll({{100, 0}, {140, 0}, {140, 30}, {100, 30}, {100, 0.02}});
  EXPECT_EQ(commands().ActiveCommand(), nullptr) << "ends meeting finish the outline";
  EXPECT_FALSE(open->Closed);
  EXPECT_EQ(vertexCount(open), 5);
  // A label belongs to the vertex where its side ends, so index 0 would hold the closing side and
  // index 3 holds the side from (140, 30) to (100, 30).
  EXPECT_EQ(labelAt(open, 0), nullptr) << "no closing label";
  EXPECT_NE(labelAt(open, 3), nullptr);
}

TEST_F(PolylineCommandTest, ARepeatedPickBeepsForAnAreaAndEndsAnOpenPolyline) {
  TDrawableArea* area = startArea("GLA1");
  clickAll({{0, 0}, {40, 0}});
  // The counter runs on, so the test compares against its value just before the repeated pick.
  const int beeps = win::silentBeepCount();
  click({40, 0});
  EXPECT_EQ(win::silentBeepCount(), beeps + 1);
  EXPECT_EQ(vertexCount(area), 2);
  EXPECT_EQ(commands().ActiveCommand(), &polyline());
  // The area is still being drawn after the beep and must be abandoned before another outline can
  // begin.
  answer(IDYES);
  key(VK_ESCAPE);

  // No area is current any more, so this outline is a polyline of its own, and here the repeated
  // pick finishes it instead of beeping.
  startOutline();
  clickAll({{0, 0}, {40, 0}, {40, 0}});
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
  // New entities are appended to the list, so its tail is the polyline just drawn.
  entity* newest = static_cast<entity*>(CurrentDataArea()->entities->tail->data);
  EXPECT_EQ(verticesOf(newest)->count, 2);
}

TEST_F(PolylineCommandTest, ClosingAnOpenPolylineAsksForAnAreaAndNoKeepsAClosedPolyline) {
  // Set before drawing because the question comes up during the closing pick, inside clickAll.
  answer(IDNO);
  startOutline();
  clickAll({{0, 0}, {40, 0}, {40, 30}, {0, 0}});
  EXPECT_EQ(asked, std::vector<std::string>{"Do you wish to make this an area?"});
  EXPECT_EQ(page->AreaList.Count, 0);
  entity* newest = static_cast<entity*>(CurrentDataArea()->entities->tail->data);
  ASSERT_EQ(newest->entity_type, ENTITY_POLYLINE);
  // The lowest bit of flags marks the polyline as closed. That is why the pick back on (0, 0) need
  // not be stored and the count below is 3.
  EXPECT_EQ(static_cast<polyline_ent*>(newest->geometry)->flags & 1, 1);
  EXPECT_EQ(verticesOf(newest)->count, 3);
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
}

TEST_F(PolylineCommandTest, EscAsksBeforeAbandoningAndOtherCommandsWaitForTheOutline) {
  TDrawableArea* area = startArea("GLA1");
  clickAll({{0, 0}, {40, 0}});
  ASSERT_EQ(frame.summary, std::vector<std::string>{"GLA1"});
  answer(IDNO);
  key(VK_ESCAPE);
  EXPECT_EQ(asked, std::vector<std::string>{"Abandon drawing this area?"});
  // After No the area stays current and the command active, so drawing can go on where it stopped.
  EXPECT_EQ(page->AreaList.CurrentArea, area);
  EXPECT_EQ(commands().ActiveCommand(), &polyline());

  // Asking for another command while an outline is open yields null and a message, and the
  // polyline command stays active.
  EXPECT_EQ(commands().GetLine(), nullptr);
  EXPECT_EQ(asked.back(), "Close current area before continuing.");
  EXPECT_EQ(commands().ActiveCommand(), &polyline());

  answer(IDYES);
  key(VK_ESCAPE);
  EXPECT_EQ(page->AreaList.Count, 0);
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
  EXPECT_TRUE(frame.summary.empty());
}

TEST_F(PolylineCommandTest, AbandoningAfterTheFirstVertexFreesTheOutlineOnce) {
  // With a single vertex there is no side yet, but both the area and its outline entity exist and
  // must go.
  startArea("GLA1");
  click({0, 0});
  answer(IDYES);
  key(VK_ESCAPE);
  EXPECT_EQ(page->AreaList.Count, 0);
  EXPECT_EQ(CurrentDataArea()->entities->count, 0);
}

TEST_F(PolylineCommandTest, AnAbandonedAreaLeavesThePanelWithItsSidesAndLabels) {
  placement(0);
  // Painting what is pending first keeps the panel's initial drawing out of the comparison.
  panel->platformWindow().paintInvalidPart();
  // A deep copy is needed, since the surface is drawn on again below.
  const QImage empty = panel->platformWindow().surface()->pixels().copy();
  startArea("GLA1");
  clickAll({{0, 0}, {40, 0}, {40, 30}});
  ASSERT_EQ(CountDimensions(page->TextList), 2);
  // Shows that the sides and labels really reached the surface. Without this the final comparison
  // could pass with nothing ever drawn.
  ASSERT_NE(panel->platformWindow().surface()->pixels(), empty);
  answer(IDYES);
  key(VK_ESCAPE);
  ASSERT_EQ(page->AreaList.Count, 0);
  panel->platformWindow().paintInvalidPart();  // what the screen gets next
  EXPECT_TRUE(imagesMatch(empty, panel->platformWindow().surface()->pixels(), "abandoned"));
}

TEST_F(PolylineCommandTest, AutomaticPlacementLabelsEverySideOfARectangle) {
  placement(0);
  TDrawableArea* area = startArea("GLA1");
  clickAll({{0, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}});
  ASSERT_TRUE(area->Closed);
  EXPECT_DOUBLE_EQ(area->SqFt, 1200);
  // Indexed by the vertex where the side ends: index 0 is the closing side from (0, 30) to (0, 0),
  // 30 long, and index 1 the side from (0, 0) to (40, 0), 40 long.
  const char* texts[] = {"30.0'", "40.0'", "30.0'", "40.0'"};
  for (int index = 0; index < 4; ++index) {
    SCOPED_TRACE(index);
    ASSERT_NE(labelAt(area, index), nullptr);
    EXPECT_EQ(labelAt(area, index)->Text, texts[index]);
  }
  EXPECT_EQ(CountDimensions(page->TextList), 4);
  EXPECT_EQ(page->AreaList.CurrentArea, nullptr);
  EXPECT_EQ(frame.areasDone, 1) << "the frame heard that the area is done";
  EXPECT_EQ(frame.prompt, "Press Alt+first letter to select menu or select w/ mouse.");
}

TEST_F(PolylineCommandTest, AutoRotateTurnsLabelsThatWouldReadUpsideDown) {
  placement(0);
  registry->SetBoolean(setting::cad::AutoRotate, true);
  TDrawableArea* area = startArea("GLA1");
  clickAll({{40, 0}, {40, 30}, {0, 30}});
  // The side ending at vertex 1 runs straight up, hence 90. The next one runs left, at 180, and
  // its label is turned to 0 to stay readable.
  EXPECT_DOUBLE_EQ(labelAt(area, 1)->Rot_Ang, 90);
  EXPECT_DOUBLE_EQ(labelAt(area, 2)->Rot_Ang, 0) << "drawn right to left";
}

TEST_F(PolylineCommandTest, WithoutLabelsTheCursorComesBackToTheLastVertex) {
  placement(2);
  TDrawableArea* area = startArea("GLA1");
  clickAll({{0, 0}, {40, 0}, {40, 30}});
  EXPECT_EQ(CountDimensions(page->TextList), 0);
  EXPECT_EQ(labelAt(area, 2), nullptr);
  EXPECT_DOUBLE_EQ(panel->Input.CurrentCursor.World.x, 40);
  EXPECT_DOUBLE_EQ(panel->Input.CurrentCursor.World.y, 30);
  // Step 4 is the state in which the next click adds a vertex.
  EXPECT_EQ(polyline().Step, 4);
}

TEST_F(PolylineCommandTest, SnapAndOrthoRestAtThePobAndComeBackAfter) {
  registry->SetBoolean(setting::cad::SnapOn, true);
  registry->SetBoolean(setting::cad::OrthoOn, true);
  startArea("GLA1");
  clickAll({{0, 0}, {40, 0}, {40, 30}});
  // One pixel from the first vertex counts as being on it. Both settings are switched off in the
  // registry itself, so the command has to remember them and write them back.
  move({pixels(1), 0});
  EXPECT_FALSE(registry->Boolean(setting::cad::SnapOn));
  EXPECT_FALSE(registry->Boolean(setting::cad::OrthoOn));
  EXPECT_EQ(frame.commandLine, " At POB! ");
  EXPECT_TRUE(frame.commandLineShown);
  EXPECT_EQ(panel->CursorNumber(), 1);
  move({20, 20});
  EXPECT_TRUE(registry->Boolean(setting::cad::SnapOn));
  EXPECT_TRUE(registry->Boolean(setting::cad::OrthoOn));
  EXPECT_FALSE(frame.commandLineShown);
  // This time the outline is closed while both settings are off, so finishing the command must
  // restore them just as moving away did.
  move({0, 0});
  click({0, 0});
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
  EXPECT_TRUE(registry->Boolean(setting::cad::SnapOn));
  EXPECT_TRUE(registry->Boolean(setting::cad::OrthoOn));
}

TEST_F(PolylineCommandTest, PlusAndMinusSizeTheLabelsWithinTheirLimits) {
  startArea("GLA1");
  // Heights are negative, so a larger label lies further below zero. Growing from -198 stops at
  // -200 and shrinking from -8 stops at -6, however many presses follow.
  polyline().LabelHeight = -198;
  for (int press = 0; press < 4; ++press) key(VK_ADD);
  EXPECT_EQ(polyline().LabelHeight, -200);
  // The font size follows the height at three quarters, fraction dropped: 200 gives 150, and 6
  // gives 4.
  EXPECT_EQ(environment->DefaultDimensionFont.Size, 150);
  polyline().LabelHeight = -8;
  for (int press = 0; press < 4; ++press) key(VK_OEM_MINUS);
  EXPECT_EQ(polyline().LabelHeight, -6);
  EXPECT_EQ(environment->DefaultDimensionFont.Size, 4);
}

TEST_F(PolylineCommandTest, AVertexOutOfViewRescalesToTheEntitiesAndNoForm) {
  registry->SetBoolean(setting::survey::SurveyAutoRescaleSketch, true);
  const std::int32_t form = state.CurrentFormId;
  // With no current form the rescale has just the drawn entities to fit. The id is put back right
  // after the picks, ahead of the checks.
  state.CurrentFormId = 0;
  TDrawableArea* area = startArea("GLA1");
  clickAll({{0, 0}, {150, 0}, {150, 60}});
  state.CurrentFormId = form;
  EXPECT_EQ(vertexCount(area), 3);
  EXPECT_DOUBLE_EQ(page->PrintScale, 264);
}

TEST_F(PolylineCommandTest, F7HandsRiseAndRunToTheCurveDialogAndAChangedRunMovesTheCursor) {
  struct Case {
    const char* name;
    bool ok;
    double run;
    std::int32_t step;
    pnt_2d cursor;
  };
  // The last vertex is (20, 0) and the cursor rests at (30, 0.00005), a run of 10. Accepting 15
  // moves the cursor to 20 + 15 = 35 on the exact rise of 0. Accepting 10 unchanged leaves it
  // where it was but still goes on to step 5.
  const Case cases[] = {
      {"run changed", true, 15, 5, {35, 0}},
      {"unchanged", true, 10, 5, {30, 0.00005}},
      {"cancelled", false, 15, 4, {30, 0.00005}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from -1, which the dialog is not expected to show, proves that it was really
    // opened.
    double riseShown = -1;
    double runShown = -1;
    frame.curveDialog = [&](double& rise, double& run, double) {
      riseShown = rise;
      runShown = run;
      // Written even when the dialog is cancelled, so that case also shows the value being
      // ignored.
      run = c.run;
      return c.ok;
    };
    startArea("GLA1");
    clickAll({{0, 0}, {20, 0}});
    move({30, 0.00005});
    key(VK_F7);
    EXPECT_EQ(riseShown, 0) << "within 1e-4 of nothing";
    EXPECT_NEAR(runShown, 10, 1e-9);
    EXPECT_EQ(polyline().Step, c.step);
    EXPECT_NEAR(panel->Input.CurrentCursor.World.x, c.cursor.x, 1e-9);
    EXPECT_NEAR(panel->Input.CurrentCursor.World.y, c.cursor.y, 1e-9);
    answer(IDYES);
    key(VK_ESCAPE);
    ASSERT_EQ(commands().ActiveCommand(), nullptr);
  }
}

TEST_F(PolylineCommandTest, WhileAVertexMovesF7ActsOnlyOnATwoVertexPolyline) {
  int opened = 0;
  // Counts the call and then returns false, so the dialog is cancelled and the outline stays as it
  // is.
  frame.curveDialog = [&](double&, double&, double) { return ++opened, false; };
  TDrawableArea* area = startArea("GLA1");
  clickAll({{0, 0}, {20, 0}});
  // Puts the command into its vertex-moving state by hand, without a real drag.
  polyline().Step = 8;
  polyline().EditedPolyline = area->Outline;
  key(VK_F7);
  EXPECT_EQ(opened, 1);
  // Back to the drawing step, so that the click adds a third vertex.
  polyline().Step = 4;
  click({20, 20});
  ASSERT_EQ(vertexCount(area), 3);
  polyline().Step = 8;
  key(VK_F7);
  // Still 1: with three vertices the key opens no dialog.
  EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace vorn
