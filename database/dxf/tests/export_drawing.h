/*
 * Builds one drawing in memory and turns it into DXF text that a test can inspect. Small helpers
 * wrap owned texts, geometry structs and lists into entities and blocks, and the add functions
 * fill the data area with them. References between the parts go by name, such as the dimension's
 * "*D1" and the insert's "ROOMTAG", so a block and its users have to be renamed together.
 * ExportDrawing runs the add functions in its constructor, ties the data area to a screen context
 * and passes that context to writtenFile for the version word asked for.
 */
#pragma once
// A small drawing built by the engine for the DXF writers: named and unnamed
// table records, a dashed line type, a dimension style, blocks (one of the
// UCS icon's layer, one with an attribute definition, one in paper space),
// and an entity of every type the writers know, with colours that the
// exchange trades. Also what the writers made of it.

#include "database/dxf/tests/dxf_fixture.h"
#include "database/kvblock.h"
#include "database/kvdata.h"
#include "database/kvscreen.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

namespace dxftest {

// The bytes kv_output_dxf_file writes for the version word, or "" when it fails.
inline std::string writtenFile(scrn_glb* context, int32_t dxf_version, const Folder& folder) {
  // The version word stays in the context after the call, and a second call overwrites
  // drawing.dxf, so results are compared through the returned strings.
  context->dxf_version = dxf_version;
  const std::string path = folder.path() + "/drawing.dxf";
  if (kv_output_dxf_file(context, path.c_str()) != 0) return "";
  // Binary mode keeps the line ends exactly as written.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Serves the text fields that are pointers; fixed-size ones such as style take kv_strcpy instead.
// n leaves out the terminator but n + 1 bytes are copied: for "ROOM" n is 4 and five bytes move,
// so the array needs room for one more than the count passed.
inline char* ownedText(const char* text) {
  const auto n = static_cast<int32_t>(std::strlen(text));
  char* copy = kv_create_char_array(n);
  std::memcpy(copy, text, n + 1);
  return copy;
}

// The compiler cannot check fields against type, so the caller must pair them: ENTITY_RAY and
// ENTITY_XLINE, for example, both take a ray_ent. The entity is in no list until the caller adds
// it.
inline entity* entityOf(const data_area* db, int32_t type, void* fields, int32_t color = 256) {
  entity* e = kv_create_default_entity(db);
  kv_set_entity_geometry(e, type, fields);
  e->color = color;
  return e;
}

inline entity* attributeOf(const data_area* db, const char* tag, const char* value, double y) {
  attrib_ent* a = kv_create_attrib_ent();
  a->insertpnt = {10, y, 0};
  a->height = 1;
  a->tag = ownedText(tag);
  a->value = ownedText(value);
  kv_strcpy(a->style, sizeof a->style, "STANDARD");
  return entityOf(db, ENTITY_ATTRIB, a, 3);
}

// Adding at the tail keeps the order of the braces, so ROOM comes before AREA in the insert's
// attributes.
inline list_hdr* entityList(std::initializer_list<entity*> entities) {
  list_hdr* list = ll_create_list();
  for (entity* e : entities) ll_add_list_item(list, LL_TAIL, e, e->entity_type);
  return list;
}

// The block takes the list itself, so callers build a fresh one per block. Space is 1 for the
// paper space block and 0 for the others.
inline void addBlock(data_area* db, const char* name, const char* layer, int32_t space,
                     list_hdr* entities) {
  block_ent* block = kv_create_block_ent();
  const pnt_3d base{0, 0, 0};
  kv_set_block_ent("", name, "", layer, 0, &base, space, nullptr, block);
  block->entities = entities;
  kv_update_block_list(db, UPDATE_ADD, block);
}

inline void addExportTables(data_area* db) {
  // WALLS names its line type as a string, before DASHED is added further down.
  layer_tbl* walls = kv_create_layer_tbl("WALLS");
  kv_set_layer_tbl("WALLS", 0, 9001, "DASHED", walls);
  kv_update_layer_table(db, UPDATE_ADD, walls);
  layer_tbl* black = kv_create_layer_tbl("BLACK");
  kv_set_layer_tbl("BLACK", 0, 0, "CONTINUOUS", black);
  kv_update_layer_table(db, UPDATE_ADD, black);
  // A record never named is counted and, in R13 and R14, left out.
  ll_add_list_item(db->layer_list, LL_TAIL, kv_create_layer_tbl("NONAME"), TABLE_LAYER);
  ltype_tbl* dashed = kv_create_ltype_tbl("DASHED");
  // A positive dash and a negative gap; the pattern length passed below is the sum of their sizes,
  // 0.5 + 0.25 = 0.75, and 2 is their count.
  const double dashes[] = {0.5, -0.25};
  kv_set_ltype_tbl("DASHED", 0, "Dashed __ __", 65, 2, 0.75, dashes, dashed);
  kv_update_ltype_table(db, UPDATE_ADD, dashed);
  dimstyle_tbl* feet = kv_create_dimstyle_tbl("FEET");
  feet->dimclrd = 0;
  feet->dimclre = 7;
  feet->dimclrt = 9002;
  kv_update_dimstyle_table(db, UPDATE_ADD, feet);
  kv_update_appid_table(db, UPDATE_ADD, kv_create_appid_tbl("VORN"));
}

inline void addExportBlocks(data_area* db) {
  circle_ent* ring = kv_create_circle_ent();
  ring->radius = 1;
  attdef_ent* definition = kv_create_attdef_ent();
  definition->height = 1;
  definition->value = ownedText("Kitchen");
  definition->prompt = ownedText("Room name?");
  definition->tag = ownedText("ROOM");
  kv_strcpy(definition->style, sizeof definition->style, "STANDARD");
  addBlock(db, "ROOMTAG", "0", 0,
           entityList({entityOf(db, ENTITY_CIRCLE, ring, 0),
                       entityOf(db, ENTITY_ATTDEF, definition, 256)}));
  line_ent* border = kv_create_line_ent();
  border->end = {10, 0, 0};
  // Paper space: written with its group 67, its colours traded as every block's.
  addBlock(db, "TITLE", "0", 1, entityList({entityOf(db, ENTITY_LINE, border, 0)}));
  line_ent* arrow = kv_create_line_ent();
  arrow->end = {1, 0, 0};
  addBlock(db, "ICON", "ZIZEVORUD", 0, entityList({entityOf(db, ENTITY_LINE, arrow, 1)}));
  // As long as the dimension that names this block: 4 units along x.
  line_ent* dimension_line = kv_create_line_ent();
  dimension_line->end = {4, 0, 0};
  addBlock(db, "*D1", "0", 0, entityList({entityOf(db, ENTITY_LINE, dimension_line, 256)}));
}

inline void addSimpleEntities(data_area* db) {
  pnt_ent* point = kv_create_pnt_ent();
  point->pnt = {1, 2, 0};
  kv_update_entity_list(db, UPDATE_ADD, entityOf(db, ENTITY_POINT, point, 1));
  line_ent* line = kv_create_line_ent();
  line->start = {0, 0, 0};
  line->end = {3, 4, 0};
  kv_update_entity_list(db, UPDATE_ADD, entityOf(db, ENTITY_LINE, line, 0));
  circle_ent* circle = kv_create_circle_ent();
  circle->centre = {5, 5, 0};
  circle->radius = 2;
  kv_update_entity_list(db, UPDATE_ADD, entityOf(db, ENTITY_CIRCLE, circle, 7));
  arc_ent* arc = kv_create_arc_ent();
  *arc = {{1, 1, 0}, 2, 10, 80};
  kv_update_entity_list(db, UPDATE_ADD, entityOf(db, ENTITY_ARC, arc, 9008));
  trace_ent* trace = kv_create_trace_ent();
  trace->corner2 = {2, 0, 0};
  trace->corner3 = {0, 1, 0};
  trace->corner4 = {2, 1, 0};
  kv_update_entity_list(db, UPDATE_ADD, entityOf(db, ENTITY_TRACE, trace, 2));
  // The corners run zigzag, with (0,1) before (1,1), while the 3DFACE below goes round its edge.
  solid_ent* solid = kv_create_solid_ent();
  solid->corner2 = {1, 0, 0};
  solid->corner3 = {0, 1, 0};
  solid->corner4 = {1, 1, 0};
  kv_update_entity_list(db, UPDATE_ADD, entityOf(db, ENTITY_SOLID, solid, 9001));
  face_3d_ent* face = kv_create_3dface_ent();
  face->corner2 = {1, 0, 0};
  face->corner3 = {1, 1, 1};
  face->corner4 = {0, 1, 1};
  // 5 is 1 + 4, two bits with a clear one between them.
  face->edge_flags = 5;
  kv_update_entity_list(db, UPDATE_ADD, entityOf(db, ENTITY_3DFACE, face, 4));
  shape_ent* shape = kv_create_shape_ent();
  shape->insertpnt = {2, 2, 0};
  shape->size = 1.5;
  kv_strcpy(shape->name, sizeof shape->name, "DOOR");
  kv_update_entity_list(db, UPDATE_ADD, entityOf(db, ENTITY_SHAPE, shape, 5));
}

inline void addAnnotations(data_area* db) {
  text_ent* text = kv_create_text_ent();
  text->insertpnt = {1, 2, 0};
  text->height = 0.5;
  text->text = ownedText("Living room");
  // With justification set, the text has two points that differ, x 1 and x 4, so a mix-up of them
  // shows in the output.
  text->hjust = 1;
  text->vjust = 2;
  text->alignpnt = {4, 2, 0};
  kv_update_entity_list(db, UPDATE_ADD, entityOf(db, ENTITY_TEXT, text, 6));
  dim_ent* dimension = kv_create_dim_ent();
  kv_strcpy(dimension->block, sizeof dimension->block, "*D1");
  // The points below measure 4, so this text can only come from the field, not from a measurement.
  dimension->text = ownedText("12'-6\"");
  dimension->dimtype = 33;
  dimension->defpnt = {0, 3, 0};
  dimension->textpnt = {2, 3, 0};
  dimension->defpnt2 = {0, 0, 0};
  dimension->defpnt3 = {4, 0, 0};
  kv_update_entity_list(db, UPDATE_ADD, entityOf(db, ENTITY_DIMENSION, dimension, 256));
  insert_ent* insert = kv_create_insert_ent();
  kv_strcpy(insert->name, sizeof insert->name, "ROOMTAG");
  insert->insertpnt = {10, 10, 0};
  insert->rotangle = 30;
  // Set together with the list below, which it announces.
  insert->attribs_follow = 1;
  insert->attribs =
      entityList({attributeOf(db, "ROOM", "Kitchen", 10), attributeOf(db, "AREA", "12.5", 9)});
  kv_update_entity_list(db, UPDATE_ADD, entityOf(db, ENTITY_INSERT, insert, 256));
  insert_ent* title = kv_create_insert_ent();
  kv_strcpy(title->name, sizeof title->name, "TITLE");
  kv_update_entity_list(db, UPDATE_ADD, entityOf(db, ENTITY_INSERT, title, 256));
}

inline void addPolylines(data_area* db) {
  const pnt_3d points[3] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  kv_update_entity_list(db, UPDATE_ADD, kv_construct_polyline(db, 1, points, 3));
  // Unlike the first polyline's points, these differ in z: 0, 3 and 1.
  const pnt_3d tilted[3] = {{0, 0, 0}, {1, 2, 3}, {2, 0, 1}};
  kv_update_entity_list(db, UPDATE_ADD, kv_construct_pvertex(db, 8, tilted, 3));
}

// Types only R13 and R14 files hold.
inline void addLaterEntities(data_area* db) {
  // A whole ellipse: the major axis is 3 long, the ratio 0.5 makes the minor one 1.5, and the
  // parameters run from 0 to a full turn.
  ellipse_ent* ellipse = kv_create_ellipse_ent();
  *ellipse = {{1, 2, 0}, {3, 0, 0}, 0.5, 0, 2 * std::numbers::pi};
  kv_update_entity_list(db, UPDATE_ADD, entityOf(db, ENTITY_ELLIPSE, ellipse, 256));
  ray_ent* ray = kv_create_ray_ent();
  *ray = {{1, 1, 0}, {1, 0, 0}};
  kv_update_entity_list(db, UPDATE_ADD, entityOf(db, ENTITY_RAY, ray, 256));
  ray_ent* xline = kv_create_ray_ent();
  *xline = {{2, 2, 0}, {0, 1, 0}};
  kv_update_entity_list(db, UPDATE_ADD, entityOf(db, ENTITY_XLINE, xline, 256));
  mtext_ent* mtext = kv_create_mtext_ent();
  mtext->insertpnt = {1, 5, 0};
  mtext->xdir = {1, 0, 0};
  mtext->height = 0.5;
  mtext->attach = 1;
  // The list header lies inside the mtext, so its address is passed and no list is created.
  ll_add_list_item(&mtext->pieces, LL_TAIL, ownedText("Two words"), 101);
  kv_update_entity_list(db, UPDATE_ADD, entityOf(db, ENTITY_MTEXT, mtext, 256));
}

// The drawing and a screen context that shows it, freed together.
struct ExportDrawing {
  // The member initializers have already made db and context when this body runs.
  ExportDrawing() {
    context->drawing = db;
    addExportTables(db);
    addExportBlocks(db);
    addSimpleEntities(db);
    addAnnotations(db);
    addPolylines(db);
    addLaterEntities(db);
  }
  ~ExportDrawing() {
    kv_purge_scrn_glb(context);
    kv_purge_data_area(db);
  }
  // A copy would hold the same two pointers and purge them a second time.
  ExportDrawing(const ExportDrawing&) = delete;
  ExportDrawing& operator=(const ExportDrawing&) = delete;

  // Const although it changes the context's version word, since only the pointer is a member.
  std::string written(int32_t dxf_version) const {
    return writtenFile(context, dxf_version, folder);
  }

  Folder folder;
  data_area* db = kv_create_data_area();
  scrn_glb* context = kv_create_scrn_glb();
};

}  // namespace dxftest
