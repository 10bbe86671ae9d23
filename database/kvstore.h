#ifndef DATABASE_KVSTORE_H
#define DATABASE_KVSTORE_H
/* kvbase: the native drawing file. A file is an identification record, then
   tagged sections: header, tables, block definitions, entities and the screen
   section of the window that showed the drawing. Writers return their count
   or 1 on success and 0 when a write failed, unless noted; the stream is one
   of the standard library's. */

#include "database/kvdata.h"
#include "database/kvscreen.h"

#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Section and record codes. */
enum {
  KVSTORE_ENTITIES = 9000,
  KVSTORE_SCREEN = 9001,
  KVSTORE_HEADER = 9002,
  KVSTORE_TABLES = 9003,
  KVSTORE_BLOCKS = 9005,
  KVSTORE_END = 9006,
  KVSTORE_VPORT_SLOTS = 9008,
  KVSTORE_LAYER_SLOTS = 9009,
  KVSTORE_LINE_STYLE_SLOTS = 9010,
  KVSTORE_MATERIAL_SLOTS = 9011,
  KVSTORE_ENTITY = 100,
  KVSTORE_ENTITIES_WRITTEN = 15,
  KVSTORE_POINT_ARRAY = 42
};

/* Results of kv_read_kvstore. */
enum { KVSTORE_READ = 0, KVSTORE_NOT_READ = 1, KVSTORE_BROKEN = 2 };

/* A write mode ("wb") opens a temporary file beside the target; closing
   renames it over the target when every write succeeded and removes it
   otherwise. Null for a null name or mode or when the file cannot be opened. */
FILE* kv_open_kvstore(const char* name, const char* mode);
/* 0 when the stream was closed (and a saved file put in place), else EOF. */
int32_t kv_close_kvstore(FILE* stream);
int32_t kv_dxf_close(FILE* stream);

/* Whole files: kv_write_kvstore gives 1 when every section was written;
   kv_read_kvstore gives KVSTORE_READ, KVSTORE_NOT_READ or KVSTORE_BROKEN. */
int32_t kv_write_kvstore(const char* name, scrn_glb* context);
int32_t kv_read_kvstore(const char* name, data_area* database, scrn_glb* context);

/* Identification record: the stored version, 0 for a foreign file. */
int32_t kv_write_version_control(FILE* stream);
int32_t kv_read_version_control(FILE* stream);

/* Header and tables. kv_write_tables and kv_read_tables give 0 on success. */
int32_t kv_write_header_tbl(FILE* stream, const header* record);
int32_t kv_read_header_tbl(FILE* stream, header* record);
int32_t kv_write_tables(FILE* stream, data_area* database);
int32_t kv_read_tables(FILE* stream, data_area* database);

int32_t kv_write_appid_tbl(FILE* stream, const appid_tbl* record);
int32_t kv_write_dimstyle_tbl(FILE* stream, const dimstyle_tbl* record);
int32_t kv_write_style_tbl(FILE* stream, const style_tbl* record);
int32_t kv_write_material_tbl(FILE* stream, const material_tbl* record);
int32_t kv_write_view_tbl(FILE* stream, const view_tbl* record);
int32_t kv_write_vport_tbl(FILE* stream, const vport_tbl* record);
int32_t kv_write_ucs_tbl(FILE* stream, const ucs_tbl* record);
int32_t kv_write_ltype_tbl(FILE* stream, const ltype_tbl* record);
int32_t kv_write_layer_tbl(FILE* stream, const layer_tbl* record);
/* A new record from the stored bytes, or null. */
appid_tbl* kv_read_appid_tbl(FILE* stream);
dimstyle_tbl* kv_read_dimstyle_tbl(FILE* stream);
style_tbl* kv_read_style_tbl(FILE* stream);
material_tbl* kv_read_material_tbl(FILE* stream);
view_tbl* kv_read_view_tbl(FILE* stream);
vport_tbl* kv_read_vport_tbl(FILE* stream);
ucs_tbl* kv_read_ucs_tbl(FILE* stream);
ltype_tbl* kv_read_ltype_tbl(FILE* stream);
layer_tbl* kv_read_layer_tbl(FILE* stream);

/* Entities, extended data and blocks. kv_read_entities and kv_read_blocks
   give 0 on success, 1 on an error. */
int32_t kv_write_entity(FILE* stream, const entity* record);
entity* kv_read_entity(FILE* stream);
int32_t kv_write_extdata(FILE* stream, const list_hdr* list);
list_hdr* kv_read_extdata(FILE* stream, int32_t count);
int32_t kv_write_entities(FILE* stream, data_area* database);
int32_t kv_read_entities(FILE* stream, data_area* database);
int32_t kv_write_blocks(FILE* stream, data_area* database);
int32_t kv_read_blocks(FILE* stream, int32_t count, data_area* database);
int32_t kv_write_block_entity(FILE* stream, const block_ent* record);
block_ent* kv_read_block_entity(FILE* stream);

/* Type records. LINE and ARC share one writer. */
int32_t kv_write_pnt_entity(FILE* stream, const pnt_ent* record);
int32_t kv_write_line_entity(FILE* stream, const line_ent* record);
int32_t kv_write_arc_entity(FILE* stream, const arc_ent* record);
int32_t kv_write_circle_entity(FILE* stream, const circle_ent* record);
int32_t kv_write_trace_entity(FILE* stream, const trace_ent* record);
int32_t kv_write_solid_entity(FILE* stream, const solid_ent* record);
int32_t kv_write_shape_entity(FILE* stream, const shape_ent* record);
int32_t kv_write_vertex_entity(FILE* stream, const vertex_ent* record);
int32_t kv_write_3dface_entity(FILE* stream, const face_3d_ent* record);
int32_t kv_write_text_entity(FILE* stream, const text_ent* record);
int32_t kv_write_attdef_entity(FILE* stream, const attdef_ent* record);
int32_t kv_write_attrib_entity(FILE* stream, const attrib_ent* record);
int32_t kv_write_polyline_entity(FILE* stream, const polyline_ent* record);
int32_t kv_write_dim_entity(FILE* stream, const dim_ent* record);
int32_t kv_write_insert_entity(FILE* stream, const insert_ent* record);
pnt_ent* kv_read_pnt_entity(FILE* stream);
line_ent* kv_read_line_entity(FILE* stream);
arc_ent* kv_read_arc_entity(FILE* stream);
circle_ent* kv_read_circle_entity(FILE* stream);
trace_ent* kv_read_trace_entity(FILE* stream);
solid_ent* kv_read_solid_entity(FILE* stream);
shape_ent* kv_read_shape_entity(FILE* stream);
vertex_ent* kv_read_vertex_entity(FILE* stream);
face_3d_ent* kv_read_3dface_entity(FILE* stream);
text_ent* kv_read_text_entity(FILE* stream);
attdef_ent* kv_read_attdef_entity(FILE* stream);
attrib_ent* kv_read_attrib_entity(FILE* stream);
polyline_ent* kv_read_polyline_entity(FILE* stream);
dim_ent* kv_read_dim_entity(FILE* stream);
insert_ent* kv_read_insert_entity(FILE* stream);

/* The screen section: kv_read_kvsg gives 1 when the screen record was read. */
int32_t kv_write_kvsg(FILE* stream, const scrn_glb* context);
int32_t kv_read_kvsg(FILE* stream, scrn_glb* context, data_area* database);

#ifdef __cplusplus
}
#endif

#endif
