// Inserts: arrays row by row, layer 0 and BYBLOCK, locked layers, mirrored
// faces collected for shading, missing and self-inserting blocks, nested
// arrays and bounding boxes in drawing coordinates, attributes as texts.

#include "display/inserts/tests/insert_fixture.h"

#include "display/tests/installed_data.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Each test builds blocks and an insert, draws the insert and checks the return code, the recorded
// items, the bounding box or the state left in the context. Recorded items come in drawing order,
// so an index stands for a certain cell, member or attribute. Several tests also check that what
// the walk changes for a while, such as a member's layer, the temporary colour or the active block
// flag, is put back afterwards.
TEST_F(InsertTest, AnArrayDrawsTheBlockRowByRow) {
  addBlock("ICON", {line({0, 0, 0}, {1, 0, 0})});
  entity* insert = addInsert(reference("ICON", {1, 1, 0}, 3, 2, 2, 1.5));
  EXPECT_EQ(draw(insert), 0);
  const auto items = recorded(insert);
  ASSERT_EQ(items.size(), 6u);
  // Columns run fastest: x is 1 + column * 2, and the second row lies at y = 1 + 1.5 = 2.5.
  const pnt_2d starts[6] = {{1, 1}, {3, 1}, {5, 1}, {1, 2.5}, {3, 2.5}, {5, 2.5}};
  for (int i = 0; i < 6; ++i) expectAt(items[i].points[0], starts[i].x, starts[i].y);
  EXPECT_EQ(context_->blk_active, 0);
}

TEST_F(InsertTest, LayerZeroAndByBlockTakeTheInsertsLayerAndColour) {
  addLayer("WALLS", 0);
  // Kept in a variable because its layer is looked at again after the drawing.
  entity* on_zero = line({0, 0, 0}, {1, 0, 0});
  addBlock("ICON", {on_zero, line({0, 1, 0}, {1, 1, 0}, KV_BYBLOCK)});
  entity* insert = addInsert(reference("ICON", {2, 2, 0}), "WALLS", 5);
  draw(insert);
  const auto items = recorded(insert);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].color, 3);  // the colour of layer WALLS
  EXPECT_EQ(items[1].color, 5);  // the insert's
  // The member is shared by all inserts of the block. Left on WALLS, it would no longer count as a
  // layer "0" entity and would ignore the layer of the next insert.
  EXPECT_STREQ(on_zero->layer, "0");
}

TEST_F(InsertTest, AnInsertOnALockedLayerDrawsInTheLockedColour) {
  addLayer("LOCKED", 4);
  addBlock("ICON", {line({0, 0, 0}, {1, 0, 0}, 1)});
  entity* insert = addInsert(reference("ICON", {2, 2, 0}), "LOCKED");
  // A known value set beforehand, so that the last check shows the locked colour was in force only
  // during the drawing. The line's own colour 1 gives way to it.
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
  // The context only borrows the list: it is taken back below before the list is emptied and
  // purged.
  context_->face_list = faces;
  context_->walk_suppressed = 1;
  draw(insert);
  context_->walk_suppressed = 0;
  context_->face_list = nullptr;
  ASSERT_EQ(faces->count, 1);
  const auto& copy = *static_cast<face_3d_ent*>(static_cast<entity*>(faces->head->data)->geometry);
  // Stored fourth, third, second, first, mirrored about y = 5.
  const pnt_3d expected[4] = {{5, 4, 0}, {6, 4, 0}, {6, 5, 0}, {5, 5, 0}};
  // Reads the four corners as an array from corner1. The block's fourth corner (0, 1) comes first,
  // at x = 5 + 0 and y = 5 - 1 = 4.
  const pnt_3d* corners = &copy.corner1;
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(corners[i].x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(corners[i].y, expected[i].y, 1e-9) << i;
  }
  // The flag outlives a top-level insert; only a nested one hands back the value of its enclosing
  // insert.
  EXPECT_EQ(context_->mirrored_insert, 1);
  while (faces->head) kv_purge_entity(static_cast<entity*>(ll_pop_list(faces)));
  ll_purge_list(faces);
}

TEST_F(InsertTest, AMissingBlockDrawsNothing) {
  addBlock("ICON", {line({0, 0, 0}, {1, 0, 0})});
  // Block names compare byte for byte, so "icon" does not find "ICON". That is no error: the
  // result is 0 and the box holds just the insertion point.
  entity* insert = addInsert(reference("icon", {1, 1, 0}));
  EXPECT_EQ(draw(insert), 0);
  EXPECT_TRUE(recorded(insert).empty());
  EXPECT_EQ(kv_draw_block_entity(context_, nullptr), 2);
  list_hdr* blocks = drawing_->blocks;
  // A drawing without a block list is told apart from a missing name by the result 3. The list is
  // put back so that the teardown finds the drawing whole.
  drawing_->blocks = nullptr;
  EXPECT_EQ(draw(insert), 3);
  drawing_->blocks = blocks;
}

TEST_F(InsertTest, ABlockInsertingItselfIsNotEnteredAgain) {
  addBlock("SELF", {line({0, 0, 0}, {1, 0, 0}), reference("SELF", {2, 0, 0})});
  // A and B insert each other, so comparing a block with its direct parent would not end the
  // recursion; the whole chain of open blocks is searched. A draws its line, B draws its own, and
  // the reference back to A stops there, which gives two items.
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
  // The outer cells start at x = 4 and 4 + 5 = 9, and each adds the inner offsets 0 and 2. If
  // cells compounded, the third start would not be 9. All lie at y = 2 + 1 = 3.
  const double starts[4] = {4, 6, 9, 11};
  for (int i = 0; i < 4; ++i) expectAt(items[i].points[0], starts[i], 3);
  // The box: the insertion point and the lines, not the nested point (0, 1).
  EXPECT_NEAR(outer->bdry[0], 4, 1e-9);
  // The low y comes from the insertion point at 2, as the lines lie at 3; the high x is the end of
  // the last line, 11 + 1 = 12.
  EXPECT_NEAR(outer->bdry[1], 2, 1e-9);
  EXPECT_NEAR(outer->bdry[3], 12, 1e-9);
  EXPECT_NEAR(outer->bdry[4], 3, 1e-9);
}

// An array of 30,000 by 30,000 cells and a block inserting the next ten
// times over nine levels each ask for 900 million or a billion lines: both
// stop at one member for every 4 by 4 pixels of the device and say so.
TEST_F(InsertTest, ArraysAndNestedInsertsBeyondWhatTheDeviceShowsAreDrawnInPart) {
  // A 1024 by 768 device, for example, gives 786432 / 16 = 49152, while a small one falls back to
  // 4096. The sizes are widened before they are multiplied.
  const size_t bound =
      std::max<size_t>(4096, size_t(context_->max_x) * size_t(context_->max_y) / 16);
  addBlock("TILE", {line({0, 0, 0}, {1, 0, 0})});
  entity* array = addInsert(reference("TILE", {0, 0, 0}, 30000, 30000, 0.001, 0.001));
  EXPECT_EQ(draw(array), 4);
  EXPECT_GT(recorded(array).size(), 0u);
  EXPECT_LE(recorded(array).size(), bound);

  addBlock("L0", {line({0, 0, 0}, {1, 0, 0})});
  for (int level = 1; level <= 9; ++level) {
    const std::string inner = "L" + std::to_string(level - 1);
    const std::string name = "L" + std::to_string(level);
    // Built by hand, because addBlock takes an initializer list, which a loop cannot fill.
    block_ent* block = kv_create_block_ent();
    std::strncpy(block->name, name.c_str(), sizeof block->name - 1);
    block->entities = ll_create_list();
    for (int i = 0; i < 10; ++i) {
      entity* nested = reference(inner.c_str(), {0.01 * i, 0, 0});
      ll_add_list_item(block->entities, LL_TAIL, nested, ENTITY_INSERT);
    }
    kv_update_block_list(drawing_, 0, block);
  }
  entity* bomb = addInsert(reference("L9", {1, 1, 0}));
  EXPECT_EQ(draw(bomb), 4);
  EXPECT_GT(recorded(bomb).size(), 0u);
  // The budget is shared down the nesting instead of starting afresh in each block. Nested inserts
  // take from it as well as lines, so fewer lines than the bound may be recorded.
  EXPECT_LE(recorded(bomb).size(), bound);
}

class InsertAttributeTest : public InsertTest {
 protected:
  const InstalledData installed_data_;

  // An ATTRIB entity with the value written 3 high from the point.
  static entity* attribute(const char* value, pnt_3d at, int32_t flags = 0) {
    attrib_ent* record = kv_create_attrib_ent();
    record->insertpnt = at;
    record->height = 3;
    record->flags = flags;
    // A null value stays null, so that a test can tell a missing value from an empty one.
    if (value) {
      record->value = static_cast<char*>(std::malloc(std::strlen(value) + 1));
      std::strcpy(record->value, value);
    }
    return member(ENTITY_ATTRIB, record);
  }
  static void attach(entity* insert, std::initializer_list<entity*> attributes) {
    insert_ent& record = of(insert);
    record.attribs = ll_create_list();
    record.attribs_follow = 1;
    for (entity* a : attributes) ll_add_list_item(record.attribs, LL_TAIL, a, ENTITY_ATTRIB);
  }
};

TEST_F(InsertAttributeTest, VisibleAttributesDrawAtTheirWorldPoints) {
  addBlock("ICON", {line({0, 0, 0}, {1, 0, 0})});
  entity* insert = addInsert(reference("ICON", {5, 5, 0}));
  of(insert).xscale = of(insert).yscale = 2;
  // The first four are skipped: flags 1 and 3 are invisible, and the next two have no text to
  // draw. Flag 2 does not hide the last one.
  attach(insert,
         {attribute("I", {1, 1, 0}, 1), attribute("I", {1, 1, 0}, 3), attribute(nullptr, {1, 1, 0}),
          attribute("", {1, 1, 0}), attribute("I", {1, 1, 0}, 2)});
  EXPECT_EQ(draw(insert), 0);
  const auto items = recorded(insert);
  ASSERT_EQ(items.size(), 2u);
  // The block's line is doubled to run from 5 to 7, while the attribute below keeps its stored
  // point and height whatever the insert's scale.
  expectAt(items[0].points[0], 5, 5);
  expectAt(items[0].points.back(), 7, 5);
  // "I" is one stroke down the middle of its 8-unit advance, 21 units a height.
  expectAt(items[1].points[0], 1 + 4.0 / 7, 4);
  // At height 3 a unit is 3 / 21, so the middle of the advance lies 4 * 3 / 21 = 4/7 to the right
  // of the point; the stroke runs from y = 1 + 3 = 4 down to 1.
  expectAt(items[1].points.back(), 1 + 4.0 / 7, 1);
  EXPECT_EQ(context_->blk_active, 0);
}

TEST_F(InsertAttributeTest,
       TheEnclosingBlockGoesOnThroughItsTransformAfterANestedInsertsAttributes) {
  addBlock("INNER", {line({0, 0, 0}, {1, 0, 0})});
  entity* nested = reference("INNER", {0, 0, 0});
  attach(nested, {attribute("I", {1, 1, 0})});
  addBlock("OUTER", {nested, line({0, 1, 0}, {1, 1, 0})});
  entity* outer = addInsert(reference("OUTER", {5, 5, 0}));
  draw(outer);
  const auto items = recorded(outer);
  ASSERT_EQ(items.size(), 3u);
  expectAt(items[0].points[0], 5, 5);
  expectAt(items[1].points[0], 1 + 4.0 / 7, 4);
  // Attributes are drawn with the block transform off. Were it not turned on again after the
  // nested insert, this line would start at (0, 1) instead of (5, 6).
  expectAt(items[2].points[0], 5, 6);
  EXPECT_EQ(context_->blk_active, 0);
}

}  // namespace
