// The table records: their defaults, their reset in place, and what a viewport
// frees. The tests run under LeakSanitizer and AddressSanitizer, so a purge that
// leaves an owned block behind or frees what it does not own fails the run.

#include "database/kventity.h"
#include "database/kvtable.h"
#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Makes a heap copy that a list can own and free later. The argument is the length without the
// terminator, while strcpy writes one byte more, so kv_create_char_array is relied on to leave
// room for it.
char* copyText(const char* text) {
  char* copy = kv_create_char_array(static_cast<int32_t>(std::strlen(text)));
  std::strcpy(copy, text);
  return copy;
}

// Hides the record type behind void pointers, so that one loop can run the same checks on tables
// with unrelated types. The size must be that of the type the three functions work on, since raw
// bytes are filled and compared with it.
struct TableKind {
  const char* name;
  std::size_t size;
  // Made with the name that init gives, so that the two must agree.
  std::function<void*()> create;
  // Must accept null as well as a record, since the test calls it both ways.
  std::function<void(void*)> init;
  std::function<void(void*)> purge;
};

// Builds a TableKind from typed functions. T is deduced from init and purge together, so a pair
// for two different records does not compile. The lambdas capture by copy, which lets them outlive
// this call.
template <class T, class Create>
TableKind table(const char* name, Create create, void (*init)(T*), void (*purge)(T*)) {
  return {name, sizeof(T), [create] { return static_cast<void*>(create()); },
          [init](void* record) { init(static_cast<T*>(record)); },
          [purge](void* record) { purge(static_cast<T*>(record)); }};
}

// The creators get the argument that yields init's state. For a style, "NONAME" gives "STANDARD",
// just as init does; UCS and view creators have no default name and need "NONAME" spelled out.
// Viewports are absent because their reset differs from creation on purpose, which has its own
// test.
std::vector<TableKind> tableKinds() {
  return {
      table(
          "LAYER", [] { return kv_create_layer_tbl("NONAME"); }, kv_init_layer_tbl,
          kv_purge_layer_tbl),
      table(
          "LTYPE", [] { return kv_create_ltype_tbl(nullptr); }, kv_init_ltype_tbl,
          kv_purge_ltype_tbl),
      table("MATERIAL", kv_create_material_tbl, kv_init_material_tbl, kv_purge_material_tbl),
      table(
          "STYLE", [] { return kv_create_style_tbl("NONAME"); }, kv_init_style_tbl,
          kv_purge_style_tbl),
      table(
          "APPID", [] { return kv_create_appid_tbl(nullptr); }, kv_init_appid_tbl,
          kv_purge_appid_tbl),
      table(
          "MLINESTYLE", [] { return kv_create_mlstyle_tbl(nullptr); }, kv_init_mlstyle_tbl,
          kv_purge_mlstyle_tbl),
      table(
          "UCS", [] { return kv_create_ucs_tbl("NONAME"); }, kv_init_ucs_tbl, kv_purge_ucs_tbl),
      table(
          "VIEW", [] { return kv_create_view_tbl("NONAME"); }, kv_init_view_tbl, kv_purge_view_tbl),
      table(
          "BLOCK_RECORD", [] { return kv_create_block_tbl(nullptr); }, kv_init_block_tbl,
          kv_purge_block_tbl),
      table(
          "DIMSTYLE", [] { return kv_create_dimstyle_tbl(nullptr); }, kv_init_dimstyle_tbl,
          kv_purge_dimstyle_tbl),
  };
}

// Compares a new record with one that was overwritten and then reset. A new field with a default
// other than zero must therefore be set on both paths, or the byte comparison fails.
TEST(TableRecords, InitResetsEveryByteToWhatCreateGives) {
  for (const TableKind& record : tableKinds()) {
    SCOPED_TRACE(record.name);
    void* fresh = record.create();
    void* reset = record.create();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(reset, nullptr);
    // A pattern that is neither zero nor a default exposes each byte that init leaves alone. The
    // new record owns no blocks yet, so overwriting its pointers loses nothing.
    std::memset(reset, 0xAB, record.size);
    record.init(reset);
    // The comparison covers padding too, which works because both records were zeroed as a whole
    // before their fields were set.
    EXPECT_EQ(std::memcmp(fresh, reset, record.size), 0);
    record.purge(fresh);
    // Purging after the reset also checks that no pointer kept the 0xAB pattern, which the purge
    // might otherwise try to free.
    record.purge(reset);
    record.init(nullptr);
  }
}

// Each name field holds 32 bytes, so 40 characters are cut to 31 plus the terminator. The length
// is checked through std::string, which stops at that terminator.
TEST(TableRecords, NamesAreCutToThirtyOneCharacters) {
  const std::string longName(40, 'L');
  layer_tbl* layer = kv_create_layer_tbl(longName.c_str());
  ucs_tbl* ucs = kv_create_ucs_tbl(longName.c_str());
  block_tbl* block = kv_create_block_tbl(longName.c_str());
  EXPECT_EQ(std::string(layer->name), longName.substr(0, 31));
  EXPECT_EQ(std::string(ucs->name), longName.substr(0, 31));
  EXPECT_EQ(std::string(block->name), longName.substr(0, 31));
  kv_purge_layer_tbl(layer);
  kv_purge_ucs_tbl(ucs);
  kv_purge_block_tbl(block);
}

TEST(TableRecords, LayerLineTypeAndMaterialDefaults) {
  layer_tbl* layer = kv_create_layer_tbl("WALLS");
  EXPECT_STREQ(layer->name, "WALLS");
  EXPECT_STREQ(layer->linetype, "CONTINUOUS");
  EXPECT_EQ(layer->flags, 0);
  EXPECT_EQ(layer->color, 0);
  kv_purge_layer_tbl(layer);
  layer = kv_create_layer_tbl(nullptr);
  EXPECT_STREQ(layer->name, "");
  kv_purge_layer_tbl(layer);

  // A named line type starts with the description "Unknown" and no dashes, whereas a null name
  // gives the complete "CONTINUOUS" entry with "Solid Line".
  ltype_tbl* dashed = kv_create_ltype_tbl("DASHED");
  EXPECT_STREQ(dashed->name, "DASHED");
  EXPECT_STREQ(dashed->description, "Unknown");
  EXPECT_EQ(dashed->flags, 64);
  EXPECT_EQ(dashed->alignment, 65);
  EXPECT_EQ(dashed->dash_count, 0);
  EXPECT_EQ(dashed->pattern_length, 0.0);
  kv_purge_ltype_tbl(dashed);
  ltype_tbl* solid = kv_create_ltype_tbl(nullptr);
  EXPECT_STREQ(solid->name, "CONTINUOUS");
  EXPECT_STREQ(solid->description, "Solid Line");
  kv_purge_ltype_tbl(solid);

  material_tbl* material = kv_create_material_tbl();
  // A new material has id -1, not 0, so a zeroed record is not the same as a default one.
  EXPECT_EQ(material->material_id, -1);
  EXPECT_STREQ(material->name, "NONAME");
  EXPECT_STREQ(material->description, "");
  EXPECT_EQ(material->red, 0.0f);
  EXPECT_EQ(material->shade_factor, 1.0f);
  EXPECT_EQ(material->specular_exponent, 1);
  kv_purge_material_tbl(material);
}

TEST(TableRecords, StyleAppidAndMlineStyleDefaults) {
  style_tbl* standard = kv_create_style_tbl("NONAME");
  EXPECT_STREQ(standard->name, "STANDARD");
  EXPECT_STREQ(standard->font_file, "txt");
  EXPECT_EQ(standard->width_factor, 1.0);
  EXPECT_EQ(standard->last_height, 0.2);
  EXPECT_STREQ(standard->truetype_font, "");
  kv_purge_style_tbl(standard);
  // Another name changes the name alone: the font is still the "txt" of the standard style.
  style_tbl* romans = kv_create_style_tbl("ROMANS");
  EXPECT_STREQ(romans->name, "ROMANS");
  EXPECT_STREQ(romans->font_file, "txt");
  kv_purge_style_tbl(romans);

  appid_tbl* appid = kv_create_appid_tbl(nullptr);
  EXPECT_STREQ(appid->name, "NONAME");
  kv_purge_appid_tbl(appid);
  appid = kv_create_appid_tbl("VORNAY");
  EXPECT_STREQ(appid->name, "VORNAY");
  kv_purge_appid_tbl(appid);

  mlstyle_tbl* mlstyle = kv_create_mlstyle_tbl("WALL");
  EXPECT_STREQ(mlstyle->name, "WALL");
  EXPECT_EQ(mlstyle->start_angle, 90.0);
  EXPECT_EQ(mlstyle->end_angle, 90.0);
  // No elements are in use yet, but the loop below still expects each entry to carry colour 256.
  EXPECT_EQ(mlstyle->element_count, 0);
  EXPECT_EQ(mlstyle->fill_color, 9008);
  for (const mlstyle_element& element : mlstyle->elements) {
    EXPECT_EQ(element.color, 256);
    EXPECT_EQ(element.offset, 0.0);
    EXPECT_STREQ(element.linetype, "");
  }
  kv_purge_mlstyle_tbl(mlstyle);
}

TEST(TableRecords, UcsViewBlockAndDimstyleDefaults) {
  ucs_tbl* ucs = kv_create_ucs_tbl("KV_UCS_POSX");
  EXPECT_STREQ(ucs->name, "KV_UCS_POSX");
  // A new UCS has zero axes, not the unit vectors of the world system, so a caller must set them
  // before using them as directions.
  EXPECT_EQ(ucs->x_axis.x, 0.0);
  EXPECT_EQ(ucs->y_axis.y, 0.0);
  kv_purge_ucs_tbl(ucs);

  view_tbl* view = kv_create_view_tbl("NONAME");
  EXPECT_STREQ(view->name, "NONAME");
  kv_purge_view_tbl(view);

  block_tbl* block = kv_create_block_tbl("DOOR");
  EXPECT_STREQ(block->name, "DOOR");
  EXPECT_EQ(block->handle, 0u);
  kv_purge_block_tbl(block);

  dimstyle_tbl* dimstyle = kv_create_dimstyle_tbl("ARCH");
  EXPECT_STREQ(dimstyle->name, "ARCH");
  // Exact comparison of doubles is sound here, as the stored values are set from constants and no
  // arithmetic comes between.
  EXPECT_EQ(dimstyle->dimscale, 1.0);
  EXPECT_EQ(dimstyle->dimasz, 0.18);
  EXPECT_EQ(dimstyle->dimexo, 0.0625);
  EXPECT_EQ(dimstyle->dimdli, 0.38);
  EXPECT_EQ(dimstyle->dimaltf, 25.4);
  EXPECT_EQ(dimstyle->dimgap, 0.09);
  EXPECT_EQ(dimstyle->dimtih, 1);
  EXPECT_EQ(dimstyle->dimunit, 2);
  EXPECT_EQ(dimstyle->dimdec, 4);
  EXPECT_EQ(dimstyle->dimtolj, 1);
  EXPECT_EQ(dimstyle->dimfit, 3);
  EXPECT_EQ(dimstyle->dimupt, 0);
  EXPECT_STREQ(dimstyle->dimpost, "");
  kv_purge_dimstyle_tbl(dimstyle);
}

TEST(TableRecords, NewViewportShowsTheTwelveByNineWindow) {
  vport_tbl* vport = kv_create_vport_tbl(nullptr);
  ASSERT_NE(vport, nullptr);
  EXPECT_STREQ(vport->name, "NONAME");
  EXPECT_EQ(vport->lower_left.x, 0.0);
  // These corners are separate from the view window: they stay at (0, 0) and (1, 1) whatever part
  // of the drawing is shown.
  EXPECT_EQ(vport->upper_right.x, 1.0);
  EXPECT_EQ(vport->upper_right.y, 1.0);
  EXPECT_EQ(vport->view_center.x, 6.0);
  EXPECT_EQ(vport->view_center.y, 4.5);
  EXPECT_EQ(vport->view_height, 9.0);
  EXPECT_EQ(vport->aspect_ratio, 1.333333);
  EXPECT_EQ(vport->view_direction.z, 1.0);
  EXPECT_EQ(vport->view_distance, 1000000.0);
  EXPECT_EQ(vport->snap_spacing.x, 1.0);
  EXPECT_EQ(vport->grid_spacing.y, 1.0);
  EXPECT_EQ(vport->view_scale, 1.0);
  EXPECT_EQ(vport->circle_zoom, 100);
  // Creation turns fast zoom off after the shared defaults have turned it on; a reset record keeps
  // 1.
  EXPECT_EQ(vport->fast_zoom, 0);
  EXPECT_EQ(vport->ucsicon, 1);
  EXPECT_EQ(vport->grid_style, 2);
  EXPECT_EQ(vport->grid_kind, 9000);
  EXPECT_EQ(vport->render_count, 1);
  EXPECT_EQ(vport->render_factor, 0.4);
  EXPECT_EQ(vport->render_mode, 4);
  EXPECT_EQ(vport->scale_factor, 1.0);
  // The order must match the array below: two offsets of zero, then four scales of one.
  const double scales[6] = {0, 0, 1, 1, 1, 1};
  const double stored[6] = {vport->offset_x, vport->offset_y, vport->scale,
                            vport->scale_x,  vport->scale_y,  vport->zoom_factor};
  EXPECT_TRUE(std::equal(std::begin(scales), std::end(scales), stored));
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      EXPECT_EQ(vport->view_matrix[row * 4 + column], 0.0);
      // The UCS matrix starts as the identity, with ones at indices 0, 5, 10 and 15, while the
      // view matrix is left at zero.
      EXPECT_EQ(vport->ucs_matrix[row * 4 + column], row == column ? 1.0 : 0.0);
    }
  // The twist matrix also starts at zero, not as the identity; kv_set_vport_twist_angle fills it.
  EXPECT_EQ(vport->twist_matrix[0], 0.0);
  // The frozen-layer list is a pointer that stays null until a caller creates a list, whereas the
  // entity lists sit inside the record and are ready while empty.
  EXPECT_EQ(vport->frozen_layers, nullptr);
  EXPECT_EQ(vport->entity_lists[84].count, 0);
  kv_purge_vport_tbl(vport);

  vport = kv_create_vport_tbl("KV_ONE_VPORT");
  EXPECT_STREQ(vport->name, "KV_ONE_VPORT");
  kv_purge_vport_tbl(vport);
}

// The reset differs from a new record in the grid and fast-zoom settings only.
TEST(TableRecords, ViewportResetDiffersFromCreationInGridAndFastZoom) {
  vport_tbl* fresh = kv_create_vport_tbl(nullptr);
  vport_tbl* reset = kv_create_vport_tbl(nullptr);
  // Both viewports are new and own nothing yet, so wiping the list pointers leaks no block.
  std::memset(static_cast<void*>(reset), 0xAB, sizeof *reset);
  kv_init_vport_tbl(reset);
  EXPECT_EQ(reset->grid_spacing.x, 0.0);
  EXPECT_EQ(reset->grid_spacing.y, 0.0);
  EXPECT_EQ(reset->fast_zoom, 1);
  EXPECT_EQ(reset->grid_style, 0);
  EXPECT_EQ(reset->grid_kind, 0);
  // Once these four settings are copied over, the byte comparison has to match. A further field
  // that differs between creation and reset would make it fail.
  reset->grid_spacing = fresh->grid_spacing;
  reset->fast_zoom = fresh->fast_zoom;
  reset->grid_style = fresh->grid_style;
  reset->grid_kind = fresh->grid_kind;
  EXPECT_EQ(std::memcmp(fresh, reset, sizeof *fresh), 0);
  kv_purge_vport_tbl(fresh);
  kv_purge_vport_tbl(reset);
  kv_init_vport_tbl(nullptr);
}

// A viewport frees its line widths and frozen-layer names; the entities of its
// lists belong to the drawing and outlive it.
TEST(TableRecords, ViewportPurgeFreesWhatItOwnsOnly) {
  entity* placed = kv_create_entity();
  vport_tbl* vport = kv_create_vport_tbl("0");
  vport->line_widths = ll_create_list();
  // From here the list owns the line width, and the viewport owns the list: the one purge below
  // must free both.
  ll_add_list_item(vport->line_widths, LL_TAIL, kv_create_line_width(), 0);
  vport->frozen_layers = ll_create_list();
  // The name has to be a heap block, because the purge frees the items of this list. A string
  // literal would not do.
  ll_add_list_item(vport->frozen_layers, LL_TAIL, copyText("DIMS"), LL_STRING);
  // The same entity hangs in two lists. If the purge freed list items, it would free this one
  // twice.
  ll_add_list_item(&vport->entity_lists[0], LL_TAIL, placed, ENTITY_LINE);
  ll_add_list_item(&vport->entity_lists[84], LL_TAIL, placed, ENTITY_LINE);
  kv_purge_vport_tbl(vport);

  // Reading the colour after the purge touches the entity's memory, so AddressSanitizer reports it
  // if the viewport freed the entity.
  EXPECT_EQ(kv_get_entity_color(placed), 256);
  kv_purge_entity(placed);
  kv_purge_vport_tbl(nullptr);
}

TEST(TableRecords, ViewportListsAreEmptiedOneByOne) {
  entity* placed = kv_create_entity();
  vport_tbl* vport = kv_create_vport_tbl("0");
  // The entity is added twice to one list, so emptying must release two list nodes while leaving
  // the single entity behind them alone.
  ll_add_list_item(&vport->entity_lists[3], LL_TAIL, placed, ENTITY_LINE);
  ll_add_list_item(&vport->entity_lists[3], LL_TAIL, placed, ENTITY_LINE);
  kv_purge_vport_ent_list(vport);
  EXPECT_EQ(vport->entity_lists[3].count, 0);
  EXPECT_EQ(vport->entity_lists[3].head, nullptr);

  vport->frozen_layers = ll_create_list();
  ll_add_list_item(vport->frozen_layers, LL_TAIL, copyText("HIDDEN"), LL_STRING);
  // The return value comes from ll_purge_list: 0 when a list was freed. The pointer is set to null
  // as well, so a repeated call finds no list instead of freeing the same one again.
  EXPECT_EQ(kv_purge_vport_flayers_list(vport), 0);
  EXPECT_EQ(vport->frozen_layers, nullptr);
  EXPECT_EQ(kv_purge_vport_flayers_list(vport), 8);  // no list to free
  EXPECT_EQ(kv_purge_vport_flayers_list(nullptr), 8);

  // This list belongs to no viewport. The purge must free its items and the header itself, as
  // nothing else here would.
  list_hdr* widths = ll_create_list();
  ll_add_list_item(widths, LL_TAIL, kv_create_line_width(), 0);
  kv_purge_line_width_list(widths);
  kv_purge_line_width_list(nullptr);
  kv_purge_vport_ent_list(nullptr);

  // The lists were emptied above, so this also checks that a viewport can be purged after its
  // parts were released one by one. The entity is freed separately, as its owner is the test.
  kv_purge_vport_tbl(vport);
  kv_purge_entity(placed);
}

}  // namespace
