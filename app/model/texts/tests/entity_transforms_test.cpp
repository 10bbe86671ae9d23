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
#include "platform/gdi/gdi.h"

namespace vorn {
namespace {

TEST(EntityTransforms, InsertRotationStaysWithinAFullTurn) {
  EntityBuilder b;
  struct Case {
    double rotation, by, expected;
  };
  for (const Case& c : {Case{350, 20, 10}, Case{10, -20, 350}, Case{340, 20, 360}}) {
    entity* insert = b.insert("DOOR", 1, 0, c.rotation);
    RotateEntity(insert, {0, 0}, c.by);
    EXPECT_NEAR(EntityBuilder::of<insert_ent>(insert).rotangle, c.expected, 1e-9)
        << c.rotation << " " << c.by;
  }
  entity* insert = b.insert("DOOR", 1, 0);
  RotateEntity(insert, {0, 0}, 90);
  EXPECT_NEAR(EntityBuilder::of<insert_ent>(insert).insertpnt.x, 0, 1e-9);
  EXPECT_NEAR(EntityBuilder::of<insert_ent>(insert).insertpnt.y, 1, 1e-9);
}

TEST(EntityTransforms, ListsMoveScaleAndMirrorAllButTheIcon) {
  EntityBuilder b;
  list_hdr* list = b.list();
  entity* outline = b.polyline({{0, 0}, {10, 0}, {10, 10}}, false, {0, 0.5, 0});
  entity* icon = b.point(4, 4, "ZIZEVORUD");
  entity* door = b.insert("DOOR", 2, 3);
  b.add(list, outline);
  b.add(list, icon);
  b.add(list, door);
  auto vertex = [&](int i) -> vertex_ent& {
    list_item* item = EntityBuilder::of<polyline_ent>(outline).vertices->head;
    while (i-- > 0) item = item->next;
    return EntityBuilder::of<vertex_ent>(static_cast<entity*>(item->data));
  };
  ScaleEntityList(list, kUnitFeet, kUnitMetres);
  EXPECT_EQ(vertex(1).pnt.x, 10 * 0.3048000738591539);
  EXPECT_EQ(EntityBuilder::of<insert_ent>(door).xscale, 0.3048000738591539);
  EXPECT_EQ(EntityBuilder::of<pnt_ent>(icon).pnt.x, 4);
  ScaleEntityList(list, kUnitMetres, kUnitFeet);
  ScaleEntity(door, kUnitFeet, 4);
  EXPECT_NEAR(EntityBuilder::of<insert_ent>(door).insertpnt.y, 0.25, 1e-7);
  double xscale = EntityBuilder::of<insert_ent>(door).xscale;
  EntityBuilder::of<insert_ent>(door).rotangle = 30;

  OffsetEntityList(list, {1, 1});
  EXPECT_NEAR(vertex(2).pnt.y, 9, 1e-9);
  EXPECT_EQ(EntityBuilder::of<pnt_ent>(icon).pnt.y, 4);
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
  ScaleEntityList(list, 4, kUnitFeet);
  EXPECT_NEAR(text.insertpnt.x, 1, 1e-12);
  EXPECT_NEAR(text.alignpnt.x, 3, 1e-12);
  EXPECT_NEAR(text.alignpnt.y, 2, 1e-12);
  EXPECT_NEAR(text.height, 0.5, 1e-12);
  OffsetEntityList(list, {1, 2});
  EXPECT_NEAR(text.insertpnt.x, 0, 1e-12);
  EXPECT_NEAR(text.alignpnt.y, 0, 1e-12);
  RotateEntityList(list, {0, 0}, 90);
  EXPECT_NEAR(text.alignpnt.x, 0, 1e-9);
  EXPECT_NEAR(text.alignpnt.y, 2, 1e-9);
  EXPECT_NEAR(text.rotangle, 80, 1e-12);
  EXPECT_NEAR(text.height, 0.5, 1e-12);
}

TEST(EntityExtents, AnUnscaledInsertKeepsItsBasePointInside) {
  EntityBuilder b;
  data_area area{};
  area.blocks = b.list();
  block_ent* block = b.block("TABLE");
  b.addBlock(area.blocks, block);
  entity* line = b.make<line_ent>(ENTITY_LINE);
  EntityBuilder::of<line_ent>(line) = {{2, 2, 0}, {4, 3, 0}};
  b.add(block->entities, line);
  const CurrentPageScope current(&area, nullptr, nullptr);
  Extents box = EmptyExtents;
  ExtendBoundaryByEntity(box, b.insert("TABLE", 10, 10));
  EXPECT_EQ(box, (Extents{10, 10, 0, 14, 13, 0}));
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
  const Case cases[] = {
      {{{0, 0}, {4, 1}}, {0, 1}, {4, 0}},    // flat: about 14 degrees
      {{{0, 0}, {1, 4}}, {1, 0}, {0, 4}},    // steep
      {{{2, 2}, {-2, 1}}, {-2, 2}, {2, 1}},  // leftwards: beyond 45 degrees
  };
  for (const Case& c : cases) {
    line_2d first{}, second{};
    EllipseAxisLine1(c.corners, first);
    EllipseAxisLine2(c.corners, second);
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
  EXPECT_NEAR(AngleToBulge(180), 1, 1e-9);
  EXPECT_NEAR(ArcRecordLength({0, 0, 2, 1, 270, 90}), 2 * kPi, 1e-6);
  EXPECT_NEAR(ArcRecordLength({0, 0, 2, 1, 0, 90}), kPi, 1e-6);
  EXPECT_EQ(ArcRecordLength({0, 0, 2, 2, 0, 90}), 0);
}

// Entities of the screen drawing, drawn in red through the display library.
class EntityDrawing : public ::testing::Test {
 protected:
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
  entity* add(entity* record, int32_t type = 0, void* geometry = nullptr) {
    if (geometry) kv_set_entity_geometry(record, type, geometry);
    kv_set_entity_layer(record, "0");
    kv_set_entity_color(record, 1);
    kv_update_entity_list(screen.area, 0, record);
    return record;
  }
  bool inked(double x, double y) const { return screen.near(x, y, RGB(255, 0, 0)); }

  ScreenDrawing screen;
};

TEST_F(EntityDrawing, AnOpenPolylineDrawsWithoutItsClosingBulge) {
  entity* open = addPolyline({{5, 5, 0}, {25, 5, 0}, {25, 45, 0}}, false, 0.5);
  // The closing side from (85, 45) to (55, 5) arcs out to (60, 32.5).
  entity* closed = addPolyline({{55, 5, 0}, {85, 5, 0}, {85, 45, 0}}, true, 0.5);
  BeginDrawPass(screen.context, screen.dc);
  DrawEngineEntity(screen.context, open);
  DrawEngineEntity(screen.context, closed);
  EndDrawPass(screen.context);
  EXPECT_TRUE(inked(25, 25));
  EXPECT_FALSE(inked(35, 25));
  EXPECT_FALSE(inked(15, 25));
  EXPECT_TRUE(inked(60, 32.5));
  EXPECT_FALSE(inked(70, 25));
  auto* last =
      static_cast<entity*>(static_cast<polyline_ent*>(open->geometry)->vertices->tail->data);
  EXPECT_EQ(static_cast<vertex_ent*>(last->geometry)->bulge, 0.5);
  EXPECT_EQ(screen.context->hdc, nullptr);
}

TEST_F(EntityDrawing, IconsGetAWhiteBackgroundButFillsAndErasersDoNot) {
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
  RECT all{0, 0, ScreenDrawing::kWidth, ScreenDrawing::kHeight};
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
  EXPECT_EQ(screen.context->no_draw, 0);
}

TEST_F(EntityDrawing, AllEntitiesOfTheDrawing) {
  addLine({10, 10, 0}, {90, 10, 0});
  addLine({10, 40, 0}, {90, 40, 0});
  DrawAllEntities(screen.context);
  EXPECT_TRUE(inked(50, 10));
  EXPECT_TRUE(inked(50, 40));
  EXPECT_FALSE(inked(50, 25));
}

}  // namespace
}  // namespace vorn
