// Inserts: arrays row by row, layer 0 and BYBLOCK, locked layers, mirrored
// faces collected for shading, missing and self-inserting blocks, nested
// arrays and bounding boxes in drawing coordinates.

#include "display/inserts/tests/insert_fixture.h"

namespace {

TEST_F(InsertTest, AnArrayDrawsTheBlockRowByRow) {
  addBlock("ICON", {line({0, 0, 0}, {1, 0, 0})});
  entity* insert = addInsert(reference("ICON", {1, 1, 0}, 3, 2, 2, 1.5));
  EXPECT_EQ(draw(insert), 0);
  const auto items = recorded(insert);
  ASSERT_EQ(items.size(), 6u);
  const pnt_2d starts[6] = {{1, 1}, {3, 1}, {5, 1}, {1, 2.5}, {3, 2.5}, {5, 2.5}};
  for (int i = 0; i < 6; ++i) expectAt(items[i].points[0], starts[i].x, starts[i].y);
  EXPECT_EQ(context_->blk_active, 0);
}

TEST_F(InsertTest, LayerZeroAndByBlockTakeTheInsertsLayerAndColour) {
  addLayer("WALLS", 0);
  entity* on_zero = line({0, 0, 0}, {1, 0, 0});
  addBlock("ICON", {on_zero, line({0, 1, 0}, {1, 1, 0}, KV_BYBLOCK)});
  entity* insert = addInsert(reference("ICON", {2, 2, 0}), "WALLS", 5);
  draw(insert);
  const auto items = recorded(insert);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].color, 3);  // the colour of layer WALLS
  EXPECT_EQ(items[1].color, 5);  // the insert's
  EXPECT_STREQ(on_zero->layer, "0");
}

TEST_F(InsertTest, AnInsertOnALockedLayerDrawsInTheLockedColour) {
  addLayer("LOCKED", 4);
  addBlock("ICON", {line({0, 0, 0}, {1, 0, 0}, 1)});
  entity* insert = addInsert(reference("ICON", {2, 2, 0}), "LOCKED");
  kv_set_temp_color(context_, 256);
  draw(insert);
  EXPECT_EQ(recorded(insert)[0].color, 9007);
  EXPECT_EQ(context_->temp_color, 256);
}

TEST_F(InsertTest, AMirroredInsertCollectsItsFacesReversedInTheDrawing) {
  face_3d_ent* face = kv_create_3dface_ent();
  *face = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, 0};
  addBlock("ICON", {member(ENTITY_3DFACE, face)});
  entity* insert = addInsert(reference("ICON", {5, 5, 0}));
  of(insert).yscale = -1;
  list_hdr* faces = ll_create_list();
  context_->face_list = faces;
  context_->walk_suppressed = 1;
  draw(insert);
  context_->walk_suppressed = 0;
  context_->face_list = nullptr;
  ASSERT_EQ(faces->count, 1);
  const auto& copy = *static_cast<face_3d_ent*>(static_cast<entity*>(faces->head->data)->geometry);
  // Stored fourth, third, second, first, mirrored about y = 5.
  const pnt_3d expected[4] = {{5, 4, 0}, {6, 4, 0}, {6, 5, 0}, {5, 5, 0}};
  const pnt_3d* corners = &copy.corner1;
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(corners[i].x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(corners[i].y, expected[i].y, 1e-9) << i;
  }
  EXPECT_EQ(context_->mirrored_insert, 1);
  while (faces->head) kv_purge_entity(static_cast<entity*>(ll_pop_list(faces)));
  ll_purge_list(faces);
}

TEST_F(InsertTest, AMissingBlockDrawsNothing) {
  addBlock("ICON", {line({0, 0, 0}, {1, 0, 0})});
  entity* insert = addInsert(reference("icon", {1, 1, 0}));
  EXPECT_EQ(draw(insert), 0);
  EXPECT_TRUE(recorded(insert).empty());
  EXPECT_EQ(kv_draw_block_entity(context_, nullptr), 2);
  list_hdr* blocks = drawing_->blocks;
  drawing_->blocks = nullptr;
  EXPECT_EQ(draw(insert), 3);
  drawing_->blocks = blocks;
}

TEST_F(InsertTest, ABlockInsertingItselfIsNotEnteredAgain) {
  addBlock("SELF", {line({0, 0, 0}, {1, 0, 0}), reference("SELF", {2, 0, 0})});
  addBlock("A", {line({0, 0, 0}, {1, 0, 0}), reference("B", {0, 1, 0})});
  addBlock("B", {line({0, 0, 0}, {1, 0, 0}), reference("A", {0, 1, 0})});
  entity* self = addInsert(reference("SELF", {1, 1, 0}));
  EXPECT_EQ(draw(self), 0);
  EXPECT_EQ(recorded(self).size(), 1u);
  entity* cycle = addInsert(reference("A", {1, 1, 0}));
  EXPECT_EQ(draw(cycle), 0);
  EXPECT_EQ(recorded(cycle).size(), 2u);
}

TEST_F(InsertTest, NestedArraysStartFromTheEnclosingCellAndBoxInTheDrawing) {
  addBlock("INNER", {line({0, 0, 0}, {1, 0, 0})});
  addBlock("OUTER", {reference("INNER", {0, 1, 0}, 2, 1, 2)});
  entity* outer = addInsert(reference("OUTER", {4, 2, 0}, 2, 1, 5));
  draw(outer);
  const auto items = recorded(outer);
  ASSERT_EQ(items.size(), 4u);
  const double starts[4] = {4, 6, 9, 11};
  for (int i = 0; i < 4; ++i) expectAt(items[i].points[0], starts[i], 3);
  // The box: the insertion point and the lines, not the nested point (0, 1).
  EXPECT_NEAR(outer->bdry[0], 4, 1e-9);
  EXPECT_NEAR(outer->bdry[1], 2, 1e-9);
  EXPECT_NEAR(outer->bdry[3], 12, 1e-9);
  EXPECT_NEAR(outer->bdry[4], 3, 1e-9);
}

}  // namespace
