// The line command: lines by two picks, the keys and buttons of a chain of free-form
// lines, the curve of a line and its alignment.

#include <gtest/gtest.h>

#include "app/model/entity_records.h"
#include "app/model/program_state.h"
#include "app/sketch/commands.h"
#include "app/sketch/geo_snap.h"
#include "app/sketch/selector_command.h"
#include "app/sketch/tests/command_driver.h"
#include "database/kventtypes.h"

namespace vorn {
namespace {

// Reads back what the line command drew by looking at the last entity of the current data area, so
// a test has to look before anything else is added there.
class LineCommandTest : public CommandDriver {
 protected:
  TLineCommand& line() { return *commands().LineCommand; }
  static std::int32_t entityCount() { return ItemCount(EntitiesOf(CurrentDataArea())); }
  // The vertices of the newest entity, a polyline.
  static std::vector<pnt_2d> newestLine() {
    std::vector<pnt_2d> points;
    const list_hdr* vertices = PolylineVertices(LastEntity(CurrentDataArea()));
    for (const list_item* item = vertices ? vertices->head : nullptr; item; item = item->next) {
      const auto* vertex = static_cast<const entity*>(item->data);
      const pnt_3d& at = static_cast<const vertex_ent*>(vertex->geometry)->pnt;
      points.push_back({at.x, at.y});
    }
    return points;
  }
  // The bulge of a side is stored on the vertex where the side starts, so for a two-point line it
  // is found on the first one. The entity must be a polyline with at least one vertex.
  static double newestBulge() {
    const list_hdr* vertices = PolylineVertices(LastEntity(CurrentDataArea()));
    return static_cast<const vertex_ent*>(
               static_cast<const entity*>(vertices->head->data)->geometry)
        ->bulge;
  }
};

TEST_F(LineCommandTest, BothStartsDrawOneLineByTwoPicksAndEnd) {
  struct Case {
    const char* name;
    void (TLineCommand::*start)();
    const char* firstPrompt;
    const char* secondPrompt;
  };
  const Case cases[] = {
      {"line", &TLineCommand::StartLine,
       "Pick first point on line:", "Pick the second point on line:"},
      {"by midpoint", &TLineCommand::StartLineByMidpoint,
       "Pick first point on line defining midpoint:",
       "Pick second point on line defining midpoint:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int32_t before = entityCount();
    TLineCommand* command = commands().GetLine();
    ASSERT_EQ(command, &line());
    (command->*c.start)();
    EXPECT_EQ(frame.prompt.toStdString(), c.firstPrompt);
    click({-20, 10});
    EXPECT_EQ(frame.prompt.toStdString(), c.secondPrompt);
    EXPECT_TRUE(line().RubberLine.Active());
    click({30, 10});
    EXPECT_EQ(commands().ActiveCommand(), nullptr);
    EXPECT_FALSE(line().RubberLine.Active());
    EXPECT_EQ(entityCount(), before + 1);
    const std::vector<pnt_2d> points = newestLine();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].x, -20);
    EXPECT_EQ(points[1].x, 30);
    EXPECT_EQ(points[1].y, 10);
  }
}

TEST_F(LineCommandTest, ALineDrawnWhileAnAreaWaitsForItsFirstPointIsAFreeLine) {
  addArea("Area", "GLA1");
  commands().GetPolyline()->StartPolyline();
  // Taken while the area command waits for its first point. Starting the line ends that command,
  // and the area without an outline is dropped from the page with it.
  const std::int32_t before = entityCount();
  commands().GetLine()->StartLine();
  clickAll({{-20, 10}, {30, 10}});
  EXPECT_EQ(entityCount(), before + 1) << "one line, no empty polyline beside it";
  EXPECT_EQ(newestLine().size(), 2u);
  EXPECT_EQ(page->AreaList.Count, 0) << "no area left open without an outline";
  EXPECT_EQ(page->AreaList.CurrentArea, nullptr);
}

TEST_F(LineCommandTest, ALineLeftBeforeItsSecondPointLeavesNothing) {
  struct Case {
    const char* name;
    DWORD key;  // 0: the right button
  };
  for (const Case& c : {Case{"Esc", VK_ESCAPE}, Case{"right button", 0}}) {
    SCOPED_TRACE(c.name);
    const std::int32_t before = entityCount();
    // A wording of the test's own; finding it again at the end proves that the command put back
    // the prompt it had replaced.
    frame.prompt = "Shown before the line";
    commands().GetLine()->StartLine();
    click({-20, 10});
    move({10, 40});
    if (c.key)
      key(c.key);
    else
      EXPECT_EQ(send(WM_RBUTTONDOWN, {10, 40}), -1);
    EXPECT_EQ(commands().ActiveCommand(), nullptr);
    EXPECT_FALSE(line().RubberLine.Active());
    EXPECT_EQ(entityCount(), before);
    EXPECT_EQ(frame.prompt, "Shown before the line");
  }
}

TEST_F(LineCommandTest, APickOnTheFirstPointBeepsAndWaits) {
  commands().GetLine()->StartLine();
  click({5, 5});
  // A second point equal to the first would give a line of no length. The command keeps its first
  // point, and the pick 20 higher then completes the line.
  click({5, 5});
  EXPECT_EQ(commands().ActiveCommand(), &line());
  EXPECT_EQ(frame.prompt.toStdString(), "Pick the second point on line:");
  click({5, 25});
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
  EXPECT_EQ(newestLine().size(), 2u);
}

TEST_F(LineCommandTest, TheFirstDeleteOfAChainKeepsTheLastSegmentAndEndsIt) {
  state.EnvironmentObject->FreeFormMode = 1;
  // With free-form mode on and no command active, Enter starts a chain at the cursor, (0, 0). The
  // two clicks then add the segments to (40, 0) and to (40, 20), and the chain goes on waiting.
  send(WM_KEYDOWN, {0, 0}, VK_RETURN);
  clickAll({{40, 0}, {40, 20}});
  ASSERT_EQ(commands().ActiveCommand(), &line());
  const std::int32_t drawn = entityCount();
  ASSERT_EQ(drawn, 2);
  move({60, 30});
  // The chain is still active, so this Delete only ends it and puts the cursor back on the last
  // point, (40, 20). With no command left, the two later Deletes each remove the newest entity,
  // taking the count from 2 to 1 to 0.
  key(VK_DELETE);
  EXPECT_EQ(entityCount(), drawn) << "the segment drawn last stays";
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
  EXPECT_FALSE(line().RubberLine.Active());
  EXPECT_EQ(panel->Input.CurrentCursor.WorldRaw.x, 40);
  EXPECT_EQ(panel->Input.CurrentCursor.WorldRaw.y, 20);
  key(VK_DELETE);
  EXPECT_EQ(entityCount(), drawn - 1) << "the next Delete takes the segment";
  key(VK_DELETE);
  EXPECT_EQ(entityCount(), 0) << "and the one after it the first segment of the drawing";
}

TEST_F(LineCommandTest, F7BendsTheLineIntoTheArcChosen) {
  environment->ArcAngle = 90;
  environment->ArcDirection = 1;
  double chordAsked = -1;
  // The dialog is handed the chord from (0, 0) to (40, 0) as rise 0, run 40 and length 40. It
  // answers through the environment, changing the angle from 90 to 180, which the band then picks
  // up.
  frame.curveDialog = [&](double& rise, double& run, double chord) {
    EXPECT_EQ(rise, 0);
    EXPECT_EQ(run, 40);
    chordAsked = chord;
    environment->ArcAngle = 180;
    return true;
  };
  commands().GetLine()->StartLine();
  click({0, 0});
  move({40, 0});
  key(VK_F7);
  EXPECT_DOUBLE_EQ(chordAsked, 40);
  EXPECT_EQ(line().RubberLine.Angle, 180);
  EXPECT_TRUE(line().RubberLine.Direction);
  click({40, 0});
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
  // A bulge is the tangent of a quarter of the arc's angle: tan(180 / 4) = tan(45) = 1. The
  // earlier 90 degrees would give about 0.414.
  EXPECT_NEAR(newestBulge(), 1, 1e-9) << "a half circle";
}

TEST_F(LineCommandTest, F7BeforeTheFirstPointOpensNothing) {
  bool opened = false;
  frame.curveDialog = [&](double&, double&, double) { return opened = true; };
  commands().GetLine()->StartLine();
  key(VK_F7);
  EXPECT_FALSE(opened);
  EXPECT_FALSE(line().RubberLine.Active());
  EXPECT_EQ(frame.prompt.toStdString(), "Pick first point on line:");
}

TEST_F(LineCommandTest, F8TogglesTheAlignment) {
  commands().GetLine()->StartLine();
  // Alignment has to be on at the start, or the two presses would be checked the wrong way round.
  ASSERT_TRUE(panel->GeoSnap().Active());
  key(VK_F8);
  EXPECT_FALSE(panel->GeoSnap().Active());
  key(VK_F8);
  EXPECT_TRUE(panel->GeoSnap().Active());
  EXPECT_EQ(commands().ActiveCommand(), &line());
}

}  // namespace
}  // namespace vorn
