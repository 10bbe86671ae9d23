// Layers seen through a screen context: their status, lookups by name, the
// entities on usable layers, UCS membership and view rectangles.

#include "database/kvscreen.h"
#include "database/screen/tests/context_ptr.h"
#include "database/tests/database_fixture.h"
#include "kernel/support/list_walk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks layer switching, lookups, entity collection, UCS membership and view rectangles against a
// real drawing. The fixture joins a new context to the drawing of DatabaseTest, and assign gives a
// layer to both, so a test can tell what is found through the slots from what is found through the
// drawing's list. Tests set flags, counts and slots directly, then read back what the context
// functions make of them.
class ScreenLayers : public DatabaseTest {
 protected:
  // A layer assigned to the next slot; the drawing takes it unless it has a
  // layer of that name already.
  layer_tbl* assign(const char* name, int32_t flags, int32_t color = 7) {
    layer_tbl* record = kv_create_layer_tbl(name);
    record->flags = flags;
    record->color = color;
    // A result of 0 means the drawing did not take the record, so it has to be freed here; a
    // record that was taken belongs to the drawing.
    if (kv_update_layer_table(db, UPDATE_ADD, record) == 0) refused.emplace_back(record);
    // The slot gets the record even when the drawing refused it, which lets two slots hold layers
    // of one name.
    context->layer_slot[context->layer_count++] = record;
    return record;
  }

  struct LayerDeleter {
    void operator()(layer_tbl* record) const { kv_purge_layer_tbl(record); }
  };
  // Declared before context and so destroyed after it: the slots still point at live refused
  // layers while the context is released.
  std::vector<std::unique_ptr<layer_tbl, LayerDeleter>> refused;

  ContextPtr context = newContext();
  void SetUp() override {
    DatabaseTest::SetUp();
    context->drawing = db;
  }
};

TEST_F(ScreenLayers, StatusChanges) {
  struct Case {
    const char* change;
    int32_t flags;
    int32_t color;
    int32_t result_flags;
    int32_t on;
    int32_t frozen;
  };
  // Flags add up from bits: switching off sets 128 and 1, giving 129, so the layer is frozen as
  // well. Switching on clears 128, 1 and 256 but keeps the others, so 129 | 4 | 64 becomes 68.
  // Locking adds 4 and leaves an off layer off, 128 becoming 132.
  const Case cases[] = {
      {"off", 0, 7, 129, 0, 1},    {"on", 129 | 4 | 64, 7, 4 | 64, 1, 0},
      {"on", 256 | 4, 7, 4, 1, 0}, {"locked", 128, 7, 132, 0, 0},
      {"off", 0, -5, 129, 1, 1},  // a negative colour counts as on
  };
  for (const auto& c : cases) {
    // The layer is named after its action. "on" and "off" occur twice, so the drawing refuses the
    // second of each, but the slot holds the new record all the same.
    layer_tbl* layer = assign(c.change, c.flags, c.color);
    const std::string change = c.change;
    const int32_t changed = change == "on"    ? kv_set_layer_on(context.get(), c.change)
                            : change == "off" ? kv_set_layer_off(context.get(), c.change)
                                              : kv_set_layer_locked(context.get(), c.change);
    EXPECT_EQ(changed, 1) << c.change << " " << c.flags;
    EXPECT_EQ(layer->flags, c.result_flags) << c.change << " " << c.flags;
    EXPECT_EQ(kv_layer_on(layer), c.on) << c.change << " " << c.flags;
    EXPECT_EQ(kv_layer_frozen(layer), c.frozen) << c.change << " " << c.flags;
    // The next assign overwrites slot 0, so a repeated name cannot meet the layer of an earlier
    // case.
    context->layer_count = 0;
  }
}

TEST_F(ScreenLayers, NamesOnlyInTheDrawingAreNotSwitched) {
  layer_tbl* listed = kv_create_layer_tbl("LISTED");
  listed->flags = 128;
  // Given to the drawing but to no slot, so the name is found with flag 1 and missed with flag 0.
  kv_update_layer_table(db, UPDATE_ADD, listed);
  EXPECT_EQ(kv_get_layer(context.get(), 0, "LISTED"), nullptr);
  EXPECT_EQ(kv_get_layer(context.get(), 1, "LISTED"), listed);
  // The switch reports 0 and leaves the flags at 128, although the drawing knows the name.
  EXPECT_EQ(kv_set_layer_on(context.get(), "LISTED"), 0);
  EXPECT_EQ(listed->flags, 128);
  // Everything, with nothing assigned: done, and nothing changed.
  EXPECT_EQ(kv_set_layer_on(context.get(), "KV_ALL"), 1);
  EXPECT_EQ(listed->flags, 128);

  // Flag 1 now has no list to go on to, and the lookup must give null instead of reading through
  // the missing drawing.
  context->drawing = nullptr;
  EXPECT_EQ(kv_get_layer(context.get(), 1, "LISTED"), nullptr);
}

TEST_F(ScreenLayers, AllLayersSwitchTogether) {
  layer_tbl* a = assign("A", 0);
  layer_tbl* b = assign("B", 4);
  EXPECT_EQ(kv_set_layer_off(context.get(), "KV_ALL"), 1);
  EXPECT_EQ(a->flags, 129);
  // The lock bit survives: 4 + 128 + 1 is 133.
  EXPECT_EQ(b->flags, 133);
}

TEST_F(ScreenLayers, ThawedLooksOnlyAtOccupiedSlotsAndPassesOverOffLayers) {
  EntityPtr on_a(line(0.0, "A"));
  EXPECT_EQ(kv_layer_thawed(context.get(), on_a.get()), 0);  // no slots at all

  assign("A", 128);  // off but not frozen: a later slot decides
  // The drawing has an "A" already, so this one ends up in refused, yet it fills the second slot
  // and is the one that counts as thawed.
  layer_tbl* second = assign("A", 0);
  EXPECT_EQ(kv_layer_thawed(context.get(), on_a.get()), 1);
  // Slot 0 is off and slot 1 is now frozen, so neither slot makes the entity thawed.
  second->flags = 129;
  EXPECT_EQ(kv_layer_thawed(context.get(), on_a.get()), 0);

  // Slot 5 lies beyond the count: the thawed test ignores it, the lookup does not.
  layer_tbl* beyond = kv_create_layer_tbl("B");
  kv_update_layer_table(db, UPDATE_ADD, beyond);
  // Set by hand, without raising layer_count, which stays at 2 from the two layers assigned above.
  context->layer_slot[5] = beyond;
  EntityPtr on_b(line(0.0, "B"));
  EXPECT_EQ(kv_layer_thawed(context.get(), on_b.get()), 0);
  EXPECT_EQ(kv_get_layer(context.get(), 0, "B"), beyond);
}

TEST_F(ScreenLayers, FindAllEntitiesTakesUsableLayersOnly) {
  assign("SHOWN", 0);
  assign("FROZEN", 1);
  assign("LOCKED", 4);
  assign("OFF", 128);
  // The start x is the number of entities added before, so it tells them apart: 0 and 5 lie on
  // SHOWN, 1 on FROZEN, 2 on LOCKED, 3 on OFF and 4 on a layer that has no slot.
  for (const char* layer : {"SHOWN", "FROZEN", "LOCKED", "OFF", "NOWHERE", "SHOWN"})
    kv_update_entity_list(db, UPDATE_ADD, line(static_cast<double>(db->entities->count), layer));

  list_hdr* found = kv_find_all_entities(context.get());
  ASSERT_NE(found, nullptr);
  std::vector<double> xs;
  for (list_item* item : vorn::items(found)) {
    EXPECT_EQ(item->datatype, ENTITY_LINE);
    xs.push_back(startX(static_cast<entity*>(item->data)));
  }
  // Off is neither frozen nor locked.
  EXPECT_EQ(xs, (std::vector<double>{0.0, 3.0, 5.0}));
  while (found->head) ll_pop_list(found);
  // The entities still belong to the drawing, so the list is emptied item by item before it is
  // purged.
  ll_purge_list(found);

  // The slots stay filled, but with a count of 0 none is looked at, and a result without entities
  // is null.
  context->layer_count = 0;
  EXPECT_EQ(kv_find_all_entities(context.get()), nullptr);
  EXPECT_EQ(kv_find_all_entities(nullptr), nullptr);
}

TEST_F(ScreenLayers, LookupsByNameGoThroughSlotsFirst) {
  ltype_tbl* dashed = kv_create_ltype_tbl("DASHED");
  kv_update_ltype_table(db, UPDATE_ADD, dashed);
  EXPECT_EQ(kv_get_line_style(context.get(), 0, "DASHED"), nullptr);
  EXPECT_EQ(kv_get_line_style(context.get(), 1, "DASHED"), dashed);
  // Slots 0 and 1 are empty and must be skipped; from here flag 0 is enough to find the record.
  context->line_style_slot[2] = dashed;
  EXPECT_EQ(kv_get_line_style(context.get(), 0, "DASHED"), dashed);

  // The fixture's drawing lists this viewport from the start, but no slot holds it, hence the null
  // with flag 0.
  EXPECT_NE(kv_get_vport(context.get(), 1, "KV_ONE_VPORT"), nullptr);
  EXPECT_EQ(kv_get_vport(context.get(), 0, "KV_ONE_VPORT"), nullptr);
  EXPECT_EQ(kv_get_vport(context.get(), 1, "NO SUCH"), nullptr);

  material_tbl first{}, second{};
  kv_init_material_tbl(&first);
  kv_init_material_tbl(&second);
  kv_strcpy(first.name, 32, "BRICK");
  // A name that fills its field has no terminator.
  std::memset(second.name, 'W', sizeof second.name);
  // One record in two slots shows that the lower index, 3, is returned.
  context->material_slot[3] = &first;
  context->material_slot[7] = &first;
  context->material_slot[9] = &second;
  EXPECT_EQ(kv_get_material_id(context.get(), "BRICK"), 3);
  // The name sought is 32 characters and a terminator, the stored one 32 without; they match
  // because the stored length is capped at the field size.
  EXPECT_EQ(kv_get_material_id(context.get(), std::string(32, 'W').c_str()), 9);
  EXPECT_EQ(kv_get_material_id(context.get(), "STONE"), -1);
  EXPECT_EQ(kv_get_material_id(context.get(), nullptr), -1);
  EXPECT_EQ(kv_get_material_id(nullptr, "BRICK"), -1);
}

TEST_F(ScreenLayers, EntityInUcsUsesTheAxesAsDirections) {
  EntityPtr flat(line(0.0));
  flat->coordsys = {0.0, 0.0, 1.0};
  EXPECT_EQ(kv_entity_in_ucs(context.get(), flat.get()), 1);

  // A UCS far from the origin whose axes still span the xy plane.
  const pnt_3d origin = {100.0, 50.0, 7.0}, x_axis = {0.0, 1.0, 0.0}, y_axis = {-1.0, 0.0, 0.0};
  // The y axis as x direction and the negative x axis as y direction are a quarter turn about z,
  // so the normal is still (0, 0, 1). The origin plays no part.
  kv_set_sys_ucsorg(db, &origin);
  kv_set_sys_ucsxdir(db, &x_axis);
  kv_set_sys_ucsydir(db, &y_axis);
  EXPECT_EQ(kv_entity_in_ucs(context.get(), flat.get()), 1);

  // A normal along x is a quarter turn away from the UCS normal.
  flat->coordsys = {1.0, 0.0, 0.0};
  EXPECT_EQ(kv_entity_in_ucs(context.get(), flat.get()), 0);
  EXPECT_EQ(kv_entity_in_ucs(nullptr, flat.get()), 0);
  EXPECT_EQ(kv_entity_in_ucs(context.get(), nullptr), 0);
}

TEST_F(ScreenLayers, ViewRectanglesGrowOnlyWhereTheSlotIsShown) {
  EntityPtr e(line(0.0));
  // Starts the rectangles as empty, so that the first point sets both corners and no zero corner
  // stays in the box.
  kv_init_entity_view_rects(e.get());
  // Slot 2 is shown in places 0 and 2 and slot 4 in place 3, while place 1 shows nothing. Updates
  // for slot 2 must reach the first two only.
  context->onscreen_vport[0] = 2;
  context->onscreen_vport[2] = 2;
  context->onscreen_vport[3] = 4;
  kv_update_entity_view_rect(context.get(), e.get(), 2, 1.0, -1.0);
  kv_update_entity_view_rect(context.get(), e.get(), 2, 3.0, 5.0);
  const rect_2d* rects = e->places->view_rect;
  for (int place : {0, 2}) {
    EXPECT_EQ(rects[place].x1, 1.0);
    EXPECT_EQ(rects[place].y1, -1.0);
    EXPECT_EQ(rects[place].x2, 3.0);
    EXPECT_EQ(rects[place].y2, 5.0);
  }
  for (int place : {1, 3}) EXPECT_EQ(rects[place].x1, KV_EMPTY_MIN);

  // The reset follows the same rule as the update and empties the rectangles in places 0 and 2.
  kv_init_entity_vport_rect(context.get(), e.get(), 2);
  EXPECT_EQ(rects[0].x2, KV_EMPTY_MAX);
  EXPECT_EQ(rects[2].y1, KV_EMPTY_MIN);
  // There is no result to compare; these calls only have to return.
  kv_update_entity_view_rect(nullptr, e.get(), 2, 0.0, 0.0);
  kv_init_entity_vport_rect(context.get(), nullptr, 2);
}

// A new entity's rectangles are zero until first grown, as if it held them all along.
TEST_F(ScreenLayers, ViewRectanglesOfANewEntityGrowFromZero) {
  EntityPtr e(line(0.0));
  context->onscreen_vport[1] = 3;
  // No place shows slot 2, so the update must not even create the entity's places.
  kv_update_entity_view_rect(context.get(), e.get(), 2, 1.0, -1.0);
  EXPECT_EQ(e->places, nullptr) << "no place shows slot 2";
  kv_update_entity_view_rect(context.get(), e.get(), 3, 1.0, -1.0);
  kv_update_entity_view_rect(context.get(), e.get(), 3, 3.0, 5.0);
  ASSERT_NE(e->places, nullptr);
  const rect_2d& grown = e->places->view_rect[1];
  // Growth starts from (0, 0, 0, 0): x 1 and x 3 are not below 0, so x1 stays 0, while y -1 lowers
  // y1 and the point (3, 5) sets the upper corner.
  EXPECT_EQ(grown.x1, 0.0);
  EXPECT_EQ(grown.y1, -1.0);
  EXPECT_EQ(grown.x2, 3.0);
  EXPECT_EQ(grown.y2, 5.0);
  for (int place : {0, 2, 3}) EXPECT_EQ(e->places->view_rect[place].x2, 0.0);
}

}  // namespace
