// The panel's input: cursor moves and the records they send, button modifiers, right clicks
// and the crosshair.

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/sketch/tests/sketch_fixture.h"
#include "platform/gdi/tests/image_match.h"
#include "platform/ui/window_api.h"
#include "platform/win/input_state.h"

namespace vorn {
namespace {

// A command that keeps every record it is given and handles none.
class RecordingCommand : public TCommandProcessor {
 public:
  using TCommandProcessor::TCommandProcessor;
  std::int16_t ProcessMessage(const SketchMessage& message, const SketchCursor& cursor) override {
    records.push_back(message);
    cursors.push_back(cursor);
    return -1;
  }
  std::vector<SketchMessage> records;
  std::vector<SketchCursor> cursors;
};

class PanelInput : public SketchFixture {
 protected:
  void SetUp() override {
    SketchFixture::SetUp();
    recorder = std::make_unique<RecordingCommand>(&commands());
    commands().PushActiveCommand();
    commands().SetActiveCommand(recorder.get());
    win::setPointerService(
        {[this] { return pointerAt; }, [this](POINT p) { pointerMoves.push_back(p); }});
  }
  void TearDown() override {
    win::setPointerService({});
    commands().PopActiveCommand();
    recorder.reset();
    SketchFixture::TearDown();
  }
  std::unique_ptr<RecordingCommand> recorder;
  POINT pointerAt{};  // where the pointer stands, in screen coordinates
  std::vector<POINT> pointerMoves;
};

TEST_F(PanelInput, TheMoveAfterMoveCursorExKeepsTheWorldPointAndSendsNothing) {
  registry->SetBoolean(setting::cad::SnapOn, true);
  registry->SetReal(setting::cad::SnapWidth, 1);
  registry->SetReal(setting::cad::SnapHeight, 1);
  panel->Input.PressCursor.World = {0, 0};
  panel->Input.NoSnapOnce = true;
  panel->MoveCursorEx({20.25, 10.25});
  ASSERT_EQ(recorder->records.size(), 1u);
  EXPECT_EQ(recorder->records[0].message, WM_MOUSEMOVE);
  EXPECT_EQ(recorder->records[0].lParam, 0u);
  ASSERT_EQ(pointerMoves.size(), 1u);
  // The pointer's own move arrives at the placed pixel.
  POINT placed = panel->Input.CurrentCursor.Screen;
  panel->PanelMouseMove(Qt::NoButton, placed.x, placed.y);
  EXPECT_EQ(recorder->records.size(), 1u);
  EXPECT_EQ(panel->Input.CurrentCursor.World.x, 20.25);
  EXPECT_EQ(panel->Input.CurrentCursor.World.y, 10.25);
  // The next real move places the cursor from its pixel again, on the grid point
  // nearest it: the placement switched the snap off for itself only.
  panel->PanelMouseMove(Qt::NoButton, 30, 40);
  ASSERT_EQ(recorder->records.size(), 2u);
  EXPECT_EQ(panel->Input.CurrentCursor.World.x, std::round(worldOf(30, 40).x));
  EXPECT_EQ(panel->Input.CurrentCursor.World.y, std::round(worldOf(30, 40).y));
  EXPECT_EQ(recorder->records[1].lParam, MAKELONG(30, 40));
}

// While the program is busy the toolkit folds the pointer's own move into the hand's
// next one, which then arrives at the hand's pixel: it places the cursor and reaches
// the command. Should the placement's move still follow, the cursor goes with the
// pointer to the placed pixel.
TEST_F(PanelInput, AMoveAwayFromThePlacedPixelIsTheHands) {
  panel->MoveCursorEx({20.25, 10.25});
  ASSERT_EQ(pointerMoves.size(), 1u);
  const POINT placed = panel->Input.CurrentCursor.Screen;
  panel->PanelMouseMove(Qt::NoButton, 30, 40);
  ASSERT_EQ(recorder->records.size(), 2u);
  EXPECT_EQ(recorder->records[1].lParam, MAKELONG(30, 40));
  EXPECT_EQ(panel->Input.CurrentCursor.World.x,
            std::nearbyint(worldOf(30, 40).x));  // on the step grid of 1
  panel->PanelMouseMove(Qt::NoButton, placed.x, placed.y);
  ASSERT_EQ(recorder->records.size(), 3u);
  EXPECT_EQ(recorder->records[2].lParam, MAKELONG(placed.x, placed.y));
}

// A pointer that stays where it is sends no move message of its own: the next move is
// the hand's and places the cursor, whether the pointer already stood on the placed
// pixel or could not be moved at all.
TEST_F(PanelInput, APlacementThatDoesNotMoveThePointerAwaitsNoMoveOfItsOwn) {
  const pnt_2d target{20.25, 10.25};
  POINT placed{};
  ConvertFromPnt2D(CurrentDrawing(), target, placed);
  ClientToScreen(panel->hwnd(), &placed);
  for (const bool movable : {true, false}) {
    SCOPED_TRACE(movable ? "on the placed pixel" : "no pointer to move");
    recorder->records.clear();
    pointerMoves.clear();
    pointerAt = placed;
    if (!movable) win::setPointerService({});
    panel->MoveCursorEx(target);
    EXPECT_TRUE(pointerMoves.empty());
    panel->PanelMouseMove(Qt::NoButton, 30, 40);
    panel->PanelMouseMove(Qt::NoButton, 31, 40);
    ASSERT_EQ(recorder->records.size(), 3u);
    EXPECT_EQ(recorder->records[2].lParam, MAKELONG(31, 40));
    EXPECT_EQ(panel->Input.CurrentCursor.World.x,
              std::nearbyint(worldOf(31, 40).x));  // on the step grid of 1
  }
}

TEST_F(PanelInput, AMoveRepeatedAtOnePixelSendsOneRecordAndSwallowsTheNext) {
  panel->show();
  QTest::mouseMove(panel.get(), QPoint(30, 40));
  ASSERT_EQ(recorder->records.size(), 1u);
  EXPECT_EQ(recorder->records[0].lParam, MAKELONG(30, 40));
  // Qt drops a repeated move before the widget sees it: the repeat comes straight to the handler.
  panel->PanelMouseMove(Qt::NoButton, 30, 40);
  EXPECT_EQ(recorder->records.size(), 1u);
  QTest::mouseMove(panel.get(), QPoint(31, 40));
  EXPECT_EQ(recorder->records.size(), 1u);
  QTest::mouseMove(panel.get(), QPoint(32, 40));
  ASSERT_EQ(recorder->records.size(), 2u);
  EXPECT_EQ(recorder->records[1].lParam, MAKELONG(32, 40));
}

TEST_F(PanelInput, AMoveAtAPixelThePageCannotPlaceSendsNoRecord) {
  panel->PanelMouseMove(Qt::LeftButton, 30, 40);
  panel->PanelMouseMove(Qt::LeftButton, 250, 40);  // past the panel's edge
  EXPECT_EQ(recorder->records.size(), 1u);
  EXPECT_EQ(panel->Input.CurrentCursor.World.x,
            std::nearbyint(worldOf(30, 40).x));  // on the step grid of 1
}

TEST_F(PanelInput, ButtonRecordsCarryTheModifiers) {
  panel->PanelMouseMove(Qt::NoButton, 10, 20);
  recorder->records.clear();
  QTest::mousePress(panel.get(), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier,
                    QPoint(10, 20));
  QTest::mouseRelease(panel.get(), Qt::LeftButton, Qt::AltModifier, QPoint(10, 20));
  ASSERT_EQ(recorder->records.size(), 2u);
  EXPECT_EQ(recorder->records[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(recorder->records[0].wParam, MK_CONTROL | MK_SHIFT);
  EXPECT_EQ(recorder->records[0].lParam, MAKELONG(10, 20));
  EXPECT_EQ(recorder->records[0].hwnd, panel->hwnd());
  EXPECT_EQ(recorder->records[1].message, WM_LBUTTONUP);
  EXPECT_EQ(recorder->records[1].wParam, kAltFlag);
}

// A tap, or a pointer that jumps and clicks at once, sends the press with no move
// before it: the pick is the press's pixel as a move there would place it, on the grid
// (also as the first move after a placement), and not where the hand or the program left
// the cursor. A press on the pixel the program placed the cursor on keeps the placed
// point.
TEST_F(PanelInput, APressPicksItsOwnPixelUnlessItIsThePlacedOne) {
  struct Case {
    const char* name;
    bool placedBefore;
  };
  const pnt_2d pixel = worldOf(160, 70);
  for (const Case& c : {Case{"after the hand's move", false}, Case{"after a placement", true}}) {
    SCOPED_TRACE(c.name);
    panel->PanelMouseMove(Qt::NoButton, 30, 40);
    if (c.placedBefore) panel->MoveCursorEx({20.25, 10.25});
    recorder->records.clear();
    recorder->cursors.clear();
    QTest::mousePress(panel.get(), Qt::LeftButton, Qt::NoModifier, QPoint(160, 70));
    ASSERT_EQ(recorder->records.size(), 2u);
    EXPECT_EQ(recorder->records[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(recorder->records[1].message, WM_LBUTTONDOWN);
    const pnt_2d expected{std::nearbyint(pixel.x), std::nearbyint(pixel.y)};
    EXPECT_NEAR(recorder->cursors[1].World.x, expected.x, 1e-4);
    EXPECT_NEAR(recorder->cursors[1].World.y, expected.y, 1e-4);
    QTest::mouseRelease(panel.get(), Qt::LeftButton, Qt::NoModifier, QPoint(160, 70));
  }
  panel->MoveCursorEx({20.25, 10.25});
  const POINT placed = panel->Input.CurrentCursor.Screen;
  recorder->records.clear();
  recorder->cursors.clear();
  QTest::mousePress(panel.get(), Qt::LeftButton, Qt::NoModifier, QPoint(placed.x, placed.y));
  ASSERT_EQ(recorder->records.size(), 1u);
  EXPECT_EQ(recorder->cursors[0].World.x, 20.25);
  EXPECT_EQ(recorder->cursors[0].World.y, 10.25);
}

// The polyline command as it is, keeping the records it is given.
class RecordingPolyline : public TPolylineCommand {
 public:
  using TPolylineCommand::TPolylineCommand;
  std::int16_t ProcessMessage(const SketchMessage& message, const SketchCursor& cursor) override {
    records.push_back(message);
    return TPolylineCommand::ProcessMessage(message, cursor);
  }
  std::vector<SketchMessage> records;
};

// A right click as the window system delivers it: QTest sends the button events
// straight to the widget, so the context-menu request that follows the press is sent here.
void rightClick(QWidget* widget, Qt::KeyboardModifiers modifiers, QPoint at) {
  QTest::mousePress(widget, Qt::RightButton, modifiers, at);
  QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at), modifiers);
  QApplication::sendEvent(widget, &request);
  QTest::mouseRelease(widget, Qt::RightButton, modifiers, at);
}

TEST_F(PanelInput, ARightClickUnderThePolylineReachesItAndOpensNoPopup) {
  QMenu popup;
  popup.addAction("Zoom");
  panel->PopupMenu = &popup;
  panel->show();
  commands().PopActiveCommand();
  commands().PolylineCommand = std::make_unique<RecordingPolyline>(&commands());
  auto& polyline = static_cast<RecordingPolyline&>(*commands().PolylineCommand);
  commands().GetPolyline();
  rightClick(panel.get(), Qt::ControlModifier, QPoint(15, 25));
  EXPECT_FALSE(popup.isVisible());
  ASSERT_FALSE(polyline.records.empty());
  EXPECT_EQ(polyline.records.front().message, WM_RBUTTONDOWN);
  EXPECT_EQ(polyline.records.front().wParam, 0u);  // the press reaches it without modifiers
  EXPECT_EQ(polyline.records.front().lParam, MAKELONG(15, 25));
  commands().Terminate();
  // Under any other command the press keeps its modifiers and the popup opens.
  commands().PushActiveCommand();
  commands().SetActiveCommand(recorder.get());
  rightClick(panel.get(), Qt::ControlModifier, QPoint(15, 25));
  ASSERT_FALSE(recorder->records.empty());
  EXPECT_EQ(recorder->records.front().message, WM_RBUTTONDOWN);
  EXPECT_EQ(recorder->records.front().wParam, MK_CONTROL);
  EXPECT_TRUE(popup.isVisible());
  popup.hide();
  panel->PopupMenu = nullptr;
}

TEST_F(PanelInput, TheCrosshairDrawnTwiceRestoresEveryPixel) {
  panel->show();
  auto& surface = *panel->platformWindow().surface();
  paintPattern();
  const QImage before = surface.pixels().copy();
  panel->SetCrossHairCursor(true);
  panel->UpdateCrossHairs(60, 30);
  EXPECT_NE(surface.pixels(), before);
  panel->ClearPreviousCrossHair();
  EXPECT_TRUE(imagesMatch(before, surface.pixels(), "crosshair_cleared"));
}

}  // namespace
}  // namespace vorn
