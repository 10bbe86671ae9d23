// Moving areas and icons as rubber feedback: both erase themselves exactly; an arc side
// keeps its bulge's direction; turning at the base angle turns nothing; a flip mirrors;
// an icon's circles turn with its lines; overlapping lines of an icon are drawn once.

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/model/area_code_table.h"
#include "app/model/bulge_geometry.h"
#include "app/model/drawable_area.h"
#include "app/model/entity_lists.h"
#include "app/model/entity_records.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/sketch/rubber_entity_list.h"
#include "app/sketch/rubber_poly.h"
#include "app/sketch/tests/sketch_fixture.h"
#include "database/kvblock.h"
#include "database/kvdata.h"
#include "database/kventity.h"
#include "database/kventtypes.h"
#include "kernel/kvlist.h"
#include "platform/gdi/tests/image_match.h"
#include "platform/ui/window_api.h"

namespace vorn {
namespace {

// Shows areas and icons as rubber feedback on a real panel and checks both the geometry they hold
// and the pixels they leave. Most checks rest on XOR drawing: an image is taken before, the rubber
// is drawn, and drawing it again must bring the first image back. Places are given in panel pixels
// and converted to world coordinates, so expected positions can be compared in either. Icon
// records are made by hand and belong to the fixture, which purges them at the end.
pnt_3d at3(const pnt_2d& p) { return {p.x, p.y, 0}; }

// Holds an icon in two forms: iconList is what the rubber list reads, and icon keeps the same
// records so that they can be purged one by one.
class RubberMoves : public SketchFixture {
 protected:
  void SetUp() override {
    SketchFixture::SetUp();
    useDefaultTable();
    panel->show();
    paintPattern();
    // This context is used for the rubber drawing of the whole test and released in TearDown.
    dc = GetDC(panel->hwnd());
  }
  void TearDown() override {
    // The records are purged through icon; the list that refers to them is cleared after.
    for (entity* record : icon) kv_purge_entity(record);
    ClearEntityList(iconList, false);
    ReleaseDC(panel->hwnd(), dc);
    state.DDAList = nullptr;
    SketchFixture::TearDown();
  }
  // Copied, because the tests hold an image while drawing goes on over the same surface.
  QImage pixels() const { return panel->platformWindow().surface()->pixels().copy(); }
  // An area whose outline runs through the panel pixels; `bulges` bend the sides that
  // start at the vertices.
  TArea* area(const std::vector<POINT>& corners, const std::vector<double>& bulges = {}) {
    TDrawableArea* made = addArea("Moved", "GLA1");
    for (const POINT& corner : corners) made->AddVertex(worldOf(corner.x, corner.y));
    list_item* node = PolylineVertices(made->Outline)->head;
    // Bulges go to the vertices in order from the first. There may be fewer than corners, and the
    // remaining sides keep what AddVertex gave them, but not more, since node would run off the
    // list.
    for (double bulge : bulges) {
      SetVertexBulge(ItemEntity(node), bulge);
      node = node->next;
    }
    // Closing comes last, when the corners and bulges are in place.
    made->CloseArea(*page);
    return made;
  }
  // The rubber comes back already on the panel, so the next image taken shows it and one Draw
  // erases it.
  std::unique_ptr<TRubberPoly> moving(TArea* shown) {
    auto rubber = std::make_unique<TRubberPoly>(panel.get());
    rubber->Activate(dc);
    rubber->SetArea(shown);
    return rubber;
  }
  void addToIcon(entity* record) {
    // The list is made with the first record, so a test without an icon has none.
    if (!iconList) iconList = ll_create_list();
    icon.push_back(record);
    ll_add_list_item(iconList, 1, record, record->entity_type);
  }
  // A block of a line from the origin 20 pixels right and a circle at its end.
  void defineBlock(const char* name) {
    block_ent* block = kv_create_block_ent();
    std::strncpy(block->name, name, sizeof block->name - 1);
    block->entities = ll_create_list();
    const pnt_2d origin{0, 0};
    const pnt_2d end{pixelLength(20), 0};
    const pnt_3d a = at3(origin);
    const pnt_3d b = at3(end);
    ll_add_list_item(block->entities, 1, kv_construct_line(CurrentDataArea(), &a, &b), ENTITY_LINE);
    ll_add_list_item(block->entities, 1, kv_construct_circle(CurrentDataArea(), &b, pixelLength(4)),
                     ENTITY_CIRCLE);
    // Entering the block in the data area's list is what lets an insert refer to it by name.
    kv_update_block_list(CurrentDataArea(), 0, block);
  }
  // The world length of n panel pixels at the current scale, so that sizes in the tests can be
  // given in pixels.
  double pixelLength(int n) const { return PixelSizeInWorld(CurrentDrawing(), n); }
  // Whether any pixel within one of the point changed.
  static bool changedNear(const QImage& before, const QImage& after, POINT at) {
    // Looks at nine pixels, which allows for rounding between world and panel. The point must lie
    // at least one pixel inside the image.
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (before.pixel(at.x + dx, at.y + dy) != after.pixel(at.x + dx, at.y + dy)) return true;
    return false;
  }
  POINT pixelOf(const pnt_2d& world) const {
    POINT device{};
    ConvertFromPnt2D(CurrentDrawing(), world, device);
    return device;
  }

  HDC dc = nullptr;
  list_hdr* iconList = nullptr;
  std::vector<entity*> icon;
};

TEST_F(RubberMoves, DrawnTwiceBothLeaveThePanelAsItWas) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TRubberPrimative>()> make;  // shown once
  };
  // Areas follow the cursor by Size, icons by Move.
  auto follow = [](TRubberPrimative& rubber, const pnt_2d& point) {
    // The icon's Move gets the same point twice, as its first showing does.
    if (dynamic_cast<TRubberEntityList*>(&rubber))
      rubber.Move(point, point);
    else
      rubber.Size(point);
  };
  // One image serves all the cases, because each case ends with its rubber erased.
  const QImage before = pixels();
  // The rubbers are made inside the loop, not here, since making one already draws it and would
  // spoil the image of the case before.
  const Case cases[] = {
      {"area",
       [&] {
         return std::unique_ptr<TRubberPrimative>(moving(area({{40, 20}, {120, 20}, {120, 70}})));
       }},
      {"area with an arc side",
       [&] {
         return std::unique_ptr<TRubberPrimative>(
             moving(area({{40, 20}, {120, 20}, {120, 70}}, {0.5})));
       }},
      {"icon",
       [&] {
         const pnt_3d a = at3(worldOf(30, 30));
         const pnt_3d b = at3(worldOf(90, 30));
         const pnt_3d c = at3(worldOf(60, 60));
         addToIcon(kv_construct_line(CurrentDataArea(), &a, &b));
         addToIcon(kv_construct_circle(CurrentDataArea(), &c, pixelLength(12)));
         addToIcon(kv_construct_arc(CurrentDataArea(), &c, pixelLength(25), 10, 170));
         const pnt_3d corners[] = {at3(worldOf(100, 10)), at3(worldOf(150, 10)),
                                   at3(worldOf(150, 40))};
         addToIcon(kv_construct_polyline(CurrentDataArea(), 1, corners, 3));
         defineBlock("CHAIR");
         const pnt_3d base = at3(worldOf(160, 70));
         addToIcon(kv_construct_insert(CurrentDataArea(), "CHAIR", &base, 1, 1, 1, 30, 1, 1, 0, 0,
                                       nullptr));
         auto list = std::make_unique<TRubberEntityList>(panel.get());
         list->Activate(dc, iconList, worldOf(0, 0), 0, 0, 0, 0, 0);
         list->Move(worldOf(0, 0), worldOf(0, 0));  // the first showing, as the symbol command's
         return std::unique_ptr<TRubberPrimative>(std::move(list));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto rubber = c.make();
    const QImage shown = pixels();
    EXPECT_NE(shown, before);
    rubber->Draw();
    EXPECT_TRUE(imagesMatch(before, pixels(), std::string(c.name) + "_erased"));
    // An odd number of draws shows the rubber and an even number hides it, so this third one must
    // give the first picture again.
    rubber->Draw();
    EXPECT_TRUE(imagesMatch(shown, pixels(), "shown"));
    follow(*rubber, worldOf(20, 10));
    EXPECT_NE(pixels(), shown);
    // Erasing after the move shows that the old position was removed and the new one is drawn from
    // the geometry now held.
    rubber->Draw();
    EXPECT_TRUE(imagesMatch(before, pixels(), std::string(c.name) + "_moved_erased"));
  }
}

// A move of an area redraws all its sides on one shared canvas: the panel must show what
// moving each side on a canvas of its own shows, for straight and arc sides alike.
TEST_F(RubberMoves, ASizeOnOneCanvasDrawsAsEachSideOnItsOwn) {
  const std::vector<POINT> corners{{40, 20}, {120, 20}, {130, 70}, {50, 80}};
  const std::vector<double> bulges{0.5, 0, -0.4};
  const QImage before = pixels();
  // The first way moves the whole area through Size; the second shifts the two ends of each side
  // by the same offset with the side's own Move.
  const std::function<void(TRubberPoly&, const pnt_2d&)> moves[] = {
      [](TRubberPoly& rubber, const pnt_2d& to) { rubber.Size(to); },
      [](TRubberPoly& rubber, const pnt_2d& to) {
        // Taken once before the loop, so that the sides get the same shift.
        const pnt_2d d{to.x - rubber.Current.x, to.y - rubber.Current.y};
        for (const auto& line : rubber.Lines)
          line->Move({line->Anchor.x + d.x, line->Anchor.y + d.y},
                     {line->Current.x + d.x, line->Current.y + d.y});
      }};
  std::vector<QImage> moved;
  for (const auto& move : moves) {
    auto rubber = moving(area(corners, bulges));
    move(*rubber, worldOf(27, 13));
    moved.push_back(pixels());
    // Erases this way's area, so that the next one starts from the same panel.
    rubber->Draw();
    ASSERT_TRUE(imagesMatch(before, pixels(), "before"));
  }
  // Without this, the comparison below would also pass if neither way had drawn anything.
  EXPECT_NE(moved[0], before);
  EXPECT_TRUE(imagesMatch(moved[1], moved[0], "size_on_one_canvas"));
}

TEST_F(RubberMoves, AnArcSideMovesAsAnArcBulgingAsItsBulgeSays) {
  for (double bulge : {0.6, -0.6}) {
    SCOPED_TRACE(bulge);
    const QImage before = pixels();
    auto rubber = moving(area({{60, 50}, {140, 50}, {140, 90}}, {bulge}));
    const TRubberLine& side = *rubber->Lines.front();
    // The sign of the bulge is carried by Direction: true for 0.6, false for -0.6.
    EXPECT_EQ(side.Direction, bulge > 0);
    EXPECT_DOUBLE_EQ(side.Angle, BulgeToIncludedAngle(bulge));
    // The arc's middle lies off the chord by the bulge times half the chord, to the
    // right of the side for a positive bulge.
    const pnt_2d p = worldOf(60, 50);
    const pnt_2d q = worldOf(140, 50);
    // The side is 80 pixels long, so a bulge of 0.6 puts the middle 0.6 * 40 = 24 pixels off the
    // chord. The side runs to the right, and its right-hand side is down, hence the minus in
    // middle.
    const double off = bulge * PointDistance(p, q) / 2;
    const pnt_2d middle{(p.x + q.x) / 2, (p.y + q.y) / 2 - off};
    const pnt_2d mirrored{(p.x + q.x) / 2, (p.y + q.y) / 2 + off};
    const QImage shown = pixels();
    EXPECT_TRUE(changedNear(before, shown, pixelOf(middle)));
    // The place opposite must be untouched; otherwise an arc bent the wrong way could go
    // unnoticed.
    EXPECT_FALSE(changedNear(before, shown, pixelOf(mirrored)));
    rubber->Deactivate();
    page->AreaList.ClearAllCalculations();
  }
}

TEST_F(RubberMoves, TurningAtTheBaseAngleTurnsNothingAndAFlipMirrors) {
  auto rubber = moving(area({{40, 20}, {120, 20}, {60, 70}}));
  std::vector<pnt_2d> anchors;
  for (const auto& line : rubber->Lines) anchors.push_back(line->Anchor);
  const pnt_2d cursor{rubber->Centre.x + 5, rubber->Centre.y + 5};
  // The turn is measured from BaseAngle. With the cursor at that same angle from the centre the
  // difference is 0, and the corners must stay exactly where they are.
  rubber->BaseAngle = GetLineAngle(rubber->Centre, cursor);
  const QImage shown = pixels();
  rubber->Rotate(cursor);
  EXPECT_DOUBLE_EQ(rubber->Rotation, 0);
  for (std::size_t index = 0; index < anchors.size(); ++index)
    EXPECT_DOUBLE_EQ(rubber->Lines[index]->Anchor.x, anchors[index].x) << index;
  EXPECT_TRUE(imagesMatch(shown, pixels(), "shown"));

  rubber->FlipHorizontal();
  const double left = worldOf(40, 0).x;
  const double right = worldOf(120, 0).x;
  // The flip mirrors about the middle of the outline's width, from 40 to 120 pixels: x becomes 160
  // - x, so the corner at 40 goes to 120 and the one at 60 to 100.
  EXPECT_NEAR(rubber->Lines[0]->Anchor.x, right, 1e-9) << "the first corner went to the right";
  EXPECT_NEAR(rubber->Lines[2]->Anchor.x, left + right - worldOf(60, 0).x, 1e-9);
  EXPECT_NE(pixels(), shown);
  // Mirroring twice about the same middle must bring back the first picture.
  rubber->FlipHorizontal();
  EXPECT_TRUE(imagesMatch(shown, pixels(), "flipped_back")) << "flipped back";
}

TEST_F(RubberMoves, SeveralAreasMoveFromTheFirstAreasFirstOrUnderMoveStateLastVertex) {
  const std::vector<TArea*> areas = {area({{40, 20}, {80, 60}, {40, 60}}),
                                     area({{120, 20}, {160, 20}, {160, 60}})};
  for (bool moveState : {false, true}) {
    SCOPED_TRACE(moveState);
    registry->SetBoolean(setting::cad::MoveState, moveState);
    TRubberPoly rubber(panel.get());
    rubber.Activate(dc);
    rubber.SetAreaList(&areas);
    // Two triangles give three sides each, held in one list.
    EXPECT_EQ(rubber.Lines.size(), 6u);
    // Vertices one and three of the first area share x = 40, so the reference point differs just
    // in y: 20 for the first vertex, 60 for the last.
    const pnt_2d expected = worldOf(40, moveState ? 60 : 20);
    EXPECT_DOUBLE_EQ(rubber.ReferencePoint.x, expected.x);
    EXPECT_DOUBLE_EQ(rubber.ReferencePoint.y, expected.y);
    // The side goes 40 pixels right and 40 down, which is 315 degrees counted counterclockwise
    // from east.
    EXPECT_NEAR(rubber.Rotation, 315, 1e-6)
        << "the first side of the first area runs down and right";
    // The two outlines together reach from 40 to 160 pixels, so the middle is at 100.
    EXPECT_NEAR(rubber.Centre.x, worldOf(100, 0).x, 1e-9) << "the middle of both";
    rubber.Deactivate();
  }
}

TEST_F(RubberMoves, AnIconsCirclesTurnAboutTheBaseLikeItsLines) {
  defineBlock("TABLE");
  const pnt_2d base = worldOf(100, 50);
  const pnt_3d at = at3(base);
  addToIcon(kv_construct_insert(CurrentDataArea(), "TABLE", &at, 1, 1, 1, 90, 1, 1, 0, 0, nullptr));
  TRubberEntityList list(panel.get());
  list.Activate(dc, iconList, base, 0, 0, 0, 0, 0);
  // The insert is taken apart into the block's line and circle, in the order in which they were
  // added to the block.
  ASSERT_EQ(list.Items.size(), 2u);
  const auto& line = static_cast<const TRubberLine&>(*list.Items[0]);
  const auto& circle = static_cast<const TRubberCircle&>(*list.Items[1]);
  EXPECT_NEAR(line.Anchor.x, base.x, 1e-9) << "the block's origin is at the insertion point";
  EXPECT_NEAR(line.Current.x, base.x, 1e-9) << "turned a quarter";
  // The block's line runs 20 pixels to the right; turned by 90 degrees it points up, so its end
  // lies 20 pixels above the base.
  EXPECT_NEAR(line.Current.y, base.y + pixelLength(20), 1e-9);
  EXPECT_NEAR(circle.Anchor.x, line.Current.x, 1e-9) << "the circle turned with the line";
  EXPECT_NEAR(circle.Anchor.y, line.Current.y, 1e-9);

  list.Draw();
  list.SetAngle(350);
  // SetAngle takes the angle to reach, not a step. From 350 to 5 is a turn of 15 past a full
  // circle, so the line ends at 95 degrees and not at 85 or 445.
  list.SetAngle(5);
  EXPECT_DOUBLE_EQ(list.ListAngle, 5);
  EXPECT_NEAR(GetLineAngle(line.Anchor, line.Current), 90 + 5, 1e-6) << "350 to 5 turns by 15";
  list.Deactivate();
  // line and circle refer to entries of Items, so they can't be used once Deactivate has emptied
  // it.
  EXPECT_TRUE(list.Items.empty());
}

TEST_F(RubberMoves, ADoorsOverlappingLinesAreDrawnOnceAroundItsSwing) {
  const QImage before = pixels();
  const pnt_3d a = at3(worldOf(40, 60));
  const pnt_3d b = at3(worldOf(100, 60));
  // The lines run from 40 to 100 and from 70 to 140 at the same height, so they share the stretch
  // from 70 to 100. XORed one after the other, they would cancel each other there.
  const pnt_3d c = at3(worldOf(70, 60));
  const pnt_3d d = at3(worldOf(140, 60));
  addToIcon(kv_construct_line(CurrentDataArea(), &a, &b));
  // The arc stands between the two lines in the list, so the merging has to reach past it.
  addToIcon(kv_construct_arc(CurrentDataArea(), &a, pixelLength(60), 0, 90));
  addToIcon(kv_construct_line(CurrentDataArea(), &c, &d));
  TRubberEntityList list(panel.get());
  list.Activate(dc, iconList, worldOf(0, 0), 0, 0, 0, 0, 0);
  ASSERT_EQ(list.Items.size(), 2u) << "the second line went into the first";
  const auto& wall = static_cast<const TRubberLine&>(*list.Items[0]);
  EXPECT_NEAR(wall.Anchor.x, a.x, 1e-9);
  // The merged line starts where the first one did and ends where the second one did, from 40 to
  // 140.
  EXPECT_NEAR(wall.Current.x, d.x, 1e-9);
  list.Draw();
  // 85 lies in the middle of the shared stretch, where a second XOR would have left the panel
  // unchanged.
  EXPECT_TRUE(changedNear(before, pixels(), {85, 60})) << "the overlap shows";
  list.Draw();
  EXPECT_TRUE(imagesMatch(before, pixels(), "door_erased"));
}

// The closing side of a closed polyline runs from its first vertex back to its last,
// still bent as the polyline's own closing side is.
TEST_F(RubberMoves, AnIconsClosedPolylineClosesFromItsFirstVertexToItsLast) {
  // The three bulges stand for a straight side and an arc to either side of the chord.
  for (double closingBulge : {0.0, 0.6, -0.6}) {
    SCOPED_TRACE(closingBulge);
    const QImage before = pixels();
    const std::vector<pnt_2d> corners = {worldOf(60, 40), worldOf(140, 40), worldOf(140, 80),
                                         worldOf(60, 80)};
    std::vector<pnt_3d> points;
    for (const pnt_2d& corner : corners) points.push_back(at3(corner));
    entity* outline = kv_construct_polyline(CurrentDataArea(), 1, points.data(), 4);
    ASSERT_NE(outline, nullptr);
    // A bulge belongs to the vertex where its side starts, so the last vertex holds that of the
    // closing side.
    SetVertexBulge(ItemEntity(LastItem(PolylineVertices(outline))), closingBulge);
    addToIcon(outline);
    TRubberEntityList list(panel.get());
    list.Activate(dc, iconList, worldOf(0, 0), 0, 0, 0, 0, 0);
    ASSERT_EQ(list.Items.size(), 4u);
    const auto& closing = static_cast<const TRubberLine&>(*list.Items.back());
    // The rubber line runs against the polyline, from the first corner to the last. The bulge
    // still refers to the polyline's way, so the arc must bend to the same side of the chord
    // despite the swapped ends.
    EXPECT_NEAR(closing.Anchor.x, corners.front().x, 1e-9);
    EXPECT_NEAR(closing.Anchor.y, corners.front().y, 1e-9);
    EXPECT_NEAR(closing.Current.x, corners.back().x, 1e-9);
    EXPECT_NEAR(closing.Current.y, corners.back().y, 1e-9);
    EXPECT_DOUBLE_EQ(closing.Angle, BulgeToIncludedAngle(closingBulge));
    // The arc's middle lies off the chord by the bulge times half the chord, to the right
    // of the polyline's way from the last corner to the first for a positive bulge.
    const pnt_2d& from = corners.back();
    const pnt_2d& to = corners.front();
    const double chord = PointDistance(from, to);
    const double off = closingBulge * chord / 2;
    // Turns the unit vector of the side a quarter clockwise: (dx, dy) becomes (dy, -dx). Here the
    // side runs straight up, so this points right, into the rectangle.
    const pnt_2d right{(to.y - from.y) / chord, -(to.x - from.x) / chord};
    // The side is 40 pixels long, so a bulge of 0.6 moves the middle by 0.6 * 20 = 12 pixels, from
    // x = 60 to x = 72.
    const pnt_2d middle{(from.x + to.x) / 2 + right.x * off, (from.y + to.y) / 2 + right.y * off};
    list.Draw();
    const QImage shown = pixels();
    EXPECT_TRUE(changedNear(before, shown, pixelOf(middle)));
    // For a straight side both points are the same pixel, which the line does cover, so the
    // opposite check makes sense just for an arc.
    if (closingBulge != 0) {
      const pnt_2d mirrored{(from.x + to.x) / 2 - right.x * off,
                            (from.y + to.y) / 2 - right.y * off};
      EXPECT_FALSE(changedNear(before, shown, pixelOf(mirrored)));
    }
    // Takes the icon off the panel, so that the image taken at the start of the next round is free
    // of it.
    list.Draw();
    list.Deactivate();
    // The round leaves no records behind: with icon empty, TearDown does not purge them a second
    // time, and with iconList null, addToIcon starts a new list.
    for (entity* record : icon) kv_purge_entity(record);
    icon.clear();
    ClearEntityList(iconList, false);
    iconList = nullptr;
  }
}

}  // namespace
}  // namespace vorn
