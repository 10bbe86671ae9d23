// Entity transforms, insert extents, ellipse axes and arc lengths, and entity drawing with
// open polylines, icon backgrounds and fills.

#include "app/model/entity_transforms.h"

#include <gtest/gtest.h>

#include "app/model/bulge_geometry.h"
#include "app/model/entity_drawing.h"
#include "app/model/entity_geometry.h"
#include "app/model/program_state.h"
#include "app/model/sketch_page.h"
#include "app/model/unit_tables.h"
#include "app/model/tests/diagonal_icon.h"
#include "app/model/tests/entity_builder.h"
#include "app/model/tests/screen_drawing.h"
#include "database/kvtext.h"
#include "display/kvdraw.h"
#include "platform/gdi/gdi.h"
#include "platform/win/tests/scoped_environment.h"

namespace vorn {
namespace {

// Checks how drawing entities are moved, scaled, turned and mirrored, how far they extend, and how
// they are drawn. The transform and geometry tests build records in memory and compare their
// fields with worked values. The drawing tests add records to a screen drawing through the display
// library and look at its pixels. The text tests also compare the program's extents with the
// engine's own measure or with the ink, and mirror a text twice to see it return.
TEST(EntityTransforms, InsertRotationStaysWithinAFullTurn) {
  EntityBuilder b;
  struct Case {
    double rotation, by, expected;
  };
  // 350 + 20 = 370 wraps to 10, and 10 - 20 wraps to 350. The last row fixes the boundary: a sum
  // of exactly 360 stays 360 and does not become 0.
  for (const Case& c : {Case{350, 20, 10}, Case{10, -20, 350}, Case{340, 20, 360}}) {
    entity* insert = b.insert("DOOR", 1, 0, c.rotation);
    RotateEntity(insert, {0, 0}, c.by);
    EXPECT_NEAR(EntityBuilder::of<insert_ent>(insert).rotangle, c.expected, 1e-9)
        << c.rotation << " " << c.by;
  }
  // The insertion point turns about the given centre too, so a quarter turn takes (1, 0) to (0,
  // 1).
  entity* insert = b.insert("DOOR", 1, 0);
  RotateEntity(insert, {0, 0}, 90);
  EXPECT_NEAR(EntityBuilder::of<insert_ent>(insert).insertpnt.x, 0, 1e-9);
  EXPECT_NEAR(EntityBuilder::of<insert_ent>(insert).insertpnt.y, 1, 1e-9);
}

// One list is taken through scaling, offsetting and mirroring in turn, so each expected value
// builds on the steps before it. The icon point must stay at (4, 4) throughout.
TEST(EntityTransforms, ListsMoveScaleAndMirrorAllButTheIcon) {
  EntityBuilder b;
  list_hdr* list = b.list();
  entity* outline = b.polyline({{0, 0}, {10, 0}, {10, 10}}, false, {0, 0.5, 0});
  entity* icon = b.point(4, 4, "ZIZEVORUD");
  entity* door = b.insert("DOOR", 2, 3);
  b.add(list, outline);
  b.add(list, icon);
  b.add(list, door);
  // Walks the vertex list from its head without checking for the end, so the index must be 0 to 2
  // here.
  auto vertex = [&](int i) -> vertex_ent& {
    list_item* item = EntityBuilder::of<polyline_ent>(outline).vertices->head;
    while (i-- > 0) item = item->next;
    return EntityBuilder::of<vertex_ent>(static_cast<entity*>(item->data));
  };
  // The factor from feet to metres is compared exactly, so a slightly different constant would
  // fail. An insert's scale takes the same factor as the coordinates.
  ScaleEntityList(list, kUnitFeet, kUnitMetres);
  EXPECT_EQ(vertex(1).pnt.x, 10 * 0.3048000738591539);
  EXPECT_EQ(EntityBuilder::of<insert_ent>(door).xscale, 0.3048000738591539);
  EXPECT_EQ(EntityBuilder::of<pnt_ent>(icon).pnt.x, 4);
  ScaleEntityList(list, kUnitMetres, kUnitFeet);
  // ScaleEntity takes its two units in the opposite order from ScaleEntityList. Feet first here
  // turns a y of 3 into 0.25, whereas the list call in the next test needs 4 first to divide by
  // twelve.
  ScaleEntity(door, kUnitFeet, 4);
  EXPECT_NEAR(EntityBuilder::of<insert_ent>(door).insertpnt.y, 0.25, 1e-7);
  // Read after the scaling, because the mirroring below is checked against the scale as it stands
  // now.
  double xscale = EntityBuilder::of<insert_ent>(door).xscale;
  EntityBuilder::of<insert_ent>(door).rotangle = 30;

  // The offset is subtracted: vertex 2 goes from y 10 to 9, and vertex 0 from x 0 to -1.
  OffsetEntityList(list, {1, 1});
  EXPECT_NEAR(vertex(2).pnt.y, 9, 1e-9);
  EXPECT_EQ(EntityBuilder::of<pnt_ent>(icon).pnt.y, 4);
  // With the last argument false, x is mirrored inside the box: -1 becomes 10 + 1 = 11. A mirrored
  // arc turns the other way, so its bulge changes sign; the insert shows the mirroring by a
  // negated x scale and rotation.
  FlipEntityList(list, {0, 0, 0, 10, 10, 0}, false);
  EXPECT_NEAR(vertex(0).pnt.x, 11, 1e-9);
  EXPECT_EQ(vertex(1).bulge, -0.5);
  EXPECT_EQ(EntityBuilder::of<insert_ent>(door).xscale, -xscale);
  EXPECT_EQ(EntityBuilder::of<insert_ent>(door).rotangle, -30);
}

// A text of an imported drawing goes with the drawing: both of its points move, turn and
// scale, its height scales and its rotation turns within a full turn.
TEST(EntityTransforms, TextsMoveTurnAndScaleWithTheList) {
  EntityBuilder b;
  list_hdr* list = b.list();
  entity* record = b.make<text_ent>(ENTITY_TEXT);
  text_ent& text = EntityBuilder::of<text_ent>(record);
  text.insertpnt = {12, 24, 0};
  text.alignpnt = {36, 24, 0};
  text.height = 6;
  text.rotangle = 350;
  b.add(list, record);
  // Lengths are divided by twelve: x 12 and 36 become 1 and 3, y 24 becomes 2, and the height 6
  // becomes 0.5.
  ScaleEntityList(list, 4, kUnitFeet);
  EXPECT_NEAR(text.insertpnt.x, 1, 1e-12);
  EXPECT_NEAR(text.alignpnt.x, 3, 1e-12);
  EXPECT_NEAR(text.alignpnt.y, 2, 1e-12);
  EXPECT_NEAR(text.height, 0.5, 1e-12);
  // Taking away (1, 2) puts the insertion point at the origin and the alignment point at (2, 0),
  // which the quarter turn then carries to (0, 2).
  OffsetEntityList(list, {1, 2});
  EXPECT_NEAR(text.insertpnt.x, 0, 1e-12);
  EXPECT_NEAR(text.alignpnt.y, 0, 1e-12);
  RotateEntityList(list, {0, 0}, 90);
  EXPECT_NEAR(text.alignpnt.x, 0, 1e-9);
  EXPECT_NEAR(text.alignpnt.y, 2, 1e-9);
  // 350 + 90 = 440, less a full turn.
  EXPECT_NEAR(text.rotangle, 80, 1e-12);
  EXPECT_NEAR(text.height, 0.5, 1e-12);
}

// A mirrored text reads forwards, over the mirror image of its box: its turn negated,
// set right for left and hanging from its line for standing on it, or fitted between its
// points the other way round or below them. Mirrored inside (0, 0) - (10, 10).
TEST(EntityTransforms, FlippedTextsReadForwards) {
  // The values that mirroring may change; the height is the same for each case and is set in the
  // loop.
  struct Text {
    std::int32_t hjust, vjust;
    double rotation;
    pnt_2d insertion, alignment;
  };
  // In "left, across" the two points also trade places: the insertion point (1, 2) comes out as
  // the alignment point (9, 2), and the unused (0, 0) as the insertion point (10, 0). "Right at
  // the bottom, across" keeps each point in its role. The aligned text trades its ends, (1, 2) and
  // (3, 2) giving (7, 2) and (9, 2), so that it still runs left to right.
  const struct Case {
    const char* name;
    bool vertical;
    Text before, after;
  } cases[] = {
      {"left, across", false, {0, 0, 30, {1, 2}, {0, 0}}, {2, 0, 330, {10, 0}, {9, 2}}},
      {"left, up", true, {0, 0, 0, {1, 2}, {0, 0}}, {0, 3, 0, {0, 10}, {1, 8}}},
      {"right at the bottom, across", false, {2, 1, 0, {1, 2}, {3, 4}}, {0, 1, 0, {9, 2}, {7, 4}}},
      {"right at the bottom, up", true, {2, 1, 0, {1, 2}, {3, 4}}, {2, 3, 0, {1, 8}, {3, 6}}},
      {"centred from the top, up", true, {1, 3, 90, {1, 2}, {3, 4}}, {1, 0, 270, {1, 8}, {3, 6}}},
      {"middle, up", true, {4, 0, 360, {1, 2}, {3, 4}}, {4, 0, 0, {1, 8}, {3, 6}}},
      {"centred on the middle line, up",
       true,
       {1, 2, 0, {1, 2}, {3, 4}},
       {1, 2, 0, {1, 8}, {3, 6}}},
      {"aligned, across", false, {3, 0, 0, {1, 2}, {3, 2}}, {3, 0, 0, {7, 2}, {9, 2}}},
      // 0.5 high, the baseline goes half a unit lower.
      {"fitted, up", true, {5, 0, 0, {1, 2}, {3, 2}}, {5, 0, 0, {1, 7.5}, {3, 7.5}}},
  };
  EntityBuilder b;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    entity* record = b.make<text_ent>(ENTITY_TEXT);
    text_ent& text = EntityBuilder::of<text_ent>(record);
    text.hjust = c.before.hjust;
    text.vjust = c.before.vjust;
    text.rotangle = c.before.rotation;
    text.insertpnt = {c.before.insertion.x, c.before.insertion.y, 0};
    text.alignpnt = {c.before.alignment.x, c.before.alignment.y, 0};
    // The fitted case depends on this height: its baseline at 2 mirrors to 8, less 0.5 for the
    // height, giving 7.5.
    text.height = 0.5;
    list_hdr* list = b.list();
    b.add(list, record);
    // The vertical flag mirrors y and leaves x alone; without it x is mirrored.
    FlipEntityList(list, {0, 0, 0, 10, 10, 0}, c.vertical);
    EXPECT_EQ(text.hjust, c.after.hjust);
    EXPECT_EQ(text.vjust, c.after.vjust);
    EXPECT_NEAR(text.rotangle, c.after.rotation, 1e-12);
    // Forward reading must come from the justification and rotation, not from the text's direction
    // flags.
    EXPECT_EQ(text.direction, 0);
    EXPECT_NEAR(text.insertpnt.x, c.after.insertion.x, 1e-9);
    EXPECT_NEAR(text.insertpnt.y, c.after.insertion.y, 1e-9);
    EXPECT_NEAR(text.alignpnt.x, c.after.alignment.x, 1e-9);
    EXPECT_NEAR(text.alignpnt.y, c.after.alignment.y, 1e-9);
  }
}

// The block's line runs from (2, 2) to (4, 3), so at (10, 10) it covers (12, 12) to (14, 13). The
// expected box starts at (10, 10) because the base point counts as well.
TEST(EntityExtents, AnUnscaledInsertKeepsItsBasePointInside) {
  EntityBuilder b;
  data_area area{};
  area.blocks = b.list();
  block_ent* block = b.block("TABLE");
  b.addBlock(area.blocks, block);
  entity* line = b.make<line_ent>(ENTITY_LINE);
  EntityBuilder::of<line_ent>(line) = {{2, 2, 0}, {4, 3, 0}};
  b.add(block->entities, line);
  // Makes the area with the block list current, so that the insert's name can be resolved to its
  // block.
  const CurrentPageScope current(&area, nullptr, nullptr);
  Extents box = EmptyExtents;
  ExtendBoundaryByEntity(box, b.insert("TABLE", 10, 10));
  EXPECT_EQ(box, (Extents{10, 10, 0, 14, 13, 0}));
  // Neither a fill insert nor the icon point may add to a box, so it must stay exactly as empty as
  // it began.
  Extents none = EmptyExtents;
  ExtendBoundaryByEntity(none, b.insert("kvFILL1", 10, 10));
  ExtendBoundaryByEntity(none, b.point(1, 1, "ZIZEVORUD"));
  EXPECT_EQ(none, EmptyExtents);
}

TEST(EntityGeometry, AnEllipseBoxGivesItsAxesAlongItsSides) {
  struct Case {
    line_2d corners;
    pnt_2d firstEnd, secondEnd;
  };
  // The axes are told apart by the direction of the diagonal, not by which side is longer. In the
  // flat box the first axis is the short upright side, in the steep one the short level side, but
  // in the leftward box it is the long level side.
  const Case cases[] = {
      {{{0, 0}, {4, 1}}, {0, 1}, {4, 0}},    // flat: about 14 degrees
      {{{0, 0}, {1, 4}}, {1, 0}, {0, 4}},    // steep
      {{{2, 2}, {-2, 1}}, {-2, 2}, {2, 1}},  // leftwards: beyond 45 degrees
  };
  for (const Case& c : cases) {
    line_2d first{}, second{};
    EllipseAxisLine1(c.corners, first);
    EllipseAxisLine2(c.corners, second);
    // Both axes start from the corner where the box was begun, not from its centre.
    for (const line_2d& axis : {first, second}) {
      EXPECT_EQ(axis.start.x, c.corners.start.x);
      EXPECT_EQ(axis.start.y, c.corners.start.y);
    }
    EXPECT_EQ(first.end.x, c.firstEnd.x) << c.corners.end.x;
    EXPECT_EQ(first.end.y, c.firstEnd.y) << c.corners.end.x;
    EXPECT_EQ(second.end.x, c.secondEnd.x) << c.corners.end.x;
    EXPECT_EQ(second.end.y, c.secondEnd.y) << c.corners.end.x;
  }
}

TEST(EntityGeometry, BulgesAndArcLengths) {
  EXPECT_EQ(AngleToBulge(0), 0);
  // A half circle has a bulge of 1, the tangent of a quarter of 180 degrees.
  EXPECT_NEAR(AngleToBulge(180), 1, 1e-9);
  // From 270 to 90 the arc passes through 0, a sweep of 180 degrees and not -180; at radius 2 that
  // is 2 pi long.
  EXPECT_NEAR(ArcRecordLength({0, 0, 2, 1, 270, 90}), 2 * kPi, 1e-6);
  EXPECT_NEAR(ArcRecordLength({0, 0, 2, 1, 0, 90}), kPi, 1e-6);
  // This record differs from the one above only in its fourth value, 2 for 1, and that alone makes
  // its length 0.
  EXPECT_EQ(ArcRecordLength({0, 0, 2, 2, 0, 90}), 0);
}

// The heights 3 and 6 are dropped. The end lies to the left of the start, which shows that the
// ends are not put in order.
TEST(EntityGeometry, ALineBecomesASegmentOfItsEnds) {
  line_ent line{};
  line.start = {1, 2, 3};
  line.end = {-4, 5, 6};
  line_2d segment{};
  LineToSegment(line, segment);
  EXPECT_EQ(segment.start.x, 1);
  EXPECT_EQ(segment.start.y, 2);
  EXPECT_EQ(segment.end.x, -4);
  EXPECT_EQ(segment.end.y, 5);
}

// Entities of the screen drawing, drawn in red through the display library.
class EntityDrawing : public ::testing::Test {
 protected:
  // The bulge goes on the last vertex, where it shapes the closing side. An open polyline has no
  // such side, so it can carry a bulge that must not be drawn.
  entity* addPolyline(const std::vector<pnt_3d>& points, bool closed, double lastBulge) {
    entity* made =
        kv_construct_polyline(screen.area, 0, points.data(), static_cast<int32_t>(points.size()));
    auto& polyline = *static_cast<polyline_ent*>(made->geometry);
    polyline.flags = closed ? 1 : 0;
    static_cast<vertex_ent*>(static_cast<entity*>(polyline.vertices->tail->data)->geometry)->bulge =
        lastBulge;
    return add(made);
  }
  entity* addLine(pnt_3d from, pnt_3d to) {
    line_ent* line = kv_create_line_ent();
    *line = {from, to};
    return add(kv_create_entity(), ENTITY_LINE, line);
  }
  // Without geometry the record keeps what it was constructed with, and the type argument is
  // ignored. Layer and colour are set before the record is handed to the drawing's list.
  entity* add(entity* record, int32_t type = 0, void* geometry = nullptr) {
    if (geometry) kv_set_entity_geometry(record, type, geometry);
    kv_set_entity_layer(record, "0");
    kv_set_entity_color(record, 1);
    kv_update_entity_list(screen.area, 0, record);
    return record;
  }
  // Looks for the red that colour 1, set by add, is drawn in.
  bool inked(double x, double y) const { return screen.near(x, y, RGB(255, 0, 0)); }

  ScreenDrawing screen;
};

TEST_F(EntityDrawing, AnOpenPolylineDrawsWithoutItsClosingBulge) {
  entity* open = addPolyline({{5, 5, 0}, {25, 5, 0}, {25, 45, 0}}, false, 0.5);
  // The closing side from (85, 45) to (55, 5) arcs out to (60, 32.5).
  entity* closed = addPolyline({{55, 5, 0}, {85, 5, 0}, {85, 45, 0}}, true, 0.5);
  // The pass lends the device context to the drawing context; after EndDrawPass the context must
  // hold none, as the last line checks.
  BeginDrawPass(screen.context, screen.dc);
  DrawEngineEntity(screen.context, open);
  DrawEngineEntity(screen.context, closed);
  EndDrawPass(screen.context);
  // The open outline's last side is straight up x = 25. Ink at (35, 25) would mean that side had
  // taken the bulge, which would push its middle out by 0.5 times 20, and ink at (15, 25) that a
  // straight closing side was drawn.
  EXPECT_TRUE(inked(25, 25));
  EXPECT_FALSE(inked(35, 25));
  EXPECT_FALSE(inked(15, 25));
  EXPECT_TRUE(inked(60, 32.5));
  // The middle of the straight line between the closing side's ends, which the arc must leave
  // clear.
  EXPECT_FALSE(inked(70, 25));
  auto* last =
      static_cast<entity*>(static_cast<polyline_ent*>(open->geometry)->vertices->tail->data);
  // Drawing must not alter the record: the unused bulge is still there afterwards.
  EXPECT_EQ(static_cast<vertex_ent*>(last->geometry)->bulge, 0.5);
  EXPECT_EQ(screen.context->hdc, nullptr);
}

TEST_F(EntityDrawing, IconsGetAWhiteBackgroundButFillsAndErasersDoNot) {
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
  RECT all{0, 0, ScreenDrawing::kWidth, ScreenDrawing::kHeight};
  // On a black ground a white icon background can be told from no background at all.
  FillRect(screen.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  entity* fill = AddDiagonalIcon(screen.area, "kvFILL7", 5, 5);
  entity* eraser = AddDiagonalIcon(screen.area, "MyeRaSeR", 40, 5);
  entity* door = AddDiagonalIcon(screen.area, "DOOR", 70, 5);
  BeginDrawPass(screen.context, screen.dc);
  for (entity* icon : {fill, eraser, door}) DrawEngineEntity(screen.context, icon);
  EndDrawPass(screen.context);
  // Beside each diagonal, then on it.
  EXPECT_EQ(screen.at(12, 8), black);
  EXPECT_TRUE(inked(10, 10));
  EXPECT_EQ(screen.at(47, 8), white);
  EXPECT_FALSE(inked(45, 10));
  EXPECT_EQ(screen.at(77, 8), white);
  EXPECT_TRUE(inked(75, 10));
  // Whatever held back drawing for one icon must not remain set for entities drawn later.
  EXPECT_EQ(screen.context->no_draw, 0);
}

// Texts written in the program's vector fonts, which it finds through KVLINK.
class TextDrawing : public EntityDrawing {
 protected:
  // A member, so the variable is in force before a test body makes its first text; it is
  // constructed after the inherited screen and destroyed before it.
  const ScopedEnvironment link{"KVLINK", VORN_BINARY_DIR "/data"};
  // Returns the text inside the new record, so that tests can change its fields in place; the
  // record itself comes back through the first argument.
  text_ent& addText(entity*& record, pnt_3d insertion, pnt_3d alignment) {
    record =
        add(kv_construct_text(screen.area, &insertion, "Plan 4", 5, 1, 0, 0, 0, 0, 0, &alignment));
    return *static_cast<text_ent*>(record->geometry);
  }
  // Starts from an empty box, so an entity that does not count returns EmptyExtents.
  static Extents boxOf(entity* record) {
    Extents box = EmptyExtents;
    ExtendBoundaryByEntity(box, record);
    return box;
  }
};

// A text counts with the box the engine measures it by, however it is set, turned or
// written, and one on the UCS icon's layer not at all.
TEST_F(TextDrawing, ATextCountsWithTheBoxTheEngineMeasures) {
  entity* record = nullptr;
  text_ent& text = addText(record, {40, 20, 0}, {60, 25, 0});
  const struct {
    std::int32_t hjust, vjust;
    double rotation;
    std::int32_t direction;
  } cases[] = {{0, 0, 0, 0}, {0, 0, 30, 0},  {1, 0, 0, 0},   {2, 3, 120, 0}, {1, 3, 90, 0},
               {0, 1, 0, 0}, {2, 2, 200, 0}, {4, 0, 300, 0}, {0, 0, 45, 2},  {2, 0, 10, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hjust << "/" << c.vjust << " at " << c.rotation
                                    << " written " << c.direction);
    text.hjust = c.hjust;
    text.vjust = c.vjust;
    text.rotangle = c.rotation;
    text.direction = c.direction;
    // The engine measures the whole drawing, which here holds just this one text.
    const rect_3d engine = kv_compute_drawing_extents(screen.context);
    // Without this check an engine that measured nothing could not be told from a real box.
    ASSERT_LT(engine.x1, engine.x2);
    const Extents box = boxOf(record);
    // Entries 0 and 1 are the lower x and y, 3 and 4 the upper; the heights at 2 and 5 are not
    // compared.
    EXPECT_NEAR(box[0], engine.x1, 1e-9);
    EXPECT_NEAR(box[1], engine.y1, 1e-9);
    EXPECT_NEAR(box[3], engine.x2, 1e-9);
    EXPECT_NEAR(box[4], engine.y2, 1e-9);
  }
  kv_set_entity_layer(record, "ZIZEVORUD");
  EXPECT_EQ(boxOf(record), EmptyExtents);
}

// A text fitted between its points counts from one to the other, as high as its letters
// grow to fill the line: the ink the engine draws it in lies inside, reaching both ends.
TEST_F(TextDrawing, AFittedTextCountsAsItIsDrawn) {
  for (std::int32_t fitted : {3, 5}) {
    SCOPED_TRACE(fitted);
    RECT all{0, 0, ScreenDrawing::kWidth, ScreenDrawing::kHeight};
    // Wipes the ink of the previous round, which would otherwise widen the measured ink box.
    FillRect(screen.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    entity* record = nullptr;
    text_ent& text = addText(record, {10, 10, 0}, {90, 10, 0});
    text.hjust = fitted;
    BeginDrawPass(screen.context, screen.dc);
    DrawEngineEntity(screen.context, record);
    EndDrawPass(screen.context);
    const QRect ink = screen.inkBox();
    const Extents box = boxOf(record);
    // In world units, a pixel being half of one; the letters keep their side bearings.
    ASSERT_EQ(box[0], 10);
    ASSERT_EQ(box[1], 10);
    ASSERT_EQ(box[3], 90);
    // Device y grows downwards, so the ink's bottom answers to the box's lower y and its top to
    // the upper y.
    EXPECT_NEAR(ink.bottom(), ScreenDrawing::deviceY(box[1]), 1);
    EXPECT_NEAR(ink.top(), ScreenDrawing::deviceY(box[4]), 1);
    EXPECT_GE(ink.left(), ScreenDrawing::deviceX(box[0]));
    // The letters may stop short of each end by up to 4 units, or 8 pixels, but may not pass it.
    EXPECT_LE(ink.left(), ScreenDrawing::deviceX(box[0] + 4));
    EXPECT_LE(ink.right(), ScreenDrawing::deviceX(box[3]));
    EXPECT_GE(ink.right(), ScreenDrawing::deviceX(box[3] - 4));
  }
}

// Mirrored inside (0, 0) - (100, 50), a text covers the mirror image of its box however
// it is set or written, and mirrored again it covers its own box again.
TEST_F(TextDrawing, AMirroredTextCoversTheMirrorImageOfItsBox) {
  // Along its line, turned 15 degrees.
  const double turn = 15 * kPi / 180;
  entity* record = nullptr;
  // The alignment point lies 30 units along a line at 15 degrees, so a text fitted between its
  // points has the same slope as one placed by its rotation.
  text_ent& text =
      addText(record, {40, 20, 0}, {40 + 30 * std::cos(turn), 20 + 30 * std::sin(turn), 0});
  const struct {
    std::int32_t hjust, vjust, direction;
  } cases[] = {{0, 0, 0}, {2, 1, 0}, {1, 2, 0}, {4, 0, 0}, {3, 0, 0}, {5, 0, 0}, {0, 3, 2}};
  const auto expectBox = [&](const Extents& want) {
    const Extents box = boxOf(record);
    for (std::size_t i : {0u, 1u, 3u, 4u}) EXPECT_NEAR(box[i], want[i], 1e-9) << i;
  };
  for (const auto& c : cases) {
    for (bool vertical : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.hjust << "/" << c.vjust << " written " << c.direction
                                      << (vertical ? " up" : " across"));
      // Mirroring changes the justification and rotation, so they are set afresh each round. The
      // two points are not: each round begins where the last double mirroring left them.
      text.hjust = c.hjust;
      text.vjust = c.vjust;
      text.direction = c.direction;
      text.rotangle = 15;
      const Extents was = boxOf(record);
      FlipEntity(record, {0, 0, 0, 100, 50, 0}, vertical);
      // Mirroring swaps the lower and upper edges: in a height of 50, a box from 20 to 25 comes to
      // lie from 25 to 30, its old top giving the new bottom.
      expectBox(vertical ? Extents{was[0], 50 - was[4], 0, was[3], 50 - was[1], 0}
                         : Extents{100 - was[3], was[1], 0, 100 - was[0], was[4], 0});
      EXPECT_EQ(text.direction, c.direction);
      FlipEntity(record, {0, 0, 0, 100, 50, 0}, vertical);
      expectBox(was);
      EXPECT_NEAR(text.rotangle, 15, 1e-9);
    }
  }
}

// The test opens no draw pass of its own, and both lines must appear from the one call. The point
// halfway between them shows that red has not simply covered the screen.
TEST_F(EntityDrawing, AllEntitiesOfTheDrawing) {
  addLine({10, 10, 0}, {90, 10, 0});
  addLine({10, 40, 0}, {90, 40, 0});
  DrawAllEntities(screen.context, nullptr);
  EXPECT_TRUE(inked(50, 10));
  EXPECT_TRUE(inked(50, 40));
  EXPECT_FALSE(inked(50, 25));
}

}  // namespace
}  // namespace vorn
