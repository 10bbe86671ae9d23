// Adding, replacing and removing table records.

#include "database/tests/database_fixture.h"

namespace {

using TableUpdates = DatabaseTest;
using Names = std::vector<std::string>;

// An add that is refused returns 0 and leaves both the record and the database as they were: the
// record's handle stays 0 and the handle seed stays 129. Refused records remain the caller's,
// hence the two purges, while an added one is left to the database.
TEST_F(TableUpdates, AddRefusesEmptyAndPresentNames) {
  layer_tbl* duplicate = kv_create_layer_tbl("0");
  layer_tbl* unnamed = kv_create_layer_tbl(nullptr);
  EXPECT_EQ(kv_update_layer_table(db, UPDATE_ADD, duplicate), 0);
  EXPECT_EQ(kv_update_layer_table(db, UPDATE_ADD, unnamed), 0);
  EXPECT_EQ(duplicate->handle, 0u);
  EXPECT_EQ(db->header->handseed, 129u);
  kv_purge_layer_tbl(duplicate);
  kv_purge_layer_tbl(unnamed);

  layer_tbl* walls = kv_create_layer_tbl("WALLS");
  // A successful add returns the number of records now in the table: the new database has two
  // layers, so the third gives 3.
  EXPECT_EQ(kv_update_layer_table(db, UPDATE_ADD, walls), 3);
  // The new record takes the seed's value, 129, which shows that the two refusals above used up no
  // handle.
  EXPECT_EQ(walls->handle, 129u);
  int32_t type = 0;
  EXPECT_EQ(indexed(129, &type), walls);
  EXPECT_EQ(type, TABLE_LAYER);
  EXPECT_EQ(db->layer_list->tail->datatype, TABLE_LAYER);
}

// For linetypes and application ids, NONAME asks for a generated name, numbered from 0 within each
// table. Handles come from one seed shared by the tables, so the three records get 129, 130 and
// 131.
TEST_F(TableUpdates, UnnamedRecordsGetGeneratedNamesWhereTheirTableHasThem) {
  ltype_tbl* first = kv_create_ltype_tbl("NONAME");
  ltype_tbl* second = kv_create_ltype_tbl("NONAME");
  EXPECT_EQ(kv_update_ltype_table(db, UPDATE_ADD, first), 2);
  EXPECT_EQ(kv_update_ltype_table(db, UPDATE_ADD, second), 3);
  EXPECT_STREQ(first->name, "kvLTYPE0");
  EXPECT_STREQ(second->name, "kvLTYPE1");
  EXPECT_EQ(first->handle, 129u);
  EXPECT_EQ(second->handle, 130u);

  appid_tbl* app = kv_create_appid_tbl("NONAME");
  EXPECT_EQ(kv_update_appid_table(db, UPDATE_ADD, app), 1);
  EXPECT_STREQ(app->name, "kvAPPID0");
  EXPECT_EQ(app->handle, 131u);

  // Layers have no generated names: NONAME is stored as it stands, so the second such layer is a
  // duplicate and is refused.
  layer_tbl* layer = kv_create_layer_tbl("NONAME");
  layer_tbl* another = kv_create_layer_tbl("NONAME");
  EXPECT_EQ(kv_update_layer_table(db, UPDATE_ADD, layer), 3);
  EXPECT_STREQ(layer->name, "NONAME");
  EXPECT_EQ(kv_update_layer_table(db, UPDATE_ADD, another), 0);
  kv_purge_layer_tbl(another);
}

TEST_F(TableUpdates, RemoveFindsByHandleOrByName) {
  appid_tbl* app = kv_create_appid_tbl("APP");
  kv_update_appid_table(db, UPDATE_ADD, app);
  // The same name with another handle does not match an application id, so nothing goes and the
  // result is the unchanged count, 1. Removing the real record then gives 0, the count of a table
  // that is now empty.
  appid_tbl* stranger = kv_create_appid_tbl("APP");
  stranger->handle = 4242;
  EXPECT_EQ(kv_update_appid_table(db, UPDATE_REMOVE, stranger), 1);
  EXPECT_EQ(kv_update_appid_table(db, UPDATE_REMOVE, app), 0);
  int32_t type = 0;
  EXPECT_EQ(indexed(129, &type), nullptr);
  kv_purge_appid_tbl(stranger);

  // Layers are found by name: a record of the caller's removes the database's.
  layer_tbl* copy = kv_create_layer_tbl("ZIZEVORUD");
  EXPECT_EQ(kv_update_layer_table(db, UPDATE_REMOVE, copy), 1);
  EXPECT_EQ(names<layer_tbl>(db->layer_list), (Names{"0"}));
  EXPECT_EQ(indexed(80, &type), nullptr);
  // The list's current pointer must not stay on the removed layer; it is back at the head.
  EXPECT_EQ(db->layer_list->current, db->layer_list->head);
  copy->name[0] = '\0';
  // Here 0 means refusal, not an empty table: layer 0 is still in the list, but a record without a
  // name cannot be looked up.
  EXPECT_EQ(kv_update_layer_table(db, UPDATE_REMOVE, copy), 0);
  kv_purge_layer_tbl(copy);

  EXPECT_EQ(
      kv_update_view_table(db, UPDATE_REMOVE, static_cast<view_tbl*>(db->view_list->head->data)),
      9);
  EXPECT_EQ(names<view_tbl>(db->view_list).front(), "KVBOTTOMVIEW");
}

TEST_F(TableUpdates, ReplaceChangesLayersAndViewportsInPlace) {
  layer_tbl* replacement = kv_create_layer_tbl("0");
  replacement->color = 1;
  replacement->flags = 1;
  kv_strcpy(replacement->linetype, sizeof replacement->linetype, "");
  // The values are copied into the stored layer, which keeps its address and its handle 15, so
  // references to it stay good. The replacement remains the caller's, and the result is the
  // unchanged count, 2.
  EXPECT_EQ(kv_update_layer_table(db, UPDATE_REPLACE, replacement), 2);
  const auto* layer = static_cast<layer_tbl*>(db->layer_list->head->data);
  EXPECT_NE(layer, replacement);
  EXPECT_EQ(layer->handle, 15u);
  EXPECT_EQ(layer->color, 1);
  EXPECT_EQ(layer->flags, 1);
  // The replacement's empty linetype does not reach the stored layer, which has CONTINUOUS.
  EXPECT_STREQ(layer->linetype, "CONTINUOUS");
  kv_strcpy(replacement->name, sizeof replacement->name, "ABSENT");
  EXPECT_EQ(kv_update_layer_table(db, UPDATE_REPLACE, replacement), 0);
  kv_purge_layer_tbl(replacement);

  vport_tbl* view = kv_create_vport_tbl("KV_ONE_VPORT");
  view->view_height = 10.0;
  view->aspect_ratio = 2.0;
  view->status = 3;
  EXPECT_EQ(kv_update_vport_table(db, UPDATE_REPLACE, view), 11);
  int32_t type = 0;
  const auto* stored = static_cast<vport_tbl*>(indexed(120, &type));
  EXPECT_EQ(stored->status, 3);
  // The centre follows from the size: a height of 10 with an aspect ratio of 2 makes the view 20
  // wide, and half of each gives (10, 5).
  EXPECT_EQ(stored->view_center.x, 10.0);
  EXPECT_EQ(stored->view_center.y, 5.0);
  EXPECT_EQ(stored->scale_factor, 1.0);
  kv_purge_vport_tbl(view);

  ltype_tbl* ltype = kv_create_ltype_tbl("CONTINUOUS");
  // Linetypes cannot be replaced, so the call returns 0 and the record is still the caller's to
  // purge.
  EXPECT_EQ(kv_update_ltype_table(db, UPDATE_REPLACE, ltype), 0);
  kv_purge_ltype_tbl(ltype);
}

// Materials take a second record of the same name and draw no handle, so the seed stays 129.
// Removal and replacement go by name.
TEST_F(TableUpdates, MaterialsAreKeptByNameWithoutChecks) {
  material_tbl* first = material("BRICK", 1);
  EXPECT_EQ(kv_update_material_table(db, UPDATE_ADD, first), 1);
  EXPECT_EQ(kv_update_material_table(db, UPDATE_ADD, material("BRICK", 2)), 2);
  EXPECT_EQ(db->material_list->head->datatype, DATATYPE_MATERIAL);
  EXPECT_EQ(db->header->handseed, 129u);

  material_tbl* probe = material("BRICK", 0);
  EXPECT_EQ(kv_update_material_table(db, UPDATE_REMOVE, probe), 1);
  // Of two materials with the same name the first in the list goes: id 1 is removed and id 2
  // becomes the head.
  EXPECT_EQ(static_cast<material_tbl*>(db->material_list->head->data)->material_id, 2);
  kv_purge_material_tbl(probe);

  EXPECT_EQ(kv_update_material_table(db, UPDATE_REPLACE, material("BRICK", 3)), 1);
  EXPECT_EQ(static_cast<material_tbl*>(db->material_list->head->data)->material_id, 3);
  // Replacing a record with itself keeps it.
  auto* own = static_cast<material_tbl*>(db->material_list->head->data);
  EXPECT_EQ(kv_update_material_table(db, UPDATE_REPLACE, own), 1);
  EXPECT_EQ(db->material_list->head->data, own);
}

TEST_F(TableUpdates, RefusalsOfOperationAndDatabase) {
  style_tbl* style = kv_create_style_tbl("BOLD");
  EXPECT_EQ(kv_update_style_table(nullptr, UPDATE_ADD, style), 0);
  EXPECT_EQ(kv_update_style_table(db, 3, style), 0);
  // Styles refuse replacement just as they refuse an unknown operation. None of these refusals
  // takes the record, so the same style can still be added below.
  EXPECT_EQ(kv_update_style_table(db, UPDATE_REPLACE, style), 0);
  EXPECT_EQ(kv_update_material_table(db, 5, nullptr), 0);
  EXPECT_EQ(kv_update_style_table(db, UPDATE_ADD, style), 24);
  EXPECT_EQ(kv_update_ucs_table(db, UPDATE_ADD, kv_create_ucs_tbl("NONAME")), 7);
  EXPECT_STREQ(static_cast<ucs_tbl*>(db->ucs_list->tail->data)->name, "kvUCS0");
  EXPECT_EQ(kv_update_mlstyle_table(db, UPDATE_ADD, kv_create_mlstyle_tbl("NONAME")), 1);
  EXPECT_STREQ(static_cast<mlstyle_tbl*>(db->mlstyle_list->tail->data)->name, "kvMLSTYLE0");
  EXPECT_EQ(kv_update_dimstyle_table(db, UPDATE_ADD, kv_create_dimstyle_tbl("NONAME")), 2);
  EXPECT_EQ(kv_update_view_table(db, UPDATE_ADD, kv_create_view_tbl("NONAME")), 11);
  EXPECT_EQ(kv_update_vport_table(db, UPDATE_ADD, kv_create_vport_tbl("NONAME")), 12);
  // Viewports, like layers, keep NONAME as an ordinary name.
  EXPECT_STREQ(static_cast<vport_tbl*>(db->vport_list->tail->data)->name, "NONAME");
}

}  // namespace
