// A new context, its set-up, the paint bracket and the name slots.

#include "display/kvdriver.h"
#include "display/kvpalette.h"
#include "display/tests/display_fixture.h"

#include "platform/gdi/objects.h"

#include <string>

namespace {

// Checks what a screen context holds after creation, how its slot tables change, what rebinding to
// another drawing brings in, how the paint bracket treats the device context and palette, and what
// null arguments return. The tests on DisplayTest work on the fixture's context_ and drawing_; the
// test of null arguments needs neither. nameIn turns a null name into text, since a std::string
// must not be built from a null pointer.
std::string nameIn(const char* name) { return name ? name : "(empty)"; }

TEST_F(DisplayTest, NewContextHoldsTheStandardSlots) {
  // The later call with 0 expects this 1 back as the previous mode.
  kv_set_window_ansic(context_, 1);
  // ASSERT ends the test here if the slot is empty, before its name is read.
  ASSERT_NE(context_->layer_slot[0], nullptr);
  EXPECT_EQ(nameIn(context_->layer_slot[0]->name), "0");
  // Slot 0 belongs to layer "0" and -1 means not found, so only a result above 0 is right.
  EXPECT_GT(kv_get_layer_id(context_, "ZIZEVORUD"), 0);
  EXPECT_EQ(nameIn(context_->vport_slot[0]->name), "0");
  EXPECT_EQ(nameIn(context_->vport_slot[1]->name), "KVBASEPAPERVP");
  EXPECT_EQ(nameIn(context_->line_style_slot[0]->name), "CONTINUOUS");
  EXPECT_EQ(context_->hdc, nullptr);
  EXPECT_EQ(context_->graphics_on, 1);
  EXPECT_EQ(context_->screen_set_up, 1);
  EXPECT_EQ(drawing_->header->handling, 1);
  EXPECT_NE(context_->ucsicon_insert, nullptr);
  // A new context starts in paint mode 1.
  EXPECT_EQ(kv_set_window_ansic(context_, 0), 1);
  // The world window is the limits, shown by viewport slot 0.
  EXPECT_EQ(context_->vport_slot[0]->view_height, 9.0);
  EXPECT_EQ(context_->vport_slot[0]->view_center.x, 6.0);
  EXPECT_EQ(kv_init_drawing(nullptr, drawing_, 7, 0, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(DisplayTest, ScreenIsSetUpOnce) {
  // A width of 40 over a height of 20 gives the aspect of 2 checked below. If the second set-up
  // did its work again, the header's limits would replace both values.
  kv_set_world_coordinates(context_, 0, 0, 40, 20);
  EXPECT_EQ(kv_set_up_screen(context_), 1);
  // The second call leaves the world window the caller set.
  EXPECT_EQ(context_->world_window[2], 40.0);
  EXPECT_EQ(context_->vport_slot[0]->aspect_ratio, 2.0);
}

TEST_F(DisplayTest, PaintModeZeroKeepsTheCallersDeviceContext) {
  kv_begin_draw(context_);  // no device context: nothing to select into
  kv_end_draw(context_);
  HDC dc = bindDc();
  kv_begin_draw(context_);
  g_setcolor(context_, 1);
  kv_end_draw(context_);
  // In this mode the bracket uses the device context it finds and leaves it in place; only mode 1
  // gets one from BeginPaint and clears it at the end.
  EXPECT_EQ(context_->hdc, dc);
  EXPECT_EQ(context_->pen, nullptr);
}

TEST_F(DisplayTest, ReplacedPaletteIsDeletedEvenWhileSelected) {
  HDC dc = bindDc();
  kv_begin_draw(context_);
  // The handle is kept because the context's field is about to hold the new palette.
  HPALETTE first = context_->palette;
  rgb_color colors[KV_PALETTE_SIZE] = {};
  EXPECT_EQ(kv_create_palette(context_, colors, KV_PALETTE_SIZE), KV_PALETTE_SIZE);
  EXPECT_NE(context_->palette, first);
  // GetObjectType gives 0 for a handle that no longer names an object, which shows that the first
  // palette is gone.
  EXPECT_EQ(GetObjectType(first), 0u);
  EXPECT_EQ(GetObjectType(context_->palette), OBJ_PAL);
  kv_end_draw(context_);
  EXPECT_EQ(context_->hdc, dc);
}

// Adds the layer to the drawing's list only; it takes a slot when a test assigns it.
layer_tbl* addLayer(data_area* drawing, const std::string& name) {
  layer_tbl* layer = kv_create_layer_tbl(name.c_str());
  EXPECT_GT(kv_update_layer_table(drawing, 0, layer), 0) << name;
  return layer;
}

TEST_F(DisplayTest, SlotTables) {
  struct Case {
    const char* what;
    int32_t result;
    int32_t expected;
  };
  // Line styles: "KV_ALL" leaves the two placeholders out; a second
  // assignment takes a second slot, and lookups find the higher.
  kv_create_default_line_types(drawing_);
  ASSERT_NE(kv_get_line_style(context_, 1, "BYBLOCK"), nullptr);
  ASSERT_NE(kv_get_line_style(context_, 1, "BYLAYER"), nullptr);
  // Starts by clearing the table, so the result is both the count and the end of a run without
  // holes, and the loop below can read each name.
  const int32_t styles = kv_assign_line_style(context_, "KV_ALL");
  bool placeholder = false;
  for (int32_t slot = 0; slot < styles; ++slot) {
    const std::string name = context_->line_style_slot[slot]->name;
    placeholder |= name == "BYLAYER" || name == "BYBLOCK";
  }
  const int32_t first = kv_assign_line_style(context_, "CONTINUOUS");
  // Line styles are not re-pointed, so this call takes the slot right after the first one.
  const int32_t second = kv_assign_line_style(context_, "CONTINUOUS");

  // Layers: a hole left by a removal is filled by the next assignment.
  addLayer(drawing_, "WALLS");
  addLayer(drawing_, "DOORS");
  const int32_t walls = kv_assign_layer(context_, "WALLS");
  const int32_t doors = kv_assign_layer(context_, "DOORS");
  // Read after both layers are placed, so that the removal of WALLS, which is not the last slot,
  // can be seen to leave it unchanged.
  const int32_t count = context_->layer_count;
  const int32_t after_removal = kv_remove_layer(context_, "WALLS");
  addLayer(drawing_, "WINDOWS");
  const int32_t windows = kv_assign_layer(context_, "WINDOWS");

  // Viewports: removing the last slot lowers the count by one over a hole.
  vport_tbl* a = kv_create_vport_tbl("A");
  vport_tbl* b = kv_create_vport_tbl("B");
  kv_update_vport_table(drawing_, 0, a);
  kv_update_vport_table(drawing_, 0, b);
  // A takes slot 2 and B slot 3, which makes the count 4. Removing A leaves it at 4, and removing
  // B in the table below brings it to 3, although slot 2 is empty too.
  kv_assign_vport(context_, "A");
  kv_assign_vport(context_, "B");
  kv_remove_vport(context_, "A");
  // Some rows make their calls here, and a braced list is evaluated from first to last. The row
  // that removes all layers must therefore stay after the one that looks up WALLS.
  const Case cases[] = {
      {"line styles placed", styles, ll_get_list_count(drawing_->ltype_list) - 2},
      {"placeholder in the table", placeholder, 0},
      {"second slot of a style", second, first + 1},
      {"style id", kv_get_line_style_id(context_, "CONTINUOUS"), second},
      {"unknown style", kv_assign_line_style(context_, "NOSUCH"), -3},
      {"layer count after a middle removal", after_removal, count},
      {"hole filled", windows, walls},
      {"layer after the hole", doors, walls + 1},
      {"unknown layer id", kv_get_layer_id(context_, "WALLS"), -1},
      {"viewport count with a hole", kv_remove_vport(context_, "B"), 3},
      {"viewport id", kv_get_vport_id(context_, "KVBASEPAPERVP"), 1},
      {"unknown viewport", kv_assign_vport(context_, "NOSUCH"), -1},
      {"all layers removed", kv_remove_layer(context_, "KV_ALL"), 0},
      {"no name", kv_assign_layer(context_, nullptr), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
}

TEST_F(DisplayTest, TheLayerAfterTheLastSlotHasNoRoom) {
  for (int i = 0; i < 260; ++i) addLayer(drawing_, "L" + std::to_string(i));
  // The 260 layers outnumber the 256 slots. L259 is in the list but got no slot, and as no hole is
  // left, assigning it gives -3.
  EXPECT_EQ(kv_assign_layer(context_, "KV_ALL"), 256);
  EXPECT_EQ(kv_assign_layer(context_, "L259"), -3);
  // A layer already in a slot is found again.
  EXPECT_EQ(kv_assign_layer(context_, "L3"), kv_get_layer_id(context_, "L3"));
}

// Gives the second drawing header values of its own, so that each check shows a setting taken from
// it rather than left over.
TEST_F(DisplayTest, RebindingADrawingPutsLayerZeroFirstAndTakesTheHeaderSettings) {
  data_area* other = kv_create_data_area();
  addLayer(other, "WALLS");
  kv_strcpy(other->header->layer, 32, "WALLS");
  other->header->color = 3;
  other->header->fillmode = 1;
  other->header->extmax = {500, 400, 0};
  bindDc();
  EXPECT_EQ(kv_assign_data_area(context_, other), 0);
  EXPECT_EQ(nameIn(context_->layer_slot[0]->name), "0");
  EXPECT_EQ(context_->layer_count, ll_get_list_count(other->layer_list));
  EXPECT_EQ(nameIn(context_->layer_slot[context_->current_layer_slot]->name), "WALLS");
  EXPECT_EQ(context_->color, 3);
  EXPECT_EQ(context_->fill_mode, 1);
  EXPECT_EQ(context_->extents_max.x, 500.0);
  // The fixture's drawing goes back in before the other is purged, so the context is not left
  // bound to a purged drawing.
  EXPECT_EQ(kv_swap_data(context_, drawing_), other);
  kv_purge_data_area(other);
}

}  // namespace

namespace {

// The empty results differ by function: 1 from the set-up calls that return a number, -1 from
// assignments and lookups, 0 from removals, and null where a pointer is returned.
TEST(ScreenNullArguments, GiveTheirEmptyResults) {
  EXPECT_EQ(kv_init_drawing_area(nullptr, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(kv_set_up_screen(nullptr), 1);
  EXPECT_EQ(kv_set_up_drawing(nullptr, nullptr), nullptr);
  EXPECT_EQ(kv_set_dwg_extents(nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(kv_set_world_coordinates(nullptr, 0, 0, 1, 1), nullptr);
  EXPECT_EQ(kv_swap_data(nullptr, nullptr), nullptr);
  EXPECT_EQ(kv_assign_data_area(nullptr, nullptr), 0);
  EXPECT_EQ(kv_assign_layer(nullptr, "0"), -1);
  EXPECT_EQ(kv_assign_vport(nullptr, "0"), -1);
  EXPECT_EQ(kv_remove_material(nullptr, "0"), 0);
  EXPECT_EQ(kv_get_vport_id(nullptr, "0"), -1);
  EXPECT_EQ(kv_set_window_ansic(nullptr, 0), 0);
  EXPECT_EQ(kv_graphicsreturn(nullptr), 0);
  EXPECT_EQ(kv_set_window_DC(nullptr, nullptr), nullptr);
  EXPECT_EQ(kv_set_screen_metrics(nullptr), 0);
  EXPECT_EQ(kv_getmaxx(nullptr), 0);
  EXPECT_EQ(kv_set_bkcolor(nullptr, 1), 0);
  // These two return nothing; getting past them is the check.
  kv_begin_draw(nullptr);
  kv_end_draw(nullptr);
}

TEST_F(DisplayTest, DeviceBinding) {
  // The call returns 300 while max_x becomes 400, so the result is not the width.
  EXPECT_EQ(kv_set_screen_metrics(context_), 300);
  EXPECT_EQ(context_->max_x, 400);
  kv_set_mouse(context_, 5, 6);
  int32_t x = 0, y = 0;
  kv_get_mouse(context_, &x, &y);
  EXPECT_EQ(x + y, 11);
  bindDc();
  // With a device context bound the result is 1, against 0 for a null context, and the binding is
  // cleared.
  EXPECT_EQ(kv_graphicsreturn(context_), 1);
  EXPECT_EQ(context_->hdc, nullptr);
  EXPECT_EQ(context_->graphics_on, 0);
}

}  // namespace
