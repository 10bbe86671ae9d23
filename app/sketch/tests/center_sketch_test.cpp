// Centring the sketch on the view: what moves and what stays, the refusal while editing, an
// empty page, and the polyline's recentring when a vertex lands out of view.

#include <gtest/gtest.h>

#include <cmath>

#include "app/model/drawable_text.h"
#include "app/model/entity_records.h"
#include "app/model/program_state.h"
#include "app/model/windows_text.h"
#include "app/sketch/tests/command_driver.h"
#include "database/kvdata.h"
#include "database/kventtypes.h"
#include "display/kvzoom.h"

namespace vorn {
namespace {

// Checks centring by moving the sketch and not the view: entities and texts are put straight into
// the data area and the text list, CenterSketch is called, and the new positions are compared with
// the old ones less the offset it reports. SetUp turns on a snap of 1 and puts the view's centre
// at (0, 0), so the expected offset is simply the middle of the drawn geometry. Commands already
// running, such as a polyline or a radius edit, must come through the call and go on.
class CenterSketchTest : public CommandDriver {
 protected:
  void SetUp() override {
    CommandDriver::SetUp();
    registry->SetBoolean(setting::cad::SnapOn, true);
    registry->SetReal(setting::cad::SnapWidth, 1);
    registry->SetReal(setting::cad::SnapHeight, 1);
    viewOn({0, 0});
  }
  static vport_tbl& viewport() { return *CurrentDrawing()->vport_slot[0]; }
  // Terminate ends the zoom command after the centring, so it is not still running when the test
  // starts its own.
  void viewOn(const pnt_2d& centre) {
    commands().GetZoom()->CenterAt(centre);
    commands().ZoomCommand->Terminate();
  }
  static entity* addLine(const pnt_2d& from, const pnt_2d& to) {
    const pnt_3d start{from.x, from.y, 0};
    const pnt_3d end{to.x, to.y, 0};
    entity* line = kv_construct_line(CurrentDataArea(), &start, &end);
    kv_update_entity_list(CurrentDataArea(), 0, line);
    return line;
  }
  // For line entities only, as the geometry is cast without a check. It is read afresh at each
  // call, so the position is the present one.
  static pnt_2d startOf(const entity* line) {
    const auto* record = static_cast<const line_ent*>(line->geometry);
    return {record->start.x, record->start.y};
  }
  // The text is handed to the current text list; the pointer returned is for looking at its
  // position until the list is cleared.
  static TWindowsText* addText(const pnt_2d& at) {
    auto* text = new TDrawableWindowsText();
    text->SetPosition(at);
    CurrentTextList()->AppendNode(new TStListNode(text));
    return text;
  }
  static void expectPoint(const pnt_2d& actual, const pnt_2d& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
  }
};

TEST_F(CenterSketchTest, TheSketchMovesIntoTheViewAndTheViewStays) {
  struct Case {
    pnt_2d from;
    pnt_2d to;
    pnt_2d shift;
  };
  // The shift is the middle of the line's box: (40 + 60) / 2 = 50 and (10 + 30) / 2 = 20. The
  // second case has its sketch on the other side of the view.
  for (const Case c :
       {Case{{40, 10}, {60, 30}, {50, 20}}, Case{{-60, -30}, {-40, -10}, {-50, -20}}}) {
    SCOPED_TRACE(c.shift.x);
    entity* line = addLine(c.from, c.to);
    // The text at (45, 25) and the polyline's point at (45, 15) lie inside the line's box and so
    // leave its middle alone.
    TWindowsText* text = addText({c.from.x + 5, c.from.y + 15});
    commands().GetPolyline()->StartPolyline();
    click({c.from.x + 5, c.from.y + 5});
    const pnt_2d centre = viewport().view_center;
    const double height = viewport().view_height;

    pnt_2d offset{};
    commands().GetZoom()->CenterSketch(true, offset);
    expectPoint(offset, c.shift);
    expectPoint(startOf(line), {c.from.x - c.shift.x, c.from.y - c.shift.y});
    expectPoint(text->TextPosition, {c.from.x + 5 - c.shift.x, c.from.y + 15 - c.shift.y});
    // The running polyline holds its anchor apart from the drawing. Unless it moves too, the next
    // segment would start from the old place.
    expectPoint(commands().PolylineCommand->RubberPolyline.DrawingLine.Anchor,
                {c.from.x + 5 - c.shift.x, c.from.y + 5 - c.shift.y});
    expectPoint(viewport().view_center, centre);
    EXPECT_EQ(viewport().view_height, height);
    EXPECT_EQ(commands().ActiveCommand(), commands().PolylineCommand.get())
        << "the zoom command ends";

    key(VK_ESCAPE);
    // The line has to go before the next case. Left at (-10, -10) to (10, 10), it would stretch
    // the box and change the expected offset.
    kv_update_entity_list(CurrentDataArea(), 2, line);
    CurrentTextList()->Clear();
  }
}

TEST_F(CenterSketchTest, ACircleWhoseRadiusIsBeingEditedMovesOnce) {
  const pnt_3d centre{50, 20, 0};
  entity* circle = kv_construct_circle(CurrentDataArea(), &centre, 10);
  kv_update_entity_list(CurrentDataArea(), 0, circle);
  // The circle is now in the drawing and in the hands of a command. Moved once, its centre goes
  // from (50, 20) to (0, 0); moved for both, it would end at (-50, -20).
  commands().GetCircle()->CircleRadius({50, 20}, circle);
  pnt_2d offset{};
  commands().GetZoom()->CenterSketch(true, offset);
  const auto* moved = static_cast<const circle_ent*>(circle->geometry);
  EXPECT_NEAR(moved->centre.x, 0, 1e-9);
  EXPECT_NEAR(moved->centre.y, 0, 1e-9);
  EXPECT_EQ(moved->radius, 10);
}

TEST_F(CenterSketchTest, WhileEditingNothingMoves) {
  entity* line = addLine({40, 10}, {60, 30});
  commands().GetPushIterator();
  pnt_2d offset{};
  commands().GetZoom()->CenterSketch(true, offset);
  ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(win::recordedMessageBoxes()[0].text, "Cannot center while in Edit mode.");
  EXPECT_EQ(win::recordedMessageBoxes()[0].caption, "Editing Error");
  expectPoint(startOf(line), {40, 10});
  EXPECT_EQ(commands().ActiveCommand(), commands().IteratorCommand.get());
}

TEST_F(CenterSketchTest, AnEmptyPageZoomsToItsLimits) {
  kv_zoom_vport_limits(CurrentDrawing(), 0);
  const pnt_2d limitsCentre = viewport().view_center;
  const double limitsHeight = viewport().view_height;
  // The view is moved well away after the limits were noted, so a call that does nothing cannot
  // pass.
  viewOn({500, 300});
  pnt_2d offset{};
  commands().GetZoom()->CenterSketch(true, offset);
  expectPoint(viewport().view_center, limitsCentre);
  EXPECT_EQ(viewport().view_height, limitsHeight);
  expectPoint(offset, {0, 0});
}

TEST_F(CenterSketchTest, AVertexOutOfViewRecentresTheOutlineAndItGoesOnFromTheMovedVertex) {
  registry->SetBoolean(setting::survey::SurveyAutoCenterSketch, true);
  TDrawableArea* area = addArea("Area", "GLA1");
  TPolylineCommand& polyline = *commands().GetPolyline();
  polyline.StartPolyline();
  const double across = worldOf(199, 50).x - worldOf(0, 50).x;
  // Out of view, but short enough to fit once centred.
  const pnt_2d outside{std::round(worldOf(199, 50).x + across / 4), 0};
  click({0, 0});
  move(outside);
  send(WM_LBUTTONDOWN, outside);
  EXPECT_EQ(commands().ActiveCommand(), &polyline);
  ASSERT_EQ(vertexCount(area), 2);
  const pnt_2d first = VertexPoint(vertexAt(area, 0));
  const pnt_2d moved = VertexPoint(vertexAt(area, 1));
  EXPECT_NEAR(first.x + moved.x, 2 * viewport().view_center.x, 1)
      << "the outline's middle is the view's";
  // Both vertices must shift alike. The first was at x 0, so the distance between them is still
  // the x that was clicked.
  EXPECT_NEAR(moved.x - first.x, outside.x, 1e-9);
  expectPoint(polyline.RubberPolyline.DrawingLine.Anchor, moved);

  // Placed relative to the moved vertex, which shows that drawing goes on in the shifted position.
  click({moved.x, moved.y + 2});
  ASSERT_EQ(vertexCount(area), 3);
  expectPoint(VertexPoint(vertexAt(area, 2)), {moved.x, moved.y + 2});
  expectPoint(VertexPoint(vertexAt(area, 1)), moved);
}

}  // namespace
}  // namespace vorn
