// The command stack: its slots, popping, suspension, auto-save on a pop, and repeated zooms.

#include <gtest/gtest.h>

#include "app/model/program_state.h"
#include "app/sketch/tests/sketch_fixture.h"

namespace vorn {
namespace {

using CommandStack = SketchFixture;

TEST_F(CommandStack, NinePushesFillTheSlotsAndATenthChangesNothing) {
  TCommandSet& set = commands();
  // Top() names the next free slot and starts at 1, so after push n it is n + 1 and the ninth push
  // leaves it at 10.
  for (int push = 1; push <= 9; ++push) {
    ASSERT_NE(set.GetPushLine(), nullptr);
    EXPECT_EQ(set.Top(), push + 1);
  }
  try {
    // The refused push must throw before it changes anything: top stays at 10 and the line command
    // stays active.
    set.GetPushIterator();
    FAIL() << "a tenth push went through";
  } catch (const EOutOfCommands& error) {
    EXPECT_STREQ(error.what(), "No more active command slots for push.");
  }
  EXPECT_EQ(set.Top(), 10);
  EXPECT_EQ(set.ActiveCommand(), set.LineCommand.get());
}

TEST_F(CommandStack, PoppingTheOnlyCommandLeavesNothingActive) {
  TCommandSet& set = commands();
  set.PopActiveCommand();  // nothing stacked: top stays at 1
  EXPECT_EQ(set.Top(), 1);
  set.GetSelector();
  EXPECT_EQ(set.Top(), 2);
  EXPECT_TRUE(set.Terminate());
  EXPECT_EQ(set.Top(), 1);
  EXPECT_EQ(set.ActiveCommand(), nullptr);
}

TEST_F(CommandStack, AStepSurvivesASuspension) {
  TCommandSet& set = commands();
  set.GetPushLine()->Step = 5;
  set.GetPushIterator()->Step = 3;
  // The step 5 was stored in the slot when the iterator was pushed. Popping writes it back over
  // the 99, while the popped iterator's own step returns to 0.
  set.LineCommand->Step = 99;  // whatever happened meanwhile, the slot keeps the step
  set.Terminate();
  EXPECT_EQ(set.ActiveCommand(), set.LineCommand.get());
  EXPECT_EQ(set.LineCommand->Step, 5);
  EXPECT_EQ(set.IteratorCommand->Step, 0);
}

TEST_F(CommandStack, SaveStatusDecidesWhenAPopAutoSaves) {
  struct Case {
    int saveStatus;
    int afterZoom;
    int afterPolyline;
  };
  // Status 1 saves only on the pop that empties the stack, status 2 on both pops, and status 0 on
  // neither.
  for (const Case& c : {Case{1, 0, 1}, Case{2, 1, 2}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.saveStatus);
    // The counter is cumulative, so each case has to start it from zero.
    frame.backups = 0;
    state.VornwinRegistry->SetInteger(setting::cad::SaveStatus, c.saveStatus);
    TCommandSet& set = commands();
    set.GetPolyline();
    set.GetZoom();
    set.Terminate();
    EXPECT_EQ(set.ActiveCommand(), set.PolylineCommand.get());
    EXPECT_EQ(frame.backups, c.afterZoom);
    set.Terminate();
    EXPECT_EQ(frame.backups, c.afterPolyline);
  }
}

TEST_F(CommandStack, ARepeatedZoomGoesOverTheResumedPolyline) {
  TCommandSet& set = commands();
  set.GetPolyline()->Step = 4;
  set.GetZoom();
  EXPECT_EQ(set.PolylineCommand->Step, 12);
  set.GetZoom();
  // The second zoom takes the place of the first instead of stacking on it. Polyline and one zoom
  // fill two slots, so top is 3; a stacked zoom would make it 4.
  EXPECT_EQ(set.Top(), 3);
  EXPECT_EQ(set.ActiveCommand(), set.ZoomCommand.get());
  set.Terminate();
  EXPECT_EQ(set.ActiveCommand(), set.PolylineCommand.get());
}

TEST_F(CommandStack, AZoomRepeatedOverNothingSitsInTheSecondSlot) {
  TCommandSet& set = commands();
  set.GetZoom();
  set.GetZoom();
  // The same replacement with nothing beneath: one zoom in all, so a single Terminate() empties
  // the stack.
  EXPECT_EQ(set.Top(), 2);
  set.Terminate();
  EXPECT_EQ(set.Top(), 1);
  EXPECT_EQ(set.ActiveCommand(), nullptr);
}

}  // namespace
}  // namespace vorn
