// Moving, turning and mirroring areas and the sketch: what one pick writes into the
// outline, its fill and every label, the pivot shown while turning, the J key's jump,
// and what Esc and the edit mode leave alone.

#include <gtest/gtest.h>

#include <QAction>
#include <QWidget>

#include <cmath>
#include <functional>

#include "app/model/bulge_geometry.h"
#include "app/model/screen_conversion.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/tests/selection_fixture.h"
#include "display/kvzoom.h"
#include "kernel/kvmath.h"
#include "platform/win/input_state.h"
#include "platform/gdi/tests/image_match.h"

namespace vorn {
namespace {

// Runs the area command from its start to its last message: a test starts a move, turn, mirror or
// clone, feeds it picks, mouse moves and keys, and compares the outline, labels and fill with what
// they were before. SetUp lays out a labelled area of four corners and a triangle, which the
// helpers below read. A snapshot has to be taken before the command starts, because the final pick
// writes the new positions into the drawing. Esc ends a command without writing, so it serves both
// as a case of its own and as the way to leave a command that a test has finished with.
struct Placed {
  std::vector<pnt_2d> vertices;
  std::vector<pnt_2d> labels;  // name, size, then each side label
  pnt_2d fill{};
};

class AreaCommandTest : public SelectionFixture {
 protected:
  void SetUp() override {
    SelectionFixture::SetUp();
    area = labelledSquare();
    area->CalcSize();
    other = outline("GAR", {{60, 0}, {80, 0}, {80, 20}});
    // No area is current when a test body starts, so a command works on the areas handed to it.
    // Tests that need a current area get one from AddArea, which makes the new area current.
    page->AreaList.CurrentArea = nullptr;
  }
  // A counter, so tests compare it with an earlier reading: a finished move must raise it and a
  // cancelled one must leave it alone.
  std::int32_t changes() const { return panel->Instance.Block->ChangeCount; }
  // The node must not be null and its Data must be a TWindowsText, since the cast is not checked.
  static pnt_2d positionOf(TStListNode* node) {
    return static_cast<TWindowsText*>(node->Data)->TextPosition;
  }
  // The name and size labels must exist, because both are read without a test. Side labels may be
  // missing and are then left out, so a caller that counts on them has to check the number of
  // labels first.
  Placed placed(TDrawableArea* which) const {
    Placed out;
    // Corners are collected just for the four-cornered area; for another area the list stays
    // empty.
    for (int index = 0; index < 4 && which == area; ++index)
      out.vertices.push_back(VertexPoint(vertexAt(which->Outline, index)));
    out.labels = {positionOf(which->NameLabel), positionOf(which->SizeLabel)};
    for (int index = 0; index < 4; ++index)
      if (TWindowsDimension* label = labelOf(vertexAt(which->Outline, index)))
        out.labels.push_back(label->TextPosition);
    // Only an insert has an insertion point. With another kind of fill the point stays at (0, 0)
    // before and after, so a comparison with a shift other than zero fails instead of passing
    // unnoticed.
    if (which->FillEntity && which->FillEntity->entity_type == ENTITY_INSERT) {
      const pnt_3d& at = static_cast<const insert_ent*>(which->FillEntity->geometry)->insertpnt;
      out.fill = {at.x, at.y};
    }
    return out;
  }
  static void expectShifted(const std::vector<pnt_2d>& before, const std::vector<pnt_2d>& after,
                            pnt_2d by) {
    // Guards the indexing below. A failed ASSERT leaves only this helper, and the calling test
    // goes on.
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_NEAR(after[i].x, before[i].x + by.x, 1e-6) << i;
      EXPECT_NEAR(after[i].y, before[i].y + by.y, 1e-6) << i;
    }
  }
  // Direction in degrees of the side that starts at the given vertex. The remainder closes the
  // ring: side 3 runs from vertex 3 back to vertex 0.
  double sideAngle(int index) const {
    return GetLineAngle(VertexPoint(vertexAt(area->Outline, index)),
                        VertexPoint(vertexAt(area->Outline, (index + 1) % 4)));
  }
  // Gives the stored command object without starting anything, so that its state can still be read
  // after the command has ended.
  TAreaCommand& command() { return *commands().AreaCommand; }

  TDrawableArea* area = nullptr;
  TDrawableArea* other = nullptr;
};

TEST_F(AreaCommandTest, MoveAreaCarriesOutlineFillAndEveryLabel) {
  // Without this count a label that was never made would be skipped by placed() both times, and
  // the comparison would say nothing about it.
  ASSERT_EQ(placed(area).labels.size(), 6u) << "name, size and four side labels";
  ASSERT_NE(area->FillEntity, nullptr);
  const Placed before = placed(area);
  const double size = area->SqFt;
  const std::int32_t counted = changes();
  commands().GetArea()->MoveArea(area);
  EXPECT_EQ(frame.prompt, "Move the selected area.");
  EXPECT_EQ(command().Cursor, 10);
  // The cursor is put on the area's first vertex at (0, 0), the point the move is measured from.
  // That is why the pick at (10, 5) is also the shift.
  EXPECT_EQ(panel->Input.CurrentCursor.World.x, 0);
  EXPECT_EQ(panel->Input.CurrentCursor.World.y, 0);

  pick({10, 5});
  const Placed after = placed(area);
  expectShifted(before.vertices, after.vertices, {10, 5});
  expectShifted(before.labels, after.labels, {10, 5});
  expectShifted({before.fill}, {after.fill}, {10, 5});
  // The size is worked out again from the moved corners. Shifting them alike cannot alter it, so a
  // corner left behind would show up here too.
  area->CalcSize();
  EXPECT_DOUBLE_EQ(area->SqFt, size);
  EXPECT_GT(changes(), counted);
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
  EXPECT_EQ(VertexPoint(vertexAt(other->Outline, 0)).x, 60) << "the other area stays";
}

TEST_F(AreaCommandTest, EscapeChangesNothing) {
  const Placed before = placed(area);
  const std::int32_t counted = changes();
  commands().GetArea()->MoveArea(area);
  // Gets the move under way first, so that Esc has a dragged position to throw away.
  send(WM_MOUSEMOVE, {10, 5});
  key(VK_ESCAPE);
  expectShifted(before.vertices, placed(area).vertices, {0, 0});
  expectShifted(before.labels, placed(area).labels, {0, 0});
  EXPECT_EQ(changes(), counted);
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
}

TEST_F(AreaCommandTest, TurnKeysSetTheDirectionOfEverySide) {
  struct Case {
    const char* keys;
    bool shift, control;
    double turn;
  };
  // R adds to the turn, 45 degrees a press, 5 with Shift and 1 with Shift and Ctrl, so three
  // presses give 135. H and V set the first side to 0 and 90 whatever came before: R then V ends
  // at 90, not 135. Their expected values hold only if the first side starts at 0.
  for (const Case& c :
       {Case{"RRR", false, false, 135}, Case{"R", true, false, 5}, Case{"R", true, true, 1},
        Case{"RRH", false, false, 0}, Case{"RV", false, false, 90}}) {
    SCOPED_TRACE(c.keys);
    double before[4];
    for (int side = 0; side < 4; ++side) before[side] = sideAngle(side);
    commands().GetArea()->MoveArea(area);
    // A held key is reported by the high bit of the SHORT, which -128 has set. The case is
    // captured by value, so the service does not depend on the loop variable.
    win::setKeyStateService([c](int held) -> SHORT {
      return (held == VK_SHIFT && c.shift) || (held == VK_CONTROL && c.control) ? -128 : 0;
    });
    // For letters the virtual key code equals the capital's character code, so the key strings
    // have to be in capitals.
    for (const char* k = c.keys; *k; ++k) key(static_cast<DWORD>(*k));
    // Taken away before the pick, so that Shift and Ctrl act on the turn keys alone and do not
    // reach the next case.
    win::setKeyStateService({});
    pick({20, 20});
    // Adding 720 keeps the difference positive before the remainder is taken. A side going from
    // 270 to 45 gives 45 - 270 + 720 = 495, and 495 modulo 360 is the turn of 135.
    for (int side = 0; side < 4; ++side)
      EXPECT_NEAR(std::fmod(sideAngle(side) - before[side] + 720, 360), c.turn, 1e-6) << side;
    // Back to the first side pointing east for the next case.
    commands().GetArea()->MoveArea(area);
    // H undoes the turn whatever its size, and the pick that follows writes the result into the
    // outline.
    key('H');
    pick({0, 0});
  }
}

TEST_F(AreaCommandTest, OneTurnShowsItsAngle) {
  // Two decimals are asked for, which is what the ".00" endings below depend on.
  registry->SetInteger(setting::survey::SurveyUnitOfPrecision, 2);
  commands().GetArea()->MoveArea(area);
  key('R');
  EXPECT_EQ(frame.readouts[Readout::Angle].trimmed(), QString("45\u00B0"));
  EXPECT_DOUBLE_EQ(frame.dialDegrees, 45);
  // Whole coordinates make the decimals zero. The checks look at the endings only, not at the
  // distances shown.
  send(WM_MOUSEMOVE, {3, 4});
  EXPECT_TRUE(frame.readouts[Readout::Run].endsWith(".00"))
      << frame.readouts[Readout::Run].toStdString();
  EXPECT_TRUE(frame.readouts[Readout::Rise].endsWith(".00"))
      << frame.readouts[Readout::Rise].toStdString();
  key(VK_ESCAPE);
}

TEST_F(AreaCommandTest, FlipGivesTheMirrorImage) {
  // A shape that a mirror changes: an L.
  TDrawableArea* ell = outline("GLA2", {{0, 40}, {30, 40}, {30, 50}, {10, 50}, {10, 70}, {0, 70}});
  page->AreaList.CurrentArea = nullptr;
  ell->CalcSize();
  const double size = ell->SqFt;
  std::vector<pnt_2d> before;
  // Six vertices, so the corners are read here and not through placed(), which knows four.
  for (int index = 0; index < 6; ++index)
    before.push_back(VertexPoint(vertexAt(ell->Outline, index)));
  commands().GetArea()->MoveArea(ell);
  key('F');
  // The pick is on the shape's own first vertex, so nothing is shifted up or down and y can be
  // compared directly.
  pick({0, 40});
  std::vector<pnt_2d> after;
  for (int index = 0; index < 6; ++index)
    after.push_back(VertexPoint(vertexAt(ell->Outline, index)));
  // Mirrored about a vertical line: y kept, x + x' the same for every vertex.
  const double sum = before[0].x + after[0].x;
  // In a mirror about the line x = m, a vertex at x goes to 2m - x, so the sum of old and new x is
  // 2m for each vertex. The test need not know where the line lies.
  for (int index = 0; index < 6; ++index) {
    EXPECT_NEAR(after[index].y, before[index].y, 1e-6) << index;
    EXPECT_NEAR(before[index].x + after[index].x, sum, 1e-6) << index;
  }
  // The vertices keep their index, so the mirror turns the outline's direction round. The size
  // must come out as before all the same, and not with its sign changed.
  ell->CalcSize();
  EXPECT_NEAR(ell->SqFt, size, 1e-6);
}

TEST_F(AreaCommandTest, MoveSketchMovesEverythingByOneVector) {
  // The free line belongs to no area and is not passed to MoveSketch, yet it has to move with the
  // rest. The note is reached through the text list.
  entity* free = freeLine({150, 80}, {180, 80});
  TStListNode* note = text("Note", {150, 20});
  const pnt_2d freeStart = VertexPoint(ItemEntity(FirstItem(PolylineVertices(free))));
  const pnt_2d notePosition = positionOf(note);
  const Placed before = placed(area);
  const pnt_2d otherFirst = VertexPoint(vertexAt(other->Outline, 0));
  commands().GetArea()->MoveSketch({area, other}, &page->TextList);
  pick({7, -3});
  expectShifted(before.vertices, placed(area).vertices, {7, -3});
  expectShifted(before.labels, placed(area).labels, {7, -3});
  expectShifted({otherFirst, freeStart, notePosition},
                {VertexPoint(vertexAt(other->Outline, 0)),
                 VertexPoint(ItemEntity(FirstItem(PolylineVertices(free)))), positionOf(note)},
                {7, -3});
  // The displacement is the old position minus the new one, hence the opposite signs: the lead
  // vertex goes from (0, 0) to (7, -3) and leaves (-7, 3).
  EXPECT_NEAR(command().MoveDisplacement.x, -7, 1e-9);
  EXPECT_NEAR(command().MoveDisplacement.y, 3, 1e-9);
}

TEST_F(AreaCommandTest, MoveStateLeadsByTheLastVertex) {
  // With this setting on, the move is led by the last vertex, here (0, 30), instead of the first.
  // The pick at (5, 35) is therefore a shift of (5, 5), and vertex 3 lands exactly on the pick.
  registry->SetBoolean(setting::cad::MoveState, true);
  commands().GetArea()->MoveSketch({area, other}, &page->TextList);
  EXPECT_EQ(panel->Input.CurrentCursor.World.x, 0);
  EXPECT_EQ(panel->Input.CurrentCursor.World.y, 30) << "the first area's last vertex";
  pick({5, 35});
  EXPECT_NEAR(VertexPoint(vertexAt(area->Outline, 3)).x, 5, 1e-9);
  EXPECT_NEAR(VertexPoint(vertexAt(area->Outline, 3)).y, 35, 1e-9);
}

TEST_F(AreaCommandTest, AnOutlineBeingDrawnMovesAlongAndGoesOn) {
  page->AreaList.AddArea("Area", "GLA2", 1, "", nullptr, 1);
  TDrawableArea* drawn = page->AreaList.CurrentArea;
  commands().GetPolyline()->StartPolyline();
  pick({100, 0});
  pick({120, 0});
  // The outline being drawn is not in the list, but its two vertices must shift by (10, 5) as
  // well. The polyline command waits beneath the move and is active again after the pick.
  commands().GetAreaMove()->MoveSketch({area, other}, &page->TextList);
  pick({10, 5});
  EXPECT_EQ(commands().ActiveCommand(), commands().PolylineCommand.get())
      << "the outline is on top again";
  EXPECT_EQ(page->AreaList.CurrentArea, drawn);
  EXPECT_NEAR(VertexPoint(vertexAt(drawn->Outline, 0)).x, 110, 1e-9);
  EXPECT_NEAR(VertexPoint(vertexAt(drawn->Outline, 1)).y, 5, 1e-9);
  // The next vertex goes where it is picked. The earlier shift applies to the vertices that
  // existed at the time and must not be added to later picks.
  pick({130, 25});
  ASSERT_EQ(ItemCount(PolylineVertices(drawn->Outline)), 3);
  EXPECT_NEAR(VertexPoint(vertexAt(drawn->Outline, 2)).y, 25, 1e-9);
}

TEST_F(AreaCommandTest, MovingSelectedAreasKeepsTheOthers) {
  commands().GetArea()->MoveAreas({other}, &page->TextList);
  EXPECT_EQ(frame.prompt, "Move the selected area(s).");
  // The triangle's first vertex at (60, 0) leads, so this pick is a shift of (2, 1) and takes its
  // third vertex from y 20 to 21.
  pick({62, 1});
  EXPECT_NEAR(VertexPoint(vertexAt(other->Outline, 0)).x, 62, 1e-9);
  EXPECT_NEAR(VertexPoint(vertexAt(other->Outline, 2)).y, 21, 1e-9);
  EXPECT_EQ(VertexPoint(vertexAt(area->Outline, 1)).x, 40);
  EXPECT_NEAR(command().MoveDisplacement.x, -2, 1e-9);
}

TEST_F(AreaCommandTest, RotateAreasTurnsWhatTheyName) {
  commands().GetArea()->RotateAreas({area}, &page->TextList);
  EXPECT_EQ(frame.prompt, "Rotate the sketch.");
  key('V');
  // The click is sent at the cursor's present position, so that the pointer does not travel after
  // V and the angle set by the key is the one written.
  send(WM_LBUTTONDOWN, panel->Input.CurrentCursor.World);
  EXPECT_NEAR(sideAngle(0), 90, 1e-6);
  EXPECT_EQ(VertexPoint(vertexAt(other->Outline, 1)).x, 80) << "the other area is not named";
}

TEST_F(AreaCommandTest, RotateSketchShowsItsPivotInGrayAndTurnsEverything) {
  // One world unit a pixel; the outlines' bounds have their middle at (40, 15), and no
  // outline reaches farther than 43 from it.
  kv_zoom_vport_center(CurrentDrawing(), 0, {0, 0}, 100);
  // Painted and copied before the command starts, as the pivot checks and the comparison after Esc
  // both use this picture.
  panel->FormPaint();
  const QImage fresh = pixels();
  // Converts a world point to the pixel it falls on in the current view.
  const auto device = [](const pnt_2d& world) {
    POINT at{};
    ConvertFromPnt2D(CurrentDrawing(), world, at);
    return at;
  };
  // The gray pen inverts what it crosses and keeps the gray bits.
  const auto pivotShown = [&](const pnt_2d& world) {
    // The mask drops the alpha byte that QImage adds. On white, for example, the pen must leave
    // 0x808080.
    const POINT at = device(world);
    return pixel(at) == ((fresh.pixel(at.x, at.y) & 0xFFFFFF) ^ 0x7F7F7F);
  };
  commands().GetAreaMove()->RotateSketch({area, other}, &page->TextList);
  EXPECT_EQ(frame.prompt, "Rotate the sketch.");
  send(WM_MOUSEMOVE, {40, -40});
  // The line runs from the pivot at (40, 15) to the cursor at (40, -40). The point tested lies on
  // it, 50 from the pivot, so no turned outline can reach it and be mistaken for the line.
  EXPECT_TRUE(pivotShown({40, -35}));
  send(WM_MOUSEMOVE, {-40, 15});
  EXPECT_FALSE(pivotShown({40, -35})) << "the last pivot line is gone";
  EXPECT_TRUE(pivotShown({-35, 15}));
  key(VK_ESCAPE);
  // Compares the whole picture, so remains of the turned outlines count as well as those of the
  // pivot line.
  EXPECT_TRUE(imagesMatch(fresh, pixels(), "fresh"));

  // freeLine takes pixel positions, hence the conversion. The line is added after the picture was
  // compared, as it would appear there.
  entity* free = freeLine(device({100, 40}), device({100, 60}));
  // Direction from the first vertex to the second; the polyline must have at least two.
  const auto direction = [](const entity* line) {
    const list_item* first = FirstItem(PolylineVertices(line));
    return GetLineAngle(VertexPoint(ItemEntity(first)), VertexPoint(ItemEntity(first->next)));
  };
  const double freeBefore = direction(free);
  const double otherBefore = direction(other->Outline);
  commands().GetAreaMove()->RotateSketch({area, other}, &page->TextList);
  key('V');
  send(WM_LBUTTONDOWN, panel->Input.CurrentCursor.World);
  EXPECT_NEAR(sideAngle(0), 90, 1e-6);
  // V sets the first area's first side to 90 from 0, and the rest must turn by the same 90
  // degrees, each from its own direction. The free line, drawn along y, is turned further and not
  // merely set to 90.
  EXPECT_NEAR(std::fmod(direction(other->Outline) - otherBefore + 360, 360), 90, 1e-6);
  EXPECT_NEAR(std::fmod(direction(free) - freeBefore + 360, 360), 90, 1e-6)
      << "a free line turns with the sketch";
}

TEST_F(AreaCommandTest, CloneCopiesTheShapeIntoTheNewArea) {
  registry->SetBoolean(setting::cad::AutoPostGroup, false);
  const std::vector<pnt_2d> source{VertexPoint(vertexAt(area->Outline, 0)),
                                   VertexPoint(vertexAt(area->Outline, 2))};
  // The clone is placed into the current area, which AddArea has just made; CloneArea is given
  // only the source.
  page->AreaList.AddArea("Porch", "GAR", 0, "", nullptr, 2);
  TDrawableArea* clone = page->AreaList.CurrentArea;
  commands().GetArea()->CloneArea(area);
  EXPECT_EQ(frame.prompt, "Clone the selected area.");
  pick({100, 10});
  // The clone must have an outline of its own, or a later edit of one area would change the other.
  ASSERT_NE(clone->Outline, area->Outline);
  ASSERT_EQ(ItemCount(PolylineVertices(clone->Outline)), 4);
  EXPECT_NEAR(VertexPoint(vertexAt(clone->Outline, 0)).x, 100, 1e-9);
  EXPECT_NEAR(VertexPoint(vertexAt(clone->Outline, 2)).y, 40, 1e-9);
  EXPECT_EQ(VertexPoint(vertexAt(area->Outline, 0)).x, source[0].x) << "the source is unchanged";
  EXPECT_EQ(VertexPoint(vertexAt(area->Outline, 2)).y, source[1].y);
  ASSERT_NE(labelOf(vertexAt(clone->Outline, 1)), nullptr);
  // The side label has to be a separate object too. It lies 100 to the right because the first
  // vertex goes from x 0 to x 100.
  EXPECT_NE(labelOf(vertexAt(clone->Outline, 1)), labelOf(vertexAt(area->Outline, 1)));
  EXPECT_NEAR(labelOf(vertexAt(clone->Outline, 1))->TextPosition.x,
              labelOf(vertexAt(area->Outline, 1))->TextPosition.x + 100, 1e-9);
  ASSERT_NE(clone->NameLabel, nullptr);
  EXPECT_EQ(static_cast<TWindowsText*>(clone->NameLabel->Data)->Text, "GAR");
  ASSERT_NE(clone->SizeLabel, nullptr);
  // rfind from position 0 asks whether the text starts with the number; what follows is not
  // checked. The shape measures 40 by 30, which is 1200, doubled by the multiplier and negative by
  // the sign.
  EXPECT_EQ(static_cast<TWindowsText*>(clone->SizeLabel->Data)->Text.rfind("-2400", 0), 0u)
      << "its own multiplier and sign: "
      << static_cast<TWindowsText*>(clone->SizeLabel->Data)->Text;
  EXPECT_EQ(clone->FillPattern, area->FillPattern);
  EXPECT_NE(clone->FillEntity, nullptr);
}

// The clone's area was begun as an outline is, which takes the frame's line tools
// away: placed or given up, the clone gives them back.
TEST_F(AreaCommandTest, EndingACloneGivesTheFrameItsLineToolsBack) {
  struct Row {
    const char* ending;
    std::function<void()> end;
  };
  const Row rows[] = {
      {"placed",
       [this] {
         pick({100, 10});
       }},
      {"Esc", [this] { key(VK_ESCAPE); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.ending);
    // Each row needs a new current area, since the first row fills the one it was given.
    page->AreaList.AddArea("Porch", "GAR", 1, "", nullptr, 1);
    const int done = frame.areasDone;
    commands().GetArea()->CloneArea(area);
    // Makes sure that a clone is really under way, so that the count below belongs to its ending.
    ASSERT_TRUE(command().RubberPoly.Active());
    row.end();
    EXPECT_EQ(commands().ActiveCommand(), nullptr);
    // Exactly one more: an ending that told the frame twice would fail as well.
    EXPECT_EQ(frame.areasDone, done + 1);
  }
}

TEST_F(AreaCommandTest, JJumpsTheCursorToTheClosestPointAndTheAreaFollowsIt) {
  TSketchForm form(state);
  form.SetPanel(panel.get());
  form.Activate();
  commands().GetArea()->MoveArea(area);
  // Keeps the cursor at (57, 2) as given. From there the triangle's vertex at (60, 0) is about 3.6
  // away, while the moved area's own corner at (40, 0) is about 17.
  panel->Input.NoSnapOnce = true;
  panel->MoveCursorEx({57, 2});
  SketchMessage jump{};
  // Built by hand because the test looks at the value ProcessMessage returns for the key.
  jump.message = WM_KEYDOWN;
  jump.wParam = 'J';
  EXPECT_EQ(commands().ProcessMessage(jump, panel->Input.CurrentCursor), -1);
  EXPECT_EQ(panel->Input.CurrentCursor.World.x, 60) << "the other area's first vertex";
  EXPECT_EQ(panel->Input.CurrentCursor.World.y, 0);
  EXPECT_TRUE(panel->Input.JumpFlag);
  // The lead vertex was at (0, 0), so clicking on the point jumped to shifts the area by (60, 0)
  // and leaves its heights alone.
  send(WM_LBUTTONDOWN, panel->Input.CurrentCursor.World);
  EXPECT_NEAR(VertexPoint(vertexAt(area->Outline, 0)).x, 60, 1e-9);
  EXPECT_NEAR(VertexPoint(vertexAt(area->Outline, 2)).y, 30, 1e-9);
  // The panel belongs to the fixture and outlives this local form, so the two are parted before
  // the form is destroyed.
  form.SetPanel(nullptr);
}

TEST_F(AreaCommandTest, NothingMovesInEditMode) {
  commands().GetIterator();
  // The unary plus turns each lambda into a plain function pointer. The three then have one type,
  // which the braced list needs.
  for (auto start :
       {+[](TAreaCommand&c, TDrawableArea*a, TSketchPage*) { c.MoveArea(a); },
        +[](TAreaCommand&c, TDrawableArea*a, TSketchPage*p) { c.MoveAreas({a}, &p->TextList); },
        +[](TAreaCommand&c, TDrawableArea*a, TSketchPage*p) { c.MoveSketch({a}, &p->TextList); }}) {
    win::clearRecordedMessageBoxes();
    // Started on top of the edit command, which has to stay in place for the edit mode to last.
    // The pop at the end of the loop removes the refused command again.
    start(*commands().GetPushArea(), area, page);
    ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
    EXPECT_EQ(win::recordedMessageBoxes()[0].text, "Cannot move while in Edit mode.");
    EXPECT_EQ(win::recordedMessageBoxes()[0].caption, "Editing Error");
    EXPECT_FALSE(command().RubberPoly.Active());
    EXPECT_EQ(command().Step, 0);
    commands().PopActiveCommand();
  }
}

TEST_F(AreaCommandTest, AnOutlineWithoutVerticesStartsNothing) {
  page->AreaList.AddArea("Area", "GLA3", 1, "", nullptr, 1);
  TDrawableArea* empty = page->AreaList.CurrentArea;
  // A marker text: if the command got as far as setting its prompt, the marker would be gone.
  frame.prompt = "before";
  commands().GetArea()->MoveArea(empty);
  EXPECT_EQ(frame.prompt, "before");
  EXPECT_FALSE(command().RubberPoly.Active());
  commands().Terminate();
}

TEST_F(AreaCommandTest, EveryEndingGivesTheShortcutsBack) {
  TSketchForm form(state);
  QWidget client;
  form.Menus().Create(form, client);
  QAction* item = form.Menus().Item("GotoCorner1");
  ASSERT_NE(item, nullptr);
  form.Activate();
  for (int step : {1, 3}) {
    // The shortcuts are cleared by hand, so a G found afterwards must have been put back by the
    // ending of the command.
    form.ClearShortCuts();
    if (step == 1)
      commands().GetArea()->MoveArea(area);
    else
      commands().GetArea()->MoveAreas({area}, &page->TextList);
    key(VK_ESCAPE);
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_G)) << "Esc in step " << step;
  }
  form.ClearShortCuts();
  commands().GetArea()->MoveAreas({area}, &page->TextList);
  pick({5, 5});
  EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_G)) << "the pick";
}

TEST_F(AreaCommandTest, RepaintDuringAMoveLeavesNoStaleLine) {
  panel->FormPaint();
  const QImage fresh = pixels();
  commands().GetArea()->MoveArea(area);
  send(WM_MOUSEMOVE, {10, 5});
  // The repaint wipes the feedback from the surface. If the command still took its old line as
  // drawn, erasing it at the next mouse move would draw it instead and leave it behind.
  panel->FormPaint();
  send(WM_MOUSEMOVE, {20, 10});
  key(VK_ESCAPE);
  EXPECT_TRUE(imagesMatch(fresh, pixels(), "moved")) << "a move";
  // Can be held against the same picture because the Esc above left the areas where they were.
  commands().GetArea()->RotateAreas({area}, &page->TextList);
  send(WM_MOUSEMOVE, {30, 40});
  panel->FormPaint();
  send(WM_MOUSEMOVE, {10, 40});
  key(VK_ESCAPE);
  EXPECT_TRUE(imagesMatch(fresh, pixels(), "turned")) << "a turn with its pivot line";
}

}  // namespace
}  // namespace vorn
