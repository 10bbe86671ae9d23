// Entity positions counted both ways, the UCS icon's layer told by its whole name, list
// clearing, attributes reaching vertices and blocks, blocks by name, and the layers that a
// page's entities name.

#include "app/model/entity_lists.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/model/drawable_text.h"
#include "app/model/entity_tables.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/sketch_page.h"
#include "app/model/tests/entity_builder.h"

namespace vorn {
namespace {

// The icon is put first, so counting with or without it moves the other positions by one: `first`
// is 0 when the icon is skipped and 1 when it is counted. Positions start at 0 here, unlike the
// vertex positions tested below.
TEST(EntityPositions, CountTheSameWayBothWays) {
  EntityBuilder b;
  list_hdr* list = b.list();
  entity* icon = b.point(0, 0, "ZIZEVORUD");
  entity* first = b.point(1, 1);
  entity* second = b.point(2, 2);
  entity* stranger = b.point(3, 3);
  b.add(list, icon);
  b.add(list, first);
  b.add(list, second);
  struct Case {
    entity* record;
    bool skipIcon;
    std::int16_t index;
  };
  // A record outside the list gets 0, the same answer as the entity at the front, so an index of 0
  // does not prove that the record is in the list.
  for (const Case& c : {Case{first, true, 0}, Case{second, true, 1}, Case{first, false, 1},
                        Case{second, false, 2}, Case{stranger, true, 0}, Case{icon, false, 0}}) {
    EXPECT_EQ(EntityIndex(list, c.record, c.skipIcon), c.index);
    // Looking up index 0 would return `first` rather than the stranger, so the way back is checked
    // just for records that are in the list.
    if (c.record != stranger) {
      EXPECT_EQ(EntityAtIndex(list, c.index, c.skipIcon), c.record);
    }
  }
  EXPECT_EQ(EntityAtIndex(list, -1, false), nullptr);
  // Three entities fill positions 0 to 2, so 3 is the first position past the end; it gives null,
  // as a negative index and a null list do.
  EXPECT_EQ(EntityAtIndex(list, 3, false), nullptr);
  EXPECT_EQ(EntityAtIndex(nullptr, 0, false), nullptr);
  EXPECT_EQ(EntityIndex(nullptr, first, false), 0);
}

// The first letter passes over other layers at once; a name that shares it is compared whole.
TEST(EntityPositions, TheIconLayerIsToldByItsWholeName) {
  EntityBuilder b;
  // Near misses around the icon's name: one letter more, one less, the last or the first letter in
  // the other case, another first letter, then very short names and an empty one.
  for (const char* name : {"ZIZEVORUD", "ZIZEVORUD2", "ZIZEVORU", "ZIZEVORUd", "zIZEVORUD",
                           "AIZEVORUD", "Z", "0", ""}) {
    SCOPED_TRACE(name);
    // The buffer starts zeroed and at most 31 characters are copied, so the layer name is
    // terminated whatever its length.
    char layer[32] = {};
    std::strncpy(layer, name, sizeof layer - 1);
    const bool whole = std::strncmp(layer, kIconLayer, 32) == 0;
    EXPECT_EQ(IsIconLayer(layer), whole);
    // Checks the expectation itself against a plain string comparison, so that the 32-character
    // compare cannot hide a mistake in the test.
    EXPECT_EQ(whole, std::string(name) == kIconLayer);
    const entity* record = b.point(0, 0, name);
    EXPECT_EQ(OnIconLayer(record), whole);
  }
}

// Vertex positions start at 1 and a polyline takes one of its own before its vertices: the point
// is 1, the outline 2, its vertices 3 to 5 and the last point 6.
TEST(EntityPositions, VerticesFollowTheirPolyline) {
  EntityBuilder b;
  list_hdr* list = b.list();
  entity* before = b.point(0, 0);
  entity* outline = b.polyline({{0, 0}, {1, 0}, {1, 1}}, true);
  entity* after = b.point(5, 5);
  b.add(list, before);
  b.add(list, outline);
  b.add(list, after);
  list_hdr* vertices = EntityBuilder::of<polyline_ent>(outline).vertices;
  auto* lastVertex = static_cast<entity*>(vertices->tail->data);
  auto* firstVertex = static_cast<entity*>(vertices->head->data);
  EXPECT_EQ(VertexIndexOfEntity(list, before), 1);
  EXPECT_EQ(VertexIndexOfEntity(list, lastVertex), 5);
  EXPECT_EQ(VertexIndexOfEntity(list, after), 6);
  // The result equals that of the point after it, so asking for a polyline's own position cannot
  // be told from asking for the last entity's.
  EXPECT_EQ(VertexIndexOfEntity(list, outline), 6);  // never compared: all positions counted
  entity* polyline = nullptr;
  entity* following = nullptr;
  EXPECT_EQ(EntityAtVertexIndex(list, 5, polyline, following), lastVertex);
  EXPECT_EQ(polyline, outline);
  // The outline is closed, so what follows its last vertex is its first one.
  EXPECT_EQ(following, firstVertex);
  // Position 2 belongs to the polyline itself, which the lookup answers with null, just as it does
  // for 7, one past the end.
  EXPECT_EQ(EntityAtVertexIndex(list, 2, polyline, following), nullptr);
  EXPECT_EQ(EntityAtVertexIndex(list, 6, polyline, following), after);
  EXPECT_EQ(EntityAtVertexIndex(list, 7, polyline, following), nullptr);
  EXPECT_EQ(FindVertexNode(outline, lastVertex), vertices->tail);
  EXPECT_EQ(LocateVertexNode(outline, lastVertex, false), vertices->tail);
  // After the two lookups the list's current item is the node found, so a caller that walks by the
  // current item cannot count on keeping its place.
  EXPECT_EQ(vertices->current, vertices->tail);
}

// ClearEntityList works on the caller's pointer: it becomes null when nothing is left, and stays
// valid with one item when the icon is kept.
TEST(EntityLists, ClearingKeepsOnlyTheIcon) {
  EntityBuilder b;
  list_hdr* list = ll_create_list();
  ll_add_list_item(list, LL_TAIL, b.point(1, 1), ENTITY_POINT);
  // Asking to keep the icon does not keep an empty list: there is no icon here, so the pointer
  // still becomes null.
  ClearEntityList(list, true);
  EXPECT_EQ(list, nullptr);
  list = ll_create_list();
  entity* icon = b.point(0, 0, "ZIZEVORUD");
  ll_add_list_item(list, LL_TAIL, b.point(1, 1), ENTITY_POINT);
  // The icon goes in second, which shows that it is found by its layer and not by standing at the
  // head.
  ll_add_list_item(list, LL_TAIL, icon, ENTITY_POINT);
  ClearEntityList(list, true);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count, 1);
  EXPECT_EQ(list->head->data, icon);
  ClearEntityList(list, false);
  EXPECT_EQ(list, nullptr);
}

TEST(EntityLists, AttributesReachVerticesAndBlocks) {
  EntityBuilder b;
  list_hdr* list = b.list();
  entity* outline = b.polyline({{0, 0}, {1, 0}, {1, 1}}, false);
  block_ent* block = b.block("DOOR");
  entity* inBlock = b.point(0, 0);
  inBlock->color = 4;
  b.add(block->entities, inBlock);
  b.add(list, outline);
  b.add(list, b.insert("DOOR", 0, 0));
  b.addBlock(list, block);
  // The polyline and the block item in the same list are not counted, just the insert.
  EXPECT_EQ(CountInsertEntities(list), 1);
  SetEntityColorDeep(outline, 5);
  // Walks from the head without checking for the end, so the index must be below the number of
  // vertices, here 0 to 2.
  auto vertex = [&](int i) {
    list_item* item = EntityBuilder::of<polyline_ent>(outline).vertices->head;
    while (i-- > 0) item = item->next;
    return static_cast<entity*>(item->data);
  };
  EXPECT_EQ(vertex(2)->color, 5);
  vertex(0)->color = 1;
  vertex(1)->color = 2;
  vertex(2)->color = 3;
  // Shifting forward hands each vertex the colour of the one before it, and the first gets the
  // last one's: 1, 2, 3 becomes 3, 1, 2. The shift goes round although the polyline is open, and
  // the opposite shift restores the colours.
  ShiftVertexAttributes(outline, true);
  EXPECT_EQ((std::vector<int>{vertex(0)->color, vertex(1)->color, vertex(2)->color}),
            (std::vector<int>{3, 1, 2}));
  ShiftVertexAttributes(outline, false);
  EXPECT_EQ((std::vector<int>{vertex(0)->color, vertex(1)->color, vertex(2)->color}),
            (std::vector<int>{1, 2, 3}));
  // Clearing goes through block items into their entities, where 4 becomes 0, and through
  // polylines into their vertices, where 2 becomes 0.
  ClearEntityListColors(list);
  EXPECT_EQ(inBlock->color, 0);
  EXPECT_EQ(vertex(1)->color, 0);
  // The width given with the line type lands on the vertices, while the polyline's own start width
  // stays 0. SetPolylineWidths below changes the polyline and its vertices together.
  SetEntityListLineType(list, "DASHED", 0.25);
  EXPECT_STREQ(vertex(1)->line_style, "DASHED");
  EXPECT_EQ(EntityBuilder::of<vertex_ent>(vertex(1)).end_width, 0.25);
  EXPECT_EQ(EntityBuilder::of<polyline_ent>(outline).start_width, 0);
  SetPolylineWidths(outline, 0.5);
  EXPECT_EQ(EntityBuilder::of<polyline_ent>(outline).end_width, 0.5);
  EXPECT_EQ(EntityBuilder::of<vertex_ent>(vertex(2)).start_width, 0.5);
}

TEST(EntityTables, BlocksByNameAndUnusedBlocks) {
  EntityBuilder b;
  data_area area{};
  area.entities = b.list();
  area.blocks = b.list();
  block_ent* door = b.block("Door");
  b.addBlock(area.blocks, door);
  b.add(area.entities, b.insert("Door", 0, 0));
  {
    // FindBlockByName takes no data area: it searches the one that this scope makes current, so
    // the scope has to be alive during the call.
    const CurrentPageScope current(&area, nullptr, nullptr);
    // Names match whatever their case: the block is stored as "Door".
    EXPECT_EQ(FindBlockByName("DOOR"), door);
    EXPECT_EQ(FindBlockByName("WINDOW"), nullptr);
    // The insert among the page's entities still names the block, so it is not purged and `door`
    // stays valid.
    EXPECT_FALSE(PurgeBlockIfUnused(door));
    EXPECT_FALSE(PurgeBlockIfUnused(nullptr));
  }
  // With no current data area the lookup returns null, even for a name that was found a moment
  // ago.
  const CurrentPageScope none(nullptr, nullptr, nullptr);
  EXPECT_EQ(FindBlockByName("Door"), nullptr);
}

// The layers a page keeps are those of its table that its entities or its blocks' entities
// name, in table order, however the entities' layers follow one another.
TEST(EntityTables, KeptLayersAreThoseTheEntitiesName) {
  EntityBuilder b;
  data_area area{};
  area.entities = b.list();
  area.blocks = b.list();
  area.layer_list = b.list();
  // Repeated and alternating names, and WALL beside WALLS, where one name begins the other, so
  // neither the order of entities nor a shared beginning may decide what is kept.
  for (const char* name : {"DOORS", "DOORS", "WALL", "WALLS", "DOORS", "S1", "NOTES", "NOTES"})
    b.add(area.entities, b.point(0, 0, name));
  block_ent* tree = b.block("TREE");
  b.addBlock(area.blocks, tree);
  b.add(tree->entities, b.point(0, 0, "NOTES"));
  // PLANTS is named just inside the block, so it is kept only if block entities are searched too.
  b.add(tree->entities, b.point(0, 0, "PLANTS"));
  std::vector<layer_tbl*> table;
  for (const char* name : {"0", "PLANTS", "WALLS", "UNUSED", "S1", "DOORS", "WALL", "NOTES"}) {
    table.push_back(kv_create_layer_tbl(name));
    ll_add_list_item(area.layer_list, LL_TAIL, table.back(), TABLE_LAYER);
  }
  std::vector<std::string> kept;
  for (const layer_tbl* layer : KeptLayers(&area)) kept.push_back(layer->name);
  // The order is that of the table, not of the entities. "0" and UNUSED drop out because nothing
  // added here names them; S1 is expected to be absent although an entity lies on it.
  EXPECT_EQ(kept, (std::vector<std::string>{"PLANTS", "WALLS", "DOORS", "WALL", "NOTES"}));
  // The test made these layer records itself and frees them here; `kept` holds copies of the
  // names.
  for (layer_tbl* layer : table) kv_purge_layer_tbl(layer);
}

// A block that only an insert inside another block names stays while that block does;
// blocks no insert of the drawing reaches go, one inserting itself among them.
TEST(EntityTables, BlocksInsertedInsideUsedBlocksStay) {
  data_area* area = kv_create_data_area();
  ASSERT_NE(area, nullptr);
  const auto insertOf = [&](const char* name) {
    entity* record = kv_create_default_entity(area);
    auto* insert = kv_create_insert_ent();
    std::strcpy(insert->name, name);
    kv_set_entity_geometry(record, ENTITY_INSERT, insert);
    return record;
  };
  // Builds a block whose entities are one insert for each name given, so that blocks can refer to
  // one another and to themselves by name.
  const auto addBlock = [&](const char* name, std::vector<const char*> inserted) {
    block_ent* block = kv_create_block_ent();
    std::strcpy(block->name, name);
    block->entities = ll_create_list();
    for (const char* inner : inserted)
      ll_add_list_item(block->entities, LL_TAIL, insertOf(inner), ENTITY_INSERT);
    kv_update_block_list(area, 0, block);
  };
  addBlock("SHEET", {"FIELD"});
  addBlock("FIELD", {"CELL"});
  addBlock("CELL", {});
  // LOOSE is named by an insert, but only by its own, and INNER only by LOOSE. Merely looking for
  // any insert of a block would keep both.
  addBlock("LOOSE", {"LOOSE", "INNER"});
  addBlock("INNER", {});
  // The drawing's single insert is the starting point: SHEET leads to FIELD and FIELD to CELL, so
  // these three stay.
  kv_update_entity_list(area, 0, insertOf("SHEET"));
  PurgeUnusedBlocks(area);
  std::vector<std::string> kept;
  for (const list_item* item : ListItems(area->blocks))
    kept.push_back(static_cast<const block_ent*>(item->data)->name);
  // Other blocks that the data area may hold are left out of the comparison, so the test speaks
  // just of the five it added.
  std::erase_if(kept, [](const std::string& name) {
    return name != "SHEET" && name != "FIELD" && name != "CELL" && name != "LOOSE" &&
           name != "INNER";
  });
  EXPECT_EQ(kept, (std::vector<std::string>{"SHEET", "FIELD", "CELL"}));
  kv_purge_data_area(area);
}

}  // namespace
}  // namespace vorn
