#ifndef DATABASE_KVDXF_H
#define DATABASE_KVDXF_H
/* kvbase: reading DXF files into a drawing database and writing its records
   as DXF. A DXF handle is a stream of the C library; readers pass the current
   group code and a value buffer of at least 256 bytes from one to the next. */

#include "database/kvdata.h"

#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Results of kv_dxfi_load_dxf_file. */
enum {
  DXF_LOADED = 0,
  DXF_XREF_TABLES_MISSING = 1,
  DXF_XREF_ENTITIES_MISSING = 2,
  DXF_NOTHING_READ = 3,
  DXF_BINARY = 4,
  DXF_TRUNCATED = 5
};

/* File access and group pairs. Mode 0 reads, 1 writes, 2 appends, 3 to 5
   read and write; a file of AC1021 on is read with its UTF-8 texts turned
   into the engine's code page. */
FILE* kv_dxf_open(const char* name, int32_t mode);
int32_t kv_dxf_close(FILE* file);
int32_t kv_dxf_bof(FILE* file);
int32_t kv_dxf_eof(FILE* file);
int32_t kv_dxfi_read_grpval(FILE* file, int32_t* code, char* value);
int32_t kv_dxfo_put_grpval(FILE* file, int32_t code, const char* value);

/* The import. */
int32_t kv_dxfi_load_dxf_file(FILE* file, data_area* database);
data_area* kv_import_dxf_file(FILE* file);

/* HEADER section. A variable's reals go into an array of this many slots;
   its text into a buffer of 512 bytes. */
#define KV_DXF_HEADER_REALS 16
int32_t kv_dxfi_read_header_section(FILE* file, header* record);
int32_t kv_dxfi_get_header(FILE* file, header* record);
int32_t kv_dxfi_find_header_section(FILE* file, int32_t from_here);
int32_t kv_dxfi_getnxt_header_var(FILE* file, char* name, char* text, int32_t* integer,
                                  double* reals, int32_t* kind, int32_t* code);

/* ENTITIES section, entity dispatch and the groups every entity shares. */
int32_t kv_dxfi_read_entities_section(FILE* file, data_area* database);
int32_t kv_dxfi_find_entity_section(FILE* file, int32_t from_here);
int32_t kv_dxfi_getnxt_entity(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfi_read_entity(FILE* file, data_area* database, int32_t type);
void kv_dxfi_get_b_groups(entity* record, int32_t code, const char* value);
int32_t kv_dxfo_put_bentity(FILE* file, const entity* record);
int32_t kv_dxfo_put_entity(FILE* file, entity* record);

/* Lines, points, rays and construction lines. */
int32_t kv_dxfi_get_line(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfi_get_3dline(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfi_get_point(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfi_get_ray(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfi_get_xline(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfo_put_line_entity(FILE* file, const entity* record);
int32_t kv_dxfo_put_pnt_entity(FILE* file, const entity* record);
int32_t kv_dxfo_put_ray_entity(FILE* file, const entity* record);
int32_t kv_dxfo_put_xline_entity(FILE* file, const entity* record);
int32_t kv_dxfo_put_line_2d(FILE* file, const char* layer, double x1, double y1, double x2,
                            double y2);
int32_t kv_dxfo_put_line_3d(FILE* file, const char* layer, double x1, double y1, double z1,
                            double x2, double y2, double z2);
int32_t kv_dxfo_put_pnt_2d(FILE* file, const char* layer, double x, double y);
int32_t kv_dxfo_put_pnt_3d(FILE* file, const char* layer, double x, double y, double z);

/* Arcs, circles, ellipses and faces. */
int32_t kv_dxfi_get_arc(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfi_get_circle(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfi_get_ellipse(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfi_get_3dface(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfo_put_arc_entity(FILE* file, const entity* record);
int32_t kv_dxfo_put_circle_entity(FILE* file, const entity* record);
int32_t kv_dxfo_put_ellipse_entity(FILE* file, const entity* record);
int32_t kv_dxfo_put_3dface_entity(FILE* file, const entity* record);
int32_t kv_dxfo_put_arc_2d(FILE* file, const char* layer, double x, double y, double radius,
                           double start_angle, double end_angle);
int32_t kv_dxfo_put_arc_3d(FILE* file, const char* layer, double x, double y, double z,
                           double radius, double start_angle, double end_angle);
int32_t kv_dxfo_put_circle_2d(FILE* file, const char* layer, double x, double y, double radius);
int32_t kv_dxfo_put_circle_3d(FILE* file, const char* layer, double x, double y, double z,
                              double radius);

/* Inserts and attributes. */
int32_t kv_dxfi_get_insert(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfi_get_attdef(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfi_get_attrib(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfo_put_insert_entity(FILE* file, const entity* record);
int32_t kv_dxfo_put_attdef_entity(FILE* file, const entity* record);
int32_t kv_dxfo_put_attrib_entity(FILE* file, const entity* record);

/* Dimensions. */
int32_t kv_dxfi_get_dim(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfo_put_dim_entity(FILE* file, const entity* record);

/* Polylines and vertices; the plain writers take poly_2d or poly_3d lists. */
int32_t kv_dxfi_get_polyline(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfi_get_vertex(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfo_put_polyline_entity(FILE* file, const entity* record);
int32_t kv_dxfo_put_vertex_entity(FILE* file, const entity* record);
int32_t kv_dxfo_put_poly2d(FILE* file, const char* layer, const pnt_2d* points, int32_t n);
int32_t kv_dxfo_put_poly3d(FILE* file, const char* layer, const pnt_3d* points, int32_t n);
int32_t kv_dxfo_put_llpoly(FILE* file, const char* layer, list_hdr* list);

/* Solids, traces and shapes. */
int32_t kv_dxfi_get_solid(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfi_get_trace(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfi_get_shape(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfo_put_solid_entity(FILE* file, const entity* record);
int32_t kv_dxfo_put_trace_entity(FILE* file, const entity* record);
int32_t kv_dxfo_put_shape_entity(FILE* file, const entity* record);

/* Texts, multi-line texts and tolerances. */
int32_t kv_dxfi_get_text(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfi_get_mtext(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfi_get_tolerance(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfo_put_text_entity(FILE* file, const entity* record);
int32_t kv_dxfo_put_mtext_entity(FILE* file, const entity* record);
int32_t kv_dxfo_put_tolerance_entity(FILE* file, const entity* record);

/* Leaders, multi-lines and splines, read and written; paper-space viewports,
   read only. */
int32_t kv_dxfi_get_leader(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfi_get_mline(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfi_get_spline(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfi_get_viewport(FILE* file, entity* record, int32_t* code, char* value);
int32_t kv_dxfo_put_leader_entity(FILE* file, const entity* record);
int32_t kv_dxfo_put_mline_entity(FILE* file, const entity* record);
int32_t kv_dxfo_put_spline_entity(FILE* file, const entity* record);

/* OBJECTS section: the multi-line styles, which the import leaves alone. */
int32_t kv_dxfi_find_objects_section(FILE* file, int32_t from_here);
void kv_dxfi_read_objects_section(FILE* file, data_area* database);
int32_t kv_dxfi_get_mlstyle(FILE* file, mlstyle_tbl* record, int32_t* code, char* value);

/* TABLES section. */
int32_t kv_dxfi_find_table_section(FILE* file, int32_t from_current);
int32_t kv_dxfi_read_tables_section(FILE* file, data_area* database);
int32_t kv_dxfi_load_tables(FILE* file, list_hdr* list, int32_t kind);
void kv_dxfi_get_vport_tbl(FILE* file, list_hdr* list);
void kv_dxfi_get_ltype_tbl(FILE* file, list_hdr* list);
void kv_dxfi_get_layer_tbl(FILE* file, list_hdr* list);
void kv_dxfi_get_style_tbl(FILE* file, list_hdr* list);
void kv_dxfi_get_view_tbl(FILE* file, list_hdr* list);
void kv_dxfi_get_ucs_tbl(FILE* file, list_hdr* list);
void kv_dxfi_get_appid_tbl(FILE* file, list_hdr* list);
void kv_dxfi_get_block_tbl(FILE* file, list_hdr* list);
void kv_dxfi_get_dimstyle_tbl(FILE* file, list_hdr* list);
int32_t kv_dxfo_put_appid_tbl(FILE* file, const appid_tbl* record);
int32_t kv_dxfo_put_block_tbl(FILE* file, const block_tbl* record);
int32_t kv_dxfo_put_layer_tbl(FILE* file, const layer_tbl* record);
int32_t kv_dxfo_put_ltype_tbl(FILE* file, const ltype_tbl* record);
int32_t kv_dxfo_put_style_tbl(FILE* file, const style_tbl* record);
int32_t kv_dxfo_put_ucs_tbl(FILE* file, const ucs_tbl* record);
int32_t kv_dxfo_put_view_tbl(FILE* file, const view_tbl* record);
int32_t kv_dxfo_put_vport_tbl(FILE* file, const vport_tbl* record);
int32_t kv_dxfo_put_dimstyle_tbl(FILE* file, const dimstyle_tbl* record);

/* BLOCKS section. */
int32_t kv_dxfi_find_blocks_section(FILE* file, int32_t from_current);
int32_t kv_dxfi_read_blocks_section(FILE* file, data_area* database);
int32_t kv_dxfi_load_blocks(FILE* file, list_hdr* list, const char* name);
int32_t kv_dxfo_put_block(FILE* file, block_ent* block);
int32_t kv_dxfo_put_endblock(data_area* database, FILE* file, const block_ent* block);

/* Section, table and block markers: 1 for a null file, else 0. */
int32_t kv_dxfo_start_header_sec(FILE* file);
int32_t kv_dxfo_start_tables_sec(FILE* file);
int32_t kv_dxfo_start_blocks_sec(FILE* file);
int32_t kv_dxfo_start_entity_sec(FILE* file);
int32_t kv_dxfo_end_section(FILE* file);
int32_t kv_dxfo_end_table(FILE* file);
int32_t kv_dxfo_start_block(FILE* file);
int32_t kv_dxfo_end_block(FILE* file);
int32_t kv_dxfo_end_of_file(FILE* file);
int32_t kv_dxfo_start_table(data_area* database, FILE* file, int32_t code);

/* Whole files. The screen context's dxf_version chooses the version: 13 R13,
   14 R14, any other R12; zero or positive trades the colours 0 and 7. The
   file is written beside its target and put in place only when complete:
   0 written, 1 otherwise (a null argument, a failed open or write). */
struct scrn_glb;
int32_t kv_output_dxf_file(struct scrn_glb* context, const char* name);
int32_t kv_dxfout13(struct scrn_glb* context, const char* name);
int32_t kv_dxfout14(struct scrn_glb* context, const char* name);
/* The R13 sections, into a file opened with kv_dxf_open mode 1: 0 written,
   1 for a null file or a context without a drawing. */
int32_t kv_write_dxf_header_section(FILE* file, struct scrn_glb* context);
int32_t kv_write_dxf_tables_section(FILE* file, struct scrn_glb* context);
int32_t kv_write_dxf_blocks_section(FILE* file, struct scrn_glb* context);
int32_t kv_write_dxf_entities_section(FILE* file, struct scrn_glb* context);

#ifdef __cplusplus
}
#endif

#endif
