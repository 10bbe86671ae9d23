#ifndef DATABASE_KVDATA_H
#define DATABASE_KVDATA_H
/* kvbase: the drawing database, its header of system variables, handles and
   the handle index, generated names, undo and redo, and the table updates. */

#include "database/kventity.h"
#include "database/kventtypes.h"
#include "database/kvtable.h"
#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Table codes: the codes of kv_get_data_list and the datatypes of the list
   items. They overlap the entity type codes. */
enum {
  TABLE_VPORT = 3,
  TABLE_LTYPE = 4,
  TABLE_LAYER = 5,
  TABLE_STYLE = 6,
  TABLE_VIEW = 7,
  TABLE_UCS = 8,
  /* The datatype of block definitions, in the lists and in the handle index. */
  TABLE_BLOCK = 9,
  TABLE_BLOCKS = 10,
  TABLE_APPID = 11,
  TABLE_DIMSTYLE = 12,
  TABLE_MLSTYLE = 13,
  TABLE_MATERIAL = 14,
  TABLE_BLOCK_RECORD = 15,
  TABLE_ENTITIES = 25,
  DATATYPE_MATERIAL = 28,
  TABLE_UNDO = 48,
  TABLE_REDO = 49,
  TABLE_UCSICON = 50
};

/* Kinds of undo and redo records. */
enum {
  UNDO_ADDED = 0,
  UNDO_REMOVED = 2,
  UNDO_GROUP_REMOVAL_FIRST = 1024,
  UNDO_GROUP_ADDITION_FIRST = 2048
};

/* The system variables of a drawing. The native drawing file stores them in
   a 2248-byte form of their own; the reserved fields are carried unchanged
   and named after their offset in that form. */
typedef struct header {
  char acadver[32];
  double angbase;
  int32_t angdir;
  int32_t attdia;
  int32_t attmode;
  int32_t attreq;
  int32_t aunits;
  int32_t auprec;
  int32_t axismode;
  pnt_2d axisunits;
  int32_t blipmode;
  int32_t color;
  char ltype[32];
  /* The line-type scale new entities take. */
  double ltscale;
  double chamfera;
  double chamferb;
  double chamferc;
  double chamferd;
  int32_t reserved_164;
  char layer[32];
  int32_t cmljust;
  double cmlscale;
  char cmlstyle[32];
  int32_t coords;
  int32_t delobj;
  int32_t dimaso;
  int32_t dimsho;
  int32_t dispsilh;
  int32_t dragmode;
  char dwgcodepage[32];
  double elevation;
  pnt_3d extmax;
  pnt_3d extmin;
  int32_t fastzoom;
  double filletrad;
  int32_t fillmode;
  int32_t gridmode;
  pnt_2d gridunit;
  int32_t handling;
  /* The next handle to give out. */
  uint32_t handseed;
  pnt_3d insbase;
  int32_t limcheck;
  pnt_2d limmax;
  pnt_2d limmin;
  /* The drawing's global line-type scale. */
  double dxf_ltscale;
  int32_t lunits;
  int32_t luprec;
  int32_t maxactvp;
  char menu[128];
  int32_t mirrtext;
  int32_t orthomode;
  int32_t osmode;
  int32_t pdmode;
  double pdsize;
  double pelevation;
  pnt_3d pextmax;
  pnt_3d pextmin;
  int32_t pickstyle;
  int32_t reserved_692;
  pnt_3d pinsbase;
  int32_t plimcheck;
  pnt_2d plimmax;
  pnt_2d plimmin;
  int32_t plinegen;
  double plinewid;
  int32_t reserved_768;
  int32_t psltscale;
  char pucsname[32];
  pnt_3d pucsorg;
  pnt_3d pucsxdir;
  pnt_3d pucsydir;
  int32_t qtextmode;
  int32_t regenmode;
  int32_t shadedge;
  int32_t shadedif;
  double sketchinc;
  int32_t skpoly;
  double snapang;
  pnt_2d snapbase;
  int32_t snapisopair;
  int32_t snapmode;
  int32_t snapstyle;
  pnt_2d snapunit;
  int32_t splframe;
  int32_t splinesegs;
  int32_t splinetype;
  int32_t surftab1;
  int32_t surftab2;
  int32_t surftype;
  int32_t surfu;
  int32_t surfv;
  double tdcreate;
  double tdindwg;
  double tdupdate;
  double tdusrtimer;
  double txtsize;
  char textstyle[32];
  double thickness;
  int32_t tilemode;
  double tracewid;
  int32_t reserved_1084;
  char ucsname[32];
  pnt_3d ucsorg;
  pnt_3d ucsxdir;
  pnt_3d ucsydir;
  int32_t unitmode;
  int32_t useri1;
  int32_t useri2;
  int32_t useri3;
  int32_t useri4;
  int32_t useri5;
  double userr1;
  double userr2;
  double userr3;
  double userr4;
  double userr5;
  int32_t usrtimer;
  pnt_2d viewctr;
  pnt_3d viewdir;
  double viewsize;
  int32_t visretain;
  int32_t worldview;
  double spare_box[6];
  int32_t spare_word;
  /* The numbers the next generated names of each kind receive. */
  int32_t appid_seq;
  int32_t dimstyle_seq;
  int32_t layer_seq;
  int32_t ltype_seq;
  int32_t material_seq;
  int32_t mlstyle_seq;
  int32_t style_seq;
  int32_t ucs_seq;
  int32_t view_seq;
  int32_t vport_seq;
  int32_t fill_seq;
  uint8_t reserved_1412[20];
  /* The current dimension style, a whole record. */
  dimstyle_tbl dimstyle;
  char dimtxsty[32];
  double actangle;
  double actradius;
  double actlength;
  double acttol;
  uint8_t reserved_1984[8];
  int32_t draw_last_entity;
  int32_t undosize;
  int32_t undoflag;
  int32_t undo_group_flag;
  uint8_t reserved_2008[12];
  double reserved_2020;
  double reserved_2028;
  uint8_t reserved_2036[16];
  double reserved_2052;
  uint8_t reserved_2060[8];
  double panpercent;
  int32_t penshape;
  int32_t joinstyle;
  int32_t pencap;
  int32_t linecap;
  double miterlimit;
  int32_t miterlimitflag;
  int32_t subdiv;
  int32_t penwidth;
  char block_file_dir[128];
  double degree_inc;
} header;

/* The size of the header's file form, not of the record in memory. */
#define KV_HEADER_FORM_SIZE 2248

/* One page of the handle index: the records of 4000 consecutive handles
   starting at a multiple of 4000, with the type code given with each. */
#define KV_HANDLE_PAGE_SIZE 4000

/* The slots grow with the highest handle entered: a drawing uses a few
   hundred handles of its first page, and every page of a sketch is a drawing.
   A slot past entry_count is empty. Slot i of both arrays belongs to the
   handle first_handle + i. */
typedef struct handle_page {
  uint32_t first_handle;
  uint32_t last_handle;
  int32_t spare;
  int32_t entry_count;
  void** records;
  int16_t* types;
} handle_page;

/* Handle index operations. */
enum { HANDLE_ENTER = 0, HANDLE_REMOVE = 2, HANDLE_LOOK_UP = 4 };

/* List update operations. */
enum { UPDATE_ADD = 0, UPDATE_REPLACE = 1, UPDATE_REMOVE = 2 };

struct data_area {
  /* A word for callers; nothing here reads it. */
  int32_t action_flags;
  list_hdr* block_list;
  /* The handle index: handle_page items. */
  list_hdr* object_list;
  struct header* header;
  list_hdr* appid_list;
  list_hdr* dimstyle_list;
  list_hdr* style_list;
  list_hdr* ltype_list;
  list_hdr* layer_list;
  list_hdr* view_list;
  list_hdr* ucs_list;
  list_hdr* vport_list;
  list_hdr* block_record_list;
  list_hdr* blocks;
  list_hdr* material_list;
  list_hdr* mlstyle_list;
  list_hdr* entities;
  list_hdr* undo_list;
  list_hdr* redo_list;
  /* INSERT entities that draw the UCS icon, apart from the entities. */
  list_hdr* ucsicon_list;
  /* Scratch records for callers, owned by the database. */
  appid_tbl* spare_appid;
  block_tbl* spare_block_record;
  dimstyle_tbl* spare_dimstyle;
  layer_tbl* spare_layer;
  ltype_tbl* spare_ltype;
  material_tbl* spare_material;
  mlstyle_tbl* spare_mlstyle;
  style_tbl* spare_style;
  ucs_tbl* spare_ucs;
  view_tbl* spare_view;
  vport_tbl* spare_vport;
  entity* spare_entity;
  face_3d_ent* spare_3dface;
  arc_ent* spare_arc;
  attdef_ent* spare_attdef;
  attrib_ent* spare_attrib;
  block_ent* spare_block;
  circle_ent* spare_circle;
  dim_ent* spare_dim;
  ellipse_ent* spare_ellipse;
  insert_ent* spare_insert;
  leader_ent* spare_leader;
  line_ent* spare_line;
  mline_ent* spare_mline;
  mtext_ent* spare_mtext;
  pnt_ent* spare_point;
  polyline_ent* spare_polyline;
  ray_ent* spare_ray;
  shape_ent* spare_shape;
  solid_ent* spare_solid;
  text_ent* spare_text;
  trace_ent* spare_trace;
  tolerance_ent* spare_tolerance;
  vertex_ent* spare_vertex;
  ray_ent* spare_xline;
  /* The library's indexes of the tables by name; made on first use. */
  struct kv_name_indexes* name_indexes;
};

/* The database. */
data_area* kv_create_data_area(void);
int32_t kv_purge_data_area(data_area* database);
list_hdr* kv_get_data_list(const data_area* database, int32_t code);
/* Copies the whole header record as it lies in memory, sizeof(header) bytes,
   into the caller's record; 1, or 0 for a null argument. The record in memory
   is larger than its 2248-byte file form on 64 bits, so a caller sizes the
   buffer from the header type, never from KV_HEADER_FORM_SIZE. */
int32_t kv_get_header_tbl(const data_area* database, header* buffer);
int32_t kv_purge_tables(list_hdr* list);
int32_t kv_set_action_flags(data_area* database, int32_t value);
int32_t kv_get_action_flags(const data_area* database);

/* The header. */
header* kv_create_header(void);
int32_t kv_purge_header(header* record);
int32_t kv_set_draw_last_entity(data_area* database, int32_t flag);
int32_t kv_draw_last_entity_status(const data_area* database);
int32_t kv_set_sys_dimstyle(data_area* database, const char* name);

/* System variables. Setters return the previous value; a null database or one
   without header gives -1 (colour and the other integers of the first group),
   -1.0 (the first group of doubles), 0.0 or 0. */
#define KV_SYS_VARIABLE(type, field)                  \
  type kv_get_sys_##field(const data_area* database); \
  type kv_set_sys_##field(data_area* database, type value);
KV_SYS_VARIABLE(int32_t, color)
KV_SYS_VARIABLE(int32_t, coords)
KV_SYS_VARIABLE(int32_t, lunits)
KV_SYS_VARIABLE(int32_t, luprec)
KV_SYS_VARIABLE(int32_t, orthomode)
KV_SYS_VARIABLE(int32_t, fillmode)
KV_SYS_VARIABLE(int32_t, tilemode)
KV_SYS_VARIABLE(int32_t, splframe)
KV_SYS_VARIABLE(int32_t, splinesegs)
KV_SYS_VARIABLE(int32_t, splinetype)
KV_SYS_VARIABLE(int32_t, surftab1)
KV_SYS_VARIABLE(int32_t, surftab2)
KV_SYS_VARIABLE(int32_t, surfu)
KV_SYS_VARIABLE(int32_t, surfv)
KV_SYS_VARIABLE(double, ltscale)
KV_SYS_VARIABLE(double, elevation)
KV_SYS_VARIABLE(double, filletrad)
KV_SYS_VARIABLE(double, thickness)
KV_SYS_VARIABLE(double, txtsize)
KV_SYS_VARIABLE(double, tracewid)
KV_SYS_VARIABLE(double, actradius)
KV_SYS_VARIABLE(double, acttol)
KV_SYS_VARIABLE(double, actangle)
KV_SYS_VARIABLE(double, actlength)
KV_SYS_VARIABLE(double, chamfera)
KV_SYS_VARIABLE(double, chamferb)
KV_SYS_VARIABLE(double, pdsize)
KV_SYS_VARIABLE(double, angbase)
KV_SYS_VARIABLE(double, miterlimit)
KV_SYS_VARIABLE(double, degree_inc)
KV_SYS_VARIABLE(double, panpercent)
KV_SYS_VARIABLE(int32_t, pdmode)
KV_SYS_VARIABLE(int32_t, angdir)
KV_SYS_VARIABLE(int32_t, aunits)
KV_SYS_VARIABLE(int32_t, auprec)
KV_SYS_VARIABLE(int32_t, axismode)
KV_SYS_VARIABLE(int32_t, blipmode)
KV_SYS_VARIABLE(int32_t, joinstyle)
KV_SYS_VARIABLE(int32_t, penshape)
KV_SYS_VARIABLE(int32_t, penwidth)
KV_SYS_VARIABLE(int32_t, pencap)
KV_SYS_VARIABLE(int32_t, linecap)
KV_SYS_VARIABLE(int32_t, miterlimitflag)
KV_SYS_VARIABLE(int32_t, subdiv)
KV_SYS_VARIABLE(int32_t, undosize)
KV_SYS_VARIABLE(int32_t, undoflag)
KV_SYS_VARIABLE(int32_t, undo_group_flag)
KV_SYS_VARIABLE(int32_t, qtextmode)
KV_SYS_VARIABLE(int32_t, limcheck)
#undef KV_SYS_VARIABLE

/* Names: copied with the kernel's bounded copy; the getters copy 32 bytes
   into the buffer and return the name's length. */
void kv_set_sys_layer(data_area* database, const char* name);
void kv_set_sys_ltype(data_area* database, const char* name);
void kv_set_sys_textstyle(data_area* database, const char* name);
int32_t kv_get_sys_layer(const data_area* database, char* buffer);
int32_t kv_get_sys_ltype(const data_area* database, char* buffer);
int32_t kv_get_sys_textstyle(const data_area* database, char* buffer);
int32_t kv_get_sys_dimstyle(const data_area* database, char* buffer);

/* Points by value; zeros for a null database. */
pnt_3d kv_get_sys_ucsorg(const data_area* database);
pnt_3d kv_get_sys_ucsxdir(const data_area* database);
pnt_3d kv_get_sys_ucsydir(const data_area* database);
pnt_3d kv_set_sys_ucsorg(data_area* database, const pnt_3d* point);
pnt_3d kv_set_sys_ucsxdir(data_area* database, const pnt_3d* point);
pnt_3d kv_set_sys_ucsydir(data_area* database, const pnt_3d* point);
pnt_2d kv_get_sys_axisunits(const data_area* database);
pnt_2d kv_set_sys_axisunits(data_area* database, const pnt_2d* point);

/* Limits and extents as minimum-maximum pairs. */
typedef struct pnt_2d_pair {
  pnt_2d min;
  pnt_2d max;
} pnt_2d_pair;

typedef struct pnt_3d_pair {
  pnt_3d min;
  pnt_3d max;
} pnt_3d_pair;

pnt_2d_pair kv_get_sys_drawing_limits(const data_area* database, pnt_2d* min, pnt_2d* max);
pnt_2d_pair kv_set_sys_drawing_limits(data_area* database, const pnt_2d* min, const pnt_2d* max);
pnt_3d_pair kv_get_sys_drawing_extents(const data_area* database, pnt_3d* min, pnt_3d* max);
pnt_3d_pair kv_set_sys_drawing_extents(data_area* database, const pnt_3d* min, const pnt_3d* max);

/* Handles, the handle index and generated names. */
uint32_t kv_get_next_handle(data_area* database);
void* kv_update_object_list(data_area* database, int32_t operation, uint32_t handle, void* record,
                            int32_t* type);
void kv_purge_object_list(data_area* database);
uint32_t kv_hex2uint(const char* text);
int32_t kv_hexnum(int32_t character);
int32_t kv_numhex(uint32_t number, char* buffer);
int32_t kv_get_hex_handle(uint32_t handle, char* buffer);
int32_t kv_get_next_name(data_area* database, int32_t kind, char* buffer);

/* The block definitions: each added one also gets a BLOCK_RECORD record. */
int32_t kv_update_block_list(data_area* database, int32_t operation, block_ent* record);

/* Undo and redo. */
int32_t kv_undo_last_action(data_area* database);
int32_t kv_redo_last_action(data_area* database);
int32_t kv_clear_undo_list(data_area* database);

/* Table updates: the list's new count, or 0 when refused. */
int32_t kv_update_appid_table(data_area* database, int32_t operation, appid_tbl* record);
int32_t kv_update_dimstyle_table(data_area* database, int32_t operation, dimstyle_tbl* record);
int32_t kv_update_ltype_table(data_area* database, int32_t operation, ltype_tbl* record);
int32_t kv_update_layer_table(data_area* database, int32_t operation, layer_tbl* record);
int32_t kv_update_mlstyle_table(data_area* database, int32_t operation, mlstyle_tbl* record);
int32_t kv_update_style_table(data_area* database, int32_t operation, style_tbl* record);
int32_t kv_update_ucs_table(data_area* database, int32_t operation, ucs_tbl* record);
int32_t kv_update_view_table(data_area* database, int32_t operation, view_tbl* record);
int32_t kv_update_vport_table(data_area* database, int32_t operation, vport_tbl* record);
int32_t kv_update_material_table(data_area* database, int32_t operation, material_tbl* record);

/* Adds the standard dash patterns a drawing lacks; 24, or 0 for a null
   database or when memory runs out at once. */
int32_t kv_create_default_line_types(data_area* database);

/* The setters through which a layer or viewport is replaced in place. An
   empty layer name becomes "0" and an empty line type "CONTINUOUS". The
   viewport's view is placed with its lower-left corner at the world origin. */
void kv_set_layer_tbl(const char* name, int32_t flags, int32_t color, const char* linetype,
                      layer_tbl* record);
void kv_set_vport_tbl(const char* name, double lower_left_x, double lower_left_y,
                      double upper_right_x, double upper_right_y, const pnt_2d* snap_base,
                      const pnt_2d* snap_spacing, const pnt_2d* grid_spacing,
                      const pnt_3d* view_direction, const pnt_3d* target, double view_height,
                      double aspect_ratio, double view_distance, double front_clip,
                      double back_clip, double snap_angle, double twist_angle, int32_t status,
                      int32_t id, int32_t view_mode, int32_t circle_zoom, int32_t fast_zoom,
                      int32_t ucsicon, int32_t snap_on, int32_t grid_on, int32_t snap_style,
                      int32_t snap_isopair, vport_tbl* record);

#ifdef __cplusplus
}
#endif

#endif
