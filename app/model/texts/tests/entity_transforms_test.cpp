#include "app/model/entity_transforms.h"

#include <gtest/gtest.h>

#include "app/model/bulge_geometry.h"
#include "app/model/entity_drawing.h"
#include "app/model/entity_geometry.h"
#include "app/model/program_state.h"
#include "app/model/unit_tables.h"
#include "app/model/tests/display_double.h"
#include "app/model/tests/entity_builder.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/tests/gdi_test_support.h"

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
    EXPECT_NEAR(EntityBuilder::of<insert_ent>(insert).rotangle, c.expected, 1e-9) << c.rotation << " " << c.by;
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

TEST(EntityExtents, AnUnscaledInsertKeepsItsBasePointInside) {
  EntityBuilder b;
  data_area area{};
  area.blocks = b.list();
  block_ent* block = b.block("TABLE");
  b.addBlock(area.blocks, block);
  entity* line = b.make<line_ent>(ENTITY_LINE);
  EntityBuilder::of<line_ent>(line) = {{2, 2, 0}, {4, 3, 0}};
  b.add(block->entities, line);
  CurrentDataArea = &area;
  Extents box = EmptyExtents;
  ExtendBoundaryByEntity(box, b.insert("TABLE", 10, 10));
  EXPECT_EQ(box, (Extents{10, 10, 0, 14, 13, 0}));
  Extents none = EmptyExtents;
  ExtendBoundaryByEntity(none, b.insert("kvFILL1", 10, 10));
  ExtendBoundaryByEntity(none, b.point(1, 1, "ZIZEVORUD"));
  EXPECT_EQ(none, EmptyExtents);
  CurrentDataArea = nullptr;
}

TEST(EntityGeometry, EllipseAxesAndArcLengths) {
  line_2d axis{};
  EllipseAxisLine1({{0, 0}, {4, 1}}, axis);
  EXPECT_EQ(axis.end.x, 0);
  EXPECT_EQ(axis.end.y, 1);
  EllipseAxisLine1({{0, 0}, {1, 4}}, axis);
  EXPECT_EQ(axis.end.x, 1);
  EXPECT_EQ(axis.end.y, 0);
  EllipseAxisLine2({{0, 0}, {1, 4}}, axis);
  EXPECT_EQ(axis.end.x, 0);
  EXPECT_EQ(axis.end.y, 4);
  EXPECT_EQ(AngleToBulge(0), 0);
  EXPECT_NEAR(AngleToBulge(180), 1, 1e-9);
  EXPECT_NEAR(ArcRecordLength({0, 0, 2, 1, 270, 90}), 2 * kPi, 1e-6);
  EXPECT_NEAR(ArcRecordLength({0, 0, 2, 1, 0, 90}), kPi, 1e-6);
  EXPECT_EQ(ArcRecordLength({0, 0, 2, 2, 0, 90}), 0);
}

class EntityDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDisplayDouble();
    area.blocks = b.list();
    area.entities = b.list();
    DisplayState().dataArea = &area;
    CurrentDataArea = &area;
    CurrentDrawing = DisplayDouble();
  }
  void TearDown() override {
    CurrentDataArea = nullptr;
    CurrentDrawing = nullptr;
    ResetDisplayDouble();
  }
  entity* iconInsert(const char* name) {
    block_ent* block = b.block(name);
    entity* line = b.make<line_ent>(ENTITY_LINE);
    double box[6] = {2, 2, 0, 6, 6, 0};
    std::memcpy(line->bdry, box, sizeof box);
    b.add(block->entities, line);
    b.addBlock(area.blocks, block);
    return b.insert(name, 20, 20);
  }
  // The middle of the icon's box at (22, 22)-(26, 26).
  COLORREF iconCentre() const { return surface.at(48, 99 - 48); }

  EntityBuilder b;
  data_area area{};
  gdi::testing::MemoryDC surface{200, 100, gdi::testing::kBlack};
  HDC dc = surface.dc();
};

TEST_F(EntityDrawing, AnOpenPolylineDrawsWithoutItsClosingBulge) {
  entity* open = b.polyline({{0, 0}, {10, 0}, {10, 10}}, false, {0, 0, 0.5});
  entity* closed = b.polyline({{0, 0}, {10, 0}, {10, 10}}, true, {0, 0, 0.5});
  BeginDrawPass(CurrentDrawing, dc);
  DrawEngineEntity(CurrentDrawing, open);
  DrawEngineEntity(CurrentDrawing, closed);
  EndDrawPass(CurrentDrawing);
  ASSERT_EQ(DisplayState().calls.size(), 2u);
  EXPECT_TRUE(DisplayState().calls[0].polyline);
  EXPECT_EQ(DisplayState().calls[0].lastBulge, 0);
  EXPECT_EQ(DisplayState().calls[1].lastBulge, 0.5);
  auto* last = static_cast<entity*>(EntityBuilder::of<polyline_ent>(open).vertices->tail->data);
  EXPECT_EQ(EntityBuilder::of<vertex_ent>(last).bulge, 0.5);
  EXPECT_EQ(DisplayState().dc, nullptr);
}

TEST_F(EntityDrawing, IconsGetAWhiteBackgroundButFillsAndErasersDoNot) {
  BeginDrawPass(CurrentDrawing, dc);
  DrawEngineEntity(CurrentDrawing, iconInsert("kvFILL7"));
  EXPECT_EQ(iconCentre(), RGB(0, 0, 0));
  entity* eraser = iconInsert("MyEraser");
  DrawEngineEntity(CurrentDrawing, eraser);
  EndDrawPass(CurrentDrawing);
  EXPECT_EQ(iconCentre(), RGB(255, 255, 255));
  // The eraser is measured without output and never drawn.
  for (const DrawCall& call : DisplayState().calls)
    if (call.record == eraser) {
      EXPECT_EQ(call.noOutput, 1);
    }
  EXPECT_EQ(DisplayState().noOutput, 0);
}

TEST_F(EntityDrawing, AllEntitiesAfterTheGrid) {
  b.add(area.entities, b.point(1, 1));
  b.add(area.entities, b.point(2, 2));
  DrawAllEntities(CurrentDrawing);
  EXPECT_EQ(DisplayState().gridDraws, 1);
  EXPECT_EQ(DisplayState().calls.size(), 2u);
}

}  // namespace
}  // namespace vorn
