// Circles and arcs drawn with the circle command, the curve properties asked for with F7
// and the grip edits of circles and arcs.

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <functional>

#include "app/model/area_code_table.h"
#include "app/model/bulge_geometry.h"
#include "app/model/entity_records.h"
#include "app/model/program_state.h"
#include "app/model/sketch_file.h"
#include "app/sketch/tests/command_driver.h"
#include "database/kvdata.h"
#include "database/kventtypes.h"
#include "platform/gdi/tests/image_match.h"
#include "platform/win/input_state.h"

namespace vorn {
namespace {

// Tests the circle command in its two uses: drawing circles and arcs with two picks, and changing
// existing ones as a grip does. Results are read from the newest entity or from the current area's
// outline, and the feedback on the screen is checked by comparing copies of the panel's pixels. An
// arc's angle and side come from the shared environment, so a test sets them before it starts the
// arc. Questions put to the user are answered through answer(), which must be called before the
// pick that raises them.
class CircleCommandTest : public CommandDriver {
 protected:
  // The key state service outlives a test, so it is reset here even if a test stopped halfway with
  // Shift reported as held.
  void TearDown() override {
    win::setKeyStateService({});
    CommandDriver::TearDown();
  }
  TCircleCommand& circle() { return *commands().CircleCommand; }
  TCircleCommand& startCircle() {
    commands().GetCircle()->Circle();
    return circle();
  }
  TCircleCommand& startArc() {
    commands().GetCircle()->Arc();
    return circle();
  }
  // A deep copy, so that later drawing on the surface does not alter a picture kept for
  // comparison.
  QImage pixels() const { return panel->platformWindow().surface()->pixels().copy(); }
  void setPixels(const QImage& image) { panel->platformWindow().surface()->pixels() = image; }
  // The last entity in the data area, so it has to be read before anything else is added.
  static entity* newest() { return LastEntity(CurrentDataArea()); }
  static entity* addCircle(const pnt_2d& centre, double radius) {
    const pnt_3d at{centre.x, centre.y, 0};
    entity* record = kv_construct_circle(CurrentDataArea(), &at, radius);
    kv_update_entity_list(CurrentDataArea(), 0, record);
    return record;
  }
  // The geometry is written again after construction, so that the record holds exactly the numbers
  // given and tests can compare them without a tolerance.
  static entity* addArc(const pnt_2d& centre, double radius, double start, double end) {
    const pnt_3d at{centre.x, centre.y, 0};
    entity* record = kv_construct_arc(CurrentDataArea(), &at, radius, start, end);
    *static_cast<arc_ent*>(record->geometry) = {at, radius, start, end};
    kv_update_entity_list(CurrentDataArea(), 0, record);
    return record;
  }
  // The cast is unchecked: the caller must know that the record is a circle.
  static const circle_ent& circleOf(const entity* record) {
    return *static_cast<const circle_ent*>(record->geometry);
  }
  static const arc_ent& arcOf(const entity* record) {
    return *static_cast<const arc_ent*>(record->geometry);
  }
  // A record whose snapped and raw points differ, as the panel sends under "Snap On".
  void sendSnapped(UINT code, const pnt_2d& snapped, const pnt_2d& raw) {
    SketchCursor cursor{};
    cursor.World = cursor.WorldSnapped = snapped;
    cursor.WorldRaw = raw;
    // The panel's cursor and the one passed along are made the same, so the command sees the same
    // points whichever of the two it reads.
    panel->Input.CurrentCursor = cursor;
    SketchMessage record{};
    record.message = code;
    commands().ProcessMessage(record, cursor);
  }
};

void expectPoint(const pnt_2d& actual, const pnt_2d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-6);
  EXPECT_NEAR(actual.y, expected.y, 1e-6);
}

// The point on the arc's circle at an angle in degrees. With centre (0, 0) and radius 10, 90
// degrees gives (0, 10).
pnt_2d arcPoint(const arc_ent& arc, double angle) {
  const double radians = angle * 3.14159265358979 / 180;
  return {arc.centre.x + arc.radius * std::cos(radians),
          arc.centre.y + arc.radius * std::sin(radians)};
}

TEST_F(CircleCommandTest, TwoPicksMakeACircleThroughTheSecond) {
  answer(IDNO);
  EXPECT_EQ(circle().Cursor, 8);
  startCircle();
  EXPECT_EQ(frame.prompt, "Pick center point for circle:");
  EXPECT_EQ(panel->CursorNumber(), 8);
  click({10, 10});
  EXPECT_EQ(frame.prompt, "Pick a point on radius of circle:");
  click({13, 14});
  ASSERT_EQ(EntityType(newest()), ENTITY_CIRCLE);
  // The second pick is 3 across and 4 up from the centre, which makes the radius 5.
  EXPECT_DOUBLE_EQ(circleOf(newest()).radius, 5);
  EXPECT_DOUBLE_EQ(circleOf(newest()).centre.x, 10);
  EXPECT_DOUBLE_EQ(circleOf(newest()).centre.y, 10);
  EXPECT_EQ(asked, std::vector<std::string>{"Do you wish to make this an area?"});
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
  EXPECT_EQ(circle().Cursor, 8);
}

TEST_F(CircleCommandTest, WithACurrentAreaTheCircleClosesItsOutlineOfTwoHalves) {
  TDrawableArea* area = addArea("Area", "GLA1");
  startCircle();
  // The radius is picked straight up, yet the two vertices lie left and right of the centre: their
  // place does not depend on the direction of the pick.
  clickAll({{0, 0}, {0, 10}});
  ASSERT_EQ(vertexCount(area), 2);
  expectPoint(VertexPoint(vertexAt(area, 0)), {-10, 0});
  expectPoint(VertexPoint(vertexAt(area, 1)), {10, 0});
  // A bulge is the tangent of a quarter of the sweep, so a half circle of 180 degrees has tan 45 =
  // 1. Two of them close the circle.
  EXPECT_NEAR(VertexBulge(vertexAt(area, 0)), 1, 1e-9);
  EXPECT_NEAR(VertexBulge(vertexAt(area, 1)), 1, 1e-9);
  EXPECT_TRUE(IsClosedPolyline(area->Outline));
  // Nothing is asked, because the circle already has an area to go to; completing the outline also
  // ends that area as the current one.
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(page->AreaList.CurrentArea, nullptr);
  // Drawn in its code's width, as every outline of the code is.
  const double width = FindAreaType(table, "GLA1")->GetWidth(ActiveSketchUnit());
  // Makes sure the two widths differ. Otherwise the check below could pass with the free-form
  // width.
  ASSERT_NE(width, FreeFormDefinition(state)->GetWidth(ActiveSketchUnit()));
  for (int index : {0, 1}) {
    EXPECT_EQ(static_cast<const vertex_ent*>(vertexAt(area, index)->geometry)->start_width, width)
        << index;
  }
}

TEST_F(CircleCommandTest, AReleaseMakesTheCircleOnlyWithDragOn) {
  answer(IDNO);
  for (bool drag : {true, false}) {
    SCOPED_TRACE(drag);
    registry->SetBoolean(setting::cad::DragOn, drag);
    const std::int32_t before = ItemCount(EntitiesOf(CurrentDataArea()));
    startCircle();
    send(WM_LBUTTONDOWN, {0, 0});
    move({6, 8});
    // With dragging on, the release gives the radius: 6 across and 8 up is 10. With it off the
    // release adds nothing and the command still waits for a second pick.
    send(WM_LBUTTONUP, {6, 8});
    EXPECT_EQ(ItemCount(EntitiesOf(CurrentDataArea())) - before, drag ? 1 : 0);
    if (drag) {
      EXPECT_DOUBLE_EQ(circleOf(newest()).radius, 10);
    }
    // Ends the command that is left waiting when dragging is off, so the next round starts clear.
    key(VK_ESCAPE);
  }
}

// A click is a press and a release on one point: with "Drag On" the release on the
// centre is no radius, and the next click gives it.
TEST_F(CircleCommandTest, ClickingCentreAndRadiusMakesTheCircleWithDragOn) {
  answer(IDNO);
  registry->SetBoolean(setting::cad::DragOn, true);
  startCircle();
  for (const pnt_2d& at : {pnt_2d{10, 10}, pnt_2d{13, 14}}) {
    click(at);
    // The first release is at distance zero from the centre. The second comes after the circle is
    // made and must not raise the question again.
    send(WM_LBUTTONUP, at);
  }
  ASSERT_EQ(EntityType(newest()), ENTITY_CIRCLE);
  EXPECT_DOUBLE_EQ(circleOf(newest()).radius, 5);
  EXPECT_EQ(asked, std::vector<std::string>{"Do you wish to make this an area?"})
      << "no box refusing a circle of no size";
}

TEST_F(CircleCommandTest, ShiftTakesTheRawPointForTheRadius) {
  answer(IDNO);
  registry->SetBoolean(setting::cad::SnapOn, true);
  for (bool shift : {true, false}) {
    SCOPED_TRACE(shift);
    // Shift is reported through the high bit of the SHORT, which -128 has set.
    win::setKeyStateService(
        [shift](int key) -> SHORT { return key == VK_SHIFT && shift ? -128 : 0; });
    startCircle();
    click({0, 0});
    // Snapped and raw point are 0.4 apart, so the radius shows which was used: 10.4 with Shift
    // held and 10 without.
    sendSnapped(WM_MOUSEMOVE, {10, 0}, {10.4, 0});
    sendSnapped(WM_LBUTTONDOWN, {10, 0}, {10.4, 0});
    EXPECT_DOUBLE_EQ(circleOf(newest()).radius, shift ? 10.4 : 10);
  }
}

TEST_F(CircleCommandTest, AnArcIsATwoVertexPolylineBulgingByTheAngleToItsSide) {
  answer(IDNO);
  struct Case {
    double angle;
    std::uint8_t direction;
    double bulge;
  };
  // The bulge is the tangent of a quarter of the angle: 90 degrees gives tan 22.5, about 0.414,
  // and 180 gives 1. Direction 0 turns the sign, and an angle of 0 leaves a straight segment.
  for (const Case c :
       {Case{90, 1, std::tan(22.5 * 3.14159265358979 / 180)},
        Case{90, 0, -std::tan(22.5 * 3.14159265358979 / 180)}, Case{180, 1, 1}, Case{0, 1, 0}}) {
    // Puts angle and side into one number for the trace, so the two cases of 90 read 90.1 and 90.
    SCOPED_TRACE(c.angle + c.direction / 10.0);
    environment->ArcAngle = c.angle;
    environment->ArcDirection = c.direction;
    startArc();
    EXPECT_EQ(frame.prompt, "Pick the start point for the arc:");
    EXPECT_EQ(panel->CursorNumber(), 0);
    click({0, 0});
    EXPECT_EQ(panel->CursorNumber(), 6);
    click({20, 0});
    ASSERT_EQ(EntityType(newest()), ENTITY_POLYLINE);
    list_hdr* vertices = PolylineVertices(newest());
    ASSERT_EQ(ItemCount(vertices), 2);
    // The bulge of a segment is kept at the vertex where it starts, so the first vertex is the one
    // to read.
    EXPECT_NEAR(VertexBulge(ItemEntity(FirstItem(vertices))), c.bulge, 1e-6);
    expectPoint(VertexPoint(ItemEntity(LastItem(vertices))), {20, 0});
    EXPECT_EQ(circle().Cursor, 8);
  }
}

TEST_F(CircleCommandTest, F7BetweenThePicksRedrawsTheArcAtOnceWithTheNewAngleAndSide) {
  paintPattern();
  const QImage before = pixels();
  environment->ArcAngle = 90;
  environment->ArcDirection = 0;
  double chordAsked = -1;
  // Stands in for the dialog: it notes the chord it is given, changes the angle and side in the
  // environment, and returns true as an accepted dialog does.
  frame.curveDialog = [&](double& rise, double& run, double chord) {
    EXPECT_EQ(rise, 0);
    EXPECT_EQ(run, 0);
    chordAsked = chord;
    environment->ArcAngle = 180;
    environment->ArcDirection = 1;
    return true;
  };
  startArc();
  click({-30, 0});
  move({30, 0});
  key(VK_F7);
  EXPECT_DOUBLE_EQ(chordAsked, 60);
  // Copied straight after the key with no mouse move between, so the new arc must have been drawn
  // by F7 itself.
  const QImage shown = pixels();

  TRubberLine expected(panel.get());
  // The reference arc is drawn on the same background as the real one, with the picture from
  // before the command put back first.
  setPixels(before);
  expected.Activate(nullptr);
  expected.Anchor = {-30, 0};
  expected.Current = {30, 0};
  expected.SetBulge(180);
  expected.Direction = true;
  expected.Draw();
  EXPECT_TRUE(imagesMatch(pixels(), shown, "half_circle_after_f7"));
  expected.Clear();
  // The command still has its own feedback on the screen, so its picture is restored before the
  // pick goes on.
  setPixels(shown);

  answer(IDNO);
  click({30, 0});
  EXPECT_NEAR(VertexBulge(ItemEntity(FirstItem(PolylineVertices(newest())))), 1, 1e-9);
}

TEST_F(CircleCommandTest, F7CancelledOrOutsideTheSecondPickChangesNothing) {
  int opened = 0;
  frame.curveDialog = [&](double&, double&, double) {
    ++opened;
    // The angle is changed although the dialog is cancelled. If the command redrew without heeding
    // the return value, the picture would differ.
    environment->ArcAngle = 45;
    return false;
  };
  startCircle();
  key(VK_F7);
  EXPECT_EQ(opened, 0) << "a circle has no curve";
  key(VK_ESCAPE);
  paintPattern();
  startArc();
  click({0, 0});
  move({20, 10});
  const QImage shown = pixels();
  key(VK_F7);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(imagesMatch(shown, pixels(), "shown"));
}

// Each grip edit changes only its own geometry and keeps the entity; a path with many
// moves leaves the same pixels as one with a single move, so the feedback leaves no
// trace.
TEST_F(CircleCommandTest, GripEditsChangeOnlyTheirGeometryAndLeaveNoFeedback) {
  // What one grip edit needs: a maker for the entity, the call that starts the edit, the closing
  // pick and the check. The maker is called anew for each run, so no run starts from an edited
  // entity.
  struct Case {
    const char* name;
    std::function<entity*()> make;
    std::function<void(TCircleCommand&, entity*)> start;
    pnt_2d to;
    std::function<void(const entity*)> check;
  };
  const Case cases[] = {
      {"CircleRadius",
       [] {
         return addCircle({0, 0}, 10);
       },
       [](TCircleCommand& c, entity* e) {
         c.CircleRadius({0, 0}, e);
       },
       {0, 15},
       [](const entity* e) {
         EXPECT_DOUBLE_EQ(circleOf(e).radius, 15);
         expectPoint({circleOf(e).centre.x, circleOf(e).centre.y}, {0, 0});
       }},
      {"MoveCircle",
       [] {
         return addCircle({0, 0}, 10);
       },
       [](TCircleCommand& c, entity* e) {
         c.MoveCircle({0, 0}, e, 10);
       },
       {5, 6},
       [](const entity* e) {
         EXPECT_NEAR(circleOf(e).radius, 10, 1e-9);
         expectPoint({circleOf(e).centre.x, circleOf(e).centre.y}, {5, 6});
       }},
      {"EditArc",
       [] {
         return addArc({0, 0}, 10, 0, 90);
       },
       [](TCircleCommand& c, entity* e) {
         // The fixed point (0, 10) is the arc's end; its start moves from (10, 0) to (20, 0). With
         // the angle still 90 the arc gets a new centre at (5, -5) and a radius of about 15.8.
         c.EditArc({0, 10}, 1, e);
       },
       {20, 0},
       [](const entity* e) {
         const arc_ent& arc = arcOf(e);
         expectPoint(arcPoint(arc, arc.start_angle), {20, 0});
         expectPoint(arcPoint(arc, arc.end_angle), {0, 10});
         double sweep = arc.end_angle - arc.start_angle;
         // An arc that passes through 0 degrees has an end angle smaller than its start, so a full
         // turn is added.
         if (sweep < 0) sweep += 360;
         EXPECT_NEAR(sweep, 90, 1e-6);
       }},
      {"MoveArc",
       [] {
         return addArc({0, 0}, 10, 0, 90);
       },
       [](TCircleCommand& c, entity* e) {
         // The middle of the arc's ends, (5, 5), follows the pick. Going to (25, 5) is a shift of
         // (20, 0), which is where the centre ends up.
         c.MoveArc({10, 0}, {0, 10}, e);
       },
       {25, 5},
       [](const entity* e) {
         const arc_ent& arc = arcOf(e);
         expectPoint({arc.centre.x, arc.centre.y}, {20, 0});
         EXPECT_NEAR(arc.radius, 10, 1e-6);
         EXPECT_NEAR(arc.start_angle, 0, 1e-6);
         EXPECT_NEAR(arc.end_angle, 90, 1e-6);
       }},
  };
  environment->ArcAngle = 90;
  paintPattern();
  const QImage pattern = pixels();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage results[2];
    // The first run picks the end point at once, the second wanders there over three other points.
    for (int wandering = 0; wandering < 2; ++wandering) {
      setPixels(pattern);
      entity* edited = c.make();
      const std::int32_t type = EntityType(edited);
      // Counted after the entity is made, so an edit that replaced it by a new one and left the
      // old behind would show.
      const std::int32_t count = ItemCount(EntitiesOf(CurrentDataArea()));
      TCircleCommand* command = commands().GetCircle();
      commands().Selection().GripEdit = true;  // as a grip starts the edit
      c.start(*command, edited);
      if (wandering)
        for (const pnt_2d& p : {pnt_2d{3, 40}, pnt_2d{-30, -20}, pnt_2d{12, 1}}) move(p);
      click(c.to);
      EXPECT_EQ(commands().ActiveCommand(), nullptr);
      EXPECT_EQ(EntityType(edited), type);
      EXPECT_EQ(ItemCount(EntitiesOf(CurrentDataArea())), count);
      c.check(edited);
      results[wandering] = pixels();
    }
    EXPECT_TRUE(imagesMatch(results[0], results[1], std::string("grip_") + c.name));
  }
}

TEST_F(CircleCommandTest, AnArcEditedAtAngleNothingStaysAsItWas) {
  entity* arc = addArc({0, 0}, 10, 0, 90);
  // No arc of zero degrees joins two different points, so there is no radius to work out. The
  // values are compared exactly, as the old record must remain.
  environment->ArcAngle = 0;
  commands().GetCircle()->EditArc({0, 10}, 1, arc);
  clickAll({{20, 0}});
  EXPECT_EQ(arcOf(arc).centre.x, 0);
  EXPECT_EQ(arcOf(arc).centre.y, 0);
  EXPECT_EQ(arcOf(arc).radius, 10);
  EXPECT_EQ(arcOf(arc).start_angle, 0);
  EXPECT_EQ(arcOf(arc).end_angle, 90);
}

TEST_F(CircleCommandTest, MoveArcOfAnythingButAnArcStartsNothing) {
  entity* circleEntity = addCircle({0, 0}, 10);
  // A circle's record has no start or end angle, so it must be refused before it is read as an
  // arc. The step and the rubber line show that nothing began.
  commands().GetCircle()->MoveArc({10, 0}, {0, 10}, circleEntity);
  EXPECT_EQ(circle().Step, 0);
  EXPECT_FALSE(circle().RubberLine.Active());
}

}  // namespace
}  // namespace vorn
