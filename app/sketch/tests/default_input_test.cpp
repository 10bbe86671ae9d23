// The default handling of input no command takes: window selection by drag, the press point,
// and Enter in and out of free-form mode, where the lines it starts chain.

#include <gtest/gtest.h>

#include "app/model/entity_records.h"
#include "app/model/program_state.h"
#include "app/sketch/tests/sketch_fixture.h"
#include "database/kventtypes.h"

namespace vorn {
namespace {

class DefaultInput : public SketchFixture {
 protected:
  // Hides the base fixture's send so that points are given in pixels, which the drag limit is
  // measured in. The world point is derived from the same pixel, and raw and adjusted positions
  // are equal, so no cursor adjustment enters into the result.
  std::int16_t send(UINT code, DWORD flags, POINT at) {
    SketchMessage record{};
    record.message = code;
    record.wParam = flags;
    SketchCursor cursor{};
    cursor.ScreenRaw = cursor.Screen = at;
    cursor.WorldRaw = cursor.World = worldOf(at.x, at.y);
    return commands().ProcessMessage(record, cursor);
  }
};

TEST_F(DefaultInput, OnlyADragOfMoreThanTenPixelsSelectsByWindow) {
  struct Case {
    bool underIterator;
    POINT to;
    bool windowing;
  };
  // The limit is on the straight distance and is exclusive. (60, 50) is exactly 10 from the press
  // and (56, 58) is too, by 6 and 8; neither selects. (61, 50) is 11 away and (57, 58) about 10.6,
  // though neither of its axes reaches 10. Under an active iterator even 30 pixels do nothing.
  for (const Case& c :
       {Case{false, {60, 50}, false}, Case{false, {61, 50}, true}, Case{false, {56, 58}, false},
        Case{false, {57, 58}, true}, Case{true, {80, 50}, false}}) {
    SCOPED_TRACE(c.to.x);
    // The selector and the stack live on between cases, so commands left by the last case are
    // ended and the window state is reset by hand.
    TCommandSet& set = commands();
    while (set.ActiveCommand()) set.Terminate();
    set.SelectorCommand->WindowState = 0;
    if (c.underIterator) set.GetIterator();
    set.PressPoint = {50, 50};
    set.PressWorldPoint = worldOf(50, 50);
    send(WM_MOUSEMOVE, MK_LBUTTON, c.to);
    EXPECT_EQ(set.SelectorCommand->WindowState == 2, c.windowing);
    if (c.windowing) {
      // The box starts where the button went down, not where the drag passed the limit.
      EXPECT_EQ(set.SelectorCommand->RubberBox.Anchor.x, worldOf(50, 50).x);
    }
  }
}

TEST_F(DefaultInput, ALeftReleaseClearsThePressPoint) {
  send(WM_LBUTTONDOWN, 0, {40, 30});
  EXPECT_EQ(commands().PressPoint.x, 40);
  send(WM_LBUTTONUP, 0, {40, 30});
  EXPECT_EQ(commands().PressPoint.x, 0);
  EXPECT_EQ(commands().PressPoint.y, 0);
}

// A command whose own handling fails.
class FailingCommand : public TCommandProcessor {
 public:
  using TCommandProcessor::TCommandProcessor;
  // Throws for every message, so whatever still happens in the test comes from the default
  // handling.
  std::int16_t ProcessMessage(const SketchMessage&, const SketchCursor&) override {
    throw Exception("broken");
  }
};

TEST_F(DefaultInput, ACommandThatRaisesStillGetsTheDefault) {
  FailingCommand failing(&commands());
  // The push makes a slot and the next call puts the failing command into it.
  commands().PushActiveCommand();
  commands().SetActiveCommand(&failing);
  EXPECT_EQ(send(WM_LBUTTONUP, 0, {1, 1}), -1);
  commands().PressPoint = {50, 50};
  // The 20-pixel drag still opens a selection window, although the active command threw on this
  // very message.
  EXPECT_EQ(send(WM_MOUSEMOVE, MK_LBUTTON, {70, 50}), -1);
  EXPECT_EQ(commands().SelectorCommand->WindowState, 2);
}

TEST_F(DefaultInput, EnterOnNothingInFreeFormModeStartsALineAtTheCursor) {
  state.EnvironmentObject->FreeFormMode = 1;
  // Set to 1 beforehand so that the drop to 0 checked below is visible: starting a free-form line
  // switches the closing of polylines off.
  state.EnvironmentObject->ClosePolylines = 1;
  EXPECT_EQ(send(WM_KEYDOWN, VK_RETURN, {40, 60}), -1);
  TCommandSet& set = commands();
  EXPECT_EQ(set.ActiveCommand(), set.LineCommand.get());
  EXPECT_EQ(set.LineCommand->RubberLine.Anchor.x, worldOf(40, 60).x);
  EXPECT_EQ(set.LineCommand->RubberLine.Anchor.y, worldOf(40, 60).y);
  EXPECT_EQ(frame.prompt.toStdString(), "Pick the second point on line:");
  EXPECT_EQ(state.EnvironmentObject->ClosePolylines, 0);
  EXPECT_EQ(set.PressPoint.x, 40);
}

TEST_F(DefaultInput, FreeFormLinesChainUntilAPickAddsNothing) {
  state.EnvironmentObject->FreeFormMode = 1;
  TCommandSet& set = commands();
  const list_hdr* entities = EntitiesOf(page->DataArea);
  send(WM_KEYDOWN, VK_RETURN, {40, 60});
  // From (40, 60) the two picks draw one line to the right and one straight up. After each, the
  // line command is active again with its anchor on the point just picked.
  for (const POINT end : {POINT{90, 60}, POINT{90, 20}}) {
    send(WM_MOUSEMOVE, 0, end);
    send(WM_KEYDOWN, VK_RETURN, end);
    ASSERT_EQ(set.ActiveCommand(), set.LineCommand.get()) << end.y;
    EXPECT_EQ(set.LineCommand->RubberLine.Anchor.x, worldOf(end.x, end.y).x) << end.y;
    EXPECT_EQ(set.LineCommand->RubberLine.Anchor.y, worldOf(end.x, end.y).y) << end.y;
  }
  ASSERT_EQ(entities->count, 2);
  const entity* second = static_cast<const entity*>(entities->tail->data);
  ASSERT_EQ(second->entity_type, ENTITY_POLYLINE);
  const list_hdr* vertices = static_cast<const polyline_ent*>(second->geometry)->vertices;
  ASSERT_EQ(vertices->count, 2);
  const auto pointAt = [](const list_item* item) {
    return static_cast<const vertex_ent*>(static_cast<const entity*>(item->data)->geometry)->pnt;
  };
  // Checking y is enough to tell the second line apart, since both its ends have x 90.
  EXPECT_EQ(pointAt(vertices->head).y, worldOf(90, 60).y);
  EXPECT_EQ(pointAt(vertices->tail).y, worldOf(90, 20).y);
  // Screen y grows downward, so going from 60 to 20 is upward in the sketch, an angle of 90
  // degrees.
  EXPECT_DOUBLE_EQ(panel->Input.LastLineAngle, 90);

  // Enter on the current anchor would give a line without length. Nothing is added, and the chain
  // ends instead of starting another line.
  send(WM_KEYDOWN, VK_RETURN, {90, 20});
  EXPECT_EQ(entities->count, 2);
  EXPECT_EQ(set.ActiveCommand(), nullptr);
  EXPECT_EQ(frame.prompt.toStdString(), "Click first point of free form line");
}

TEST_F(DefaultInput, EnterWithFreeFormModeOffOnlySelects) {
  send(WM_KEYDOWN, VK_RETURN, {40, 60});
  EXPECT_EQ(commands().ActiveCommand(), nullptr);  // the pick ended the selector
  EXPECT_EQ(send(WM_KEYDOWN, 'A', {40, 60}), 0);
}

}  // namespace
}  // namespace vorn
