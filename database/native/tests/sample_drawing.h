/*
 * Builds a filled database and a matching screen context for tests that save and read drawings.
 * The SampleDrawing constructor runs the helpers in turn: tables first, then loose entities, then
 * blocks with the inserts that use them, and at last the context's slots. The slots hold pointers
 * to the database's own records, found by name, which is why they are filled last. Names such as
 * WALLS, DASHED, ROOM and DOOR tie the records together across helpers, and the round trip tests
 * look several of them up, so a renamed record has to be changed in all these places.
 */
#pragma once
// A drawing with every kind of record the file stores: every table, nested
// blocks, an entity of each stored type (vertices of both kinds among them),
// extended data, UCS icon inserts, and a screen context with slots.

#include "database/native/tests/store_fixture.h"

// Adding gives the entity a handle of the drawing, which is why the helpers build theirs with
// handle 0; a test that needs a certain handle sets it after this call.
inline void addEntity(data_area* db, entity* e) { kv_update_entity_list(db, UPDATE_ADD, e); }

// The insert refers to its block by name alone and is not yet in any list; the caller places it in
// the drawing, in a block or among the UCS icons.
inline entity* insertOf(const char* block, bool with_attributes) {
  insert_ent* insert = kv_create_insert_ent();
  kv_strcpy(insert->name, sizeof insert->name, block);
  insert->insertpnt = {10, 20, 0};
  if (with_attributes) {
    // The flag and the list are set together, so that an insert marked as having attributes really
    // carries one.
    insert->attribs_follow = 1;
    insert->attribs = ll_create_list();
    attrib_ent* a = kv_create_attrib_ent();
    a->value = stringOf("OAK");
    a->tag = stringOf("KIND");
    ll_add_list_item(insert->attribs, LL_TAIL, entityOf(ENTITY_ATTRIB, 0, a), ENTITY_ATTRIB);
  }
  return entityOf(ENTITY_INSERT, 0, insert);
}

inline void addSimpleEntities(data_area* db) {
  pnt_ent* point = kv_create_pnt_ent();
  kv_set_pnt_ent(1, 2, 3, 45, 2, point);
  addEntity(db, entityOf(ENTITY_POINT, 0, point));
  addEntity(db, lineEntity(0));
  circle_ent* circle = kv_create_circle_ent();
  kv_set_circle_ent(1, 1, 0, 5, circle);
  addEntity(db, entityOf(ENTITY_CIRCLE, 0, circle));
  arc_ent* arc = kv_create_arc_ent();
  kv_set_arc_ent(0, 0, 0, 2, 10, 80, arc);
  addEntity(db, entityOf(ENTITY_ARC, 0, arc));
  // The corners run in a Z, not round the square: the third is above the first and the fourth
  // above the second. Trace, solid and face share them.
  const pnt_3d c[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  trace_ent* trace = kv_create_trace_ent();
  kv_set_trace_ent(&c[0], &c[1], &c[2], &c[3], trace);
  addEntity(db, entityOf(ENTITY_TRACE, 0, trace));
  solid_ent* solid = kv_create_solid_ent();
  kv_set_solid_ent(&c[0], &c[1], &c[2], &c[3], solid);
  addEntity(db, entityOf(ENTITY_SOLID, 0, solid));
  face_3d_ent* face = kv_create_3dface_ent();
  kv_set_3dface_ent(&c[0], &c[1], &c[2], &c[3], 5, face);
  addEntity(db, entityOf(ENTITY_3DFACE, 0, face));
  shape_ent* shape = kv_create_shape_ent();
  kv_strcpy(shape->name, sizeof shape->name, "TREE");
  shape->size = 3;
  addEntity(db, entityOf(ENTITY_SHAPE, 0, shape));
  ellipse_ent* ellipse = kv_create_ellipse_ent();
  const pnt_3d centre{1, 1, 0}, axis{4, 0, 0};
  kv_set_ellipse_ent(&centre, &axis, 0.5, 0, 3, ellipse);
  addEntity(db, entityOf(ENTITY_ELLIPSE, 0, ellipse));
  // A type without a form of its own.
  ray_ent* ray = kv_create_ray_ent();
  addEntity(db, entityOf(ENTITY_RAY, 0, ray));
}

inline void addTextEntities(data_area* db) {
  text_ent* text = kv_create_text_ent();
  text->text = stringOf("Living room");
  kv_strcpy(text->name, sizeof text->name, "STANDARD");
  // Two items of different types, an integer and a string, so that the extended data covers more
  // than one kind of value.
  list_hdr* extdata = ll_create_list();
  int32_t* integer = kv_create_inumber();
  *integer = 12;
  ll_add_list_item(extdata, LL_TAIL, integer, LL_INUMBER);
  ll_add_list_item(extdata, LL_TAIL, stringOf("area"), LL_STRING);
  addEntity(db, entityOf(ENTITY_TEXT, 0, text, extdata));
  // A second text left just as it was created, with no string, style or extended data set here.
  addEntity(db, entityOf(ENTITY_TEXT, 0, kv_create_text_ent()));
  attdef_ent* attdef = kv_create_attdef_ent();
  attdef->value = stringOf("1");
  attdef->prompt = stringOf("Count?");
  attdef->tag = stringOf("COUNT");
  addEntity(db, entityOf(ENTITY_ATTDEF, 0, attdef));
  dim_ent* dim = kv_create_dim_ent();
  dim->text = stringOf("12'-6\"");
  // No helper here adds a block of this name; the dimension only carries the name.
  kv_strcpy(dim->block, sizeof dim->block, "*D1");
  dim->defpnt5 = {5, 5, 0};
  addEntity(db, entityOf(ENTITY_DIMENSION, 0, dim));
}

inline void addPolylines(data_area* db) {
  const pnt_3d points[3] = {{0, 0, 0}, {10, 0, 0}, {10, 8, 0}};
  // The same three points are stored twice: once through the polyline constructor, with the closed
  // flag, and once through the pvertex constructor without it.
  addEntity(db, kv_construct_polyline(db, POLYLINE_CLOSED, points, 3));
  addEntity(db, kv_construct_pvertex(db, 0, points, 3));
}

inline void addBlocks(data_area* db) {
  block_ent* inner = kv_create_block_ent();
  kv_strcpy(inner->name, sizeof inner->name, "DOOR");
  inner->entities = ll_create_list();
  // Contents go straight into the block's own list; addEntity would put them among the drawing's
  // loose entities instead.
  ll_add_list_item(inner->entities, LL_TAIL, lineEntity(0), ENTITY_LINE);
  kv_update_block_list(db, UPDATE_ADD, inner);
  block_ent* outer = kv_create_block_ent();
  kv_strcpy(outer->name, sizeof outer->name, "ROOM");
  kv_strcpy(outer->layer, sizeof outer->layer, "WALLS");
  outer->basepnt = {1, 2, 3};
  outer->entities = ll_create_list();
  // ROOM holds an insert of DOOR with an attribute, which gives a block within a block and an
  // attribute inside a block's contents.
  ll_add_list_item(outer->entities, LL_TAIL, insertOf("DOOR", true), ENTITY_INSERT);
  kv_update_block_list(db, UPDATE_ADD, outer);
  // Its entity list is never created, and the round trip test expects a null list, not an empty
  // one, after reading.
  block_ent* empty = kv_create_block_ent();
  kv_strcpy(empty->name, sizeof empty->name, "EMPTY");
  kv_update_block_list(db, UPDATE_ADD, empty);
  addEntity(db, insertOf("ROOM", false));
  addEntity(db, insertOf("DOOR", true));
}

inline void addTables(data_area* db) {
  layer_tbl* layer = kv_create_layer_tbl("WALLS");
  // The layer names its line type as text, so DASHED can be added after it.
  kv_set_layer_tbl("WALLS", 0, 5, "DASHED", layer);
  kv_update_layer_table(db, UPDATE_ADD, layer);
  kv_update_ltype_table(db, UPDATE_ADD, kv_create_ltype_tbl("DASHED"));
  kv_update_style_table(db, UPDATE_ADD, kv_create_style_tbl("TITLE"));
  kv_update_appid_table(db, UPDATE_ADD, kv_create_appid_tbl("VORN"));
  kv_update_dimstyle_table(db, UPDATE_ADD, kv_create_dimstyle_tbl("FEET"));
  kv_update_ucs_table(db, UPDATE_ADD, kv_create_ucs_tbl("TILTED"));
  kv_update_view_table(db, UPDATE_ADD, kv_create_view_tbl("FRONT"));
  vport_tbl* vport = kv_create_vport_tbl("PLAN");
  vport->frozen_layers = ll_create_list();
  ll_add_list_item(vport->frozen_layers, LL_TAIL, stringOf("WALLS"), 106);
  kv_update_vport_table(db, UPDATE_ADD, vport);
  material_tbl* material = kv_create_material_tbl();
  kv_strcpy(material->name, sizeof material->name, "BRICK");
  // Fills the whole field and leaves no terminator, so the description must be read by its length
  // and not as a C string.
  std::memset(material->description, 'x', sizeof material->description);
  // 0.75 has an exact binary form, so the round trip test can compare it with plain equality.
  material->red = 0.75f;
  kv_update_material_table(db, UPDATE_ADD, material);
  // ROOM is not defined until addBlocks runs; the insert holds just its name.
  ll_add_list_item(db->ucsicon_list, LL_TAIL, insertOf("ROOM", false), ENTITY_INSERT);
}

inline void fillSlots(scrn_glb* context, data_area* db) {
  context->drawing = db;
  // Layer "0" is not added by addTables; the lookup relies on the new database having one already.
  context->layer_slot[0] = kv::findByName<layer_tbl>(db->layer_list, "0");
  context->layer_slot[1] = kv::findByName<layer_tbl>(db->layer_list, "WALLS");
  context->layer_count = 2;
  context->line_style_slot[3] = kv::findByName<ltype_tbl>(db->ltype_list, "DASHED");
  // The one slot in use is 3, and the count of 4 reaches just past it, with slots 0 to 2 left
  // unset here.
  context->line_style_count = 4;
  context->material_slot[0] = kv::findByName<material_tbl>(db->material_list, "BRICK");
  context->material_count = 1;
  context->vport_slot[0] = kv::findByName<vport_tbl>(db->vport_list, "0");
  context->vport_slot[7] = kv::findByName<vport_tbl>(db->vport_list, "PLAN");
  // Slots 0 and 7 are set but the count is 2, so here it is the number of slots in use, not the
  // highest index plus one.
  context->viewport_count = 2;
  context->current_layer_slot = 1;
  kv_strcpy(context->ucsicon_block, sizeof context->ucsicon_block, "ROOM");
}

// The drawing and its context, freed together.
struct SampleDrawing {
  // Both members have their initial values before this body runs, so the helpers can use them at
  // once.
  SampleDrawing() {
    addTables(db);
    addSimpleEntities(db);
    addTextEntities(db);
    addPolylines(db);
    addBlocks(db);
    fillSlots(context, db);
  }
  // The context goes first, as its slots point to records that the database frees.
  ~SampleDrawing() {
    kv_purge_scrn_glb(context);
    kv_purge_data_area(db);
  }
  data_area* db = kv_create_data_area();
  scrn_glb* context = kv_create_scrn_glb();
};
