#ifndef DATABASE_KVENTTYPES_H
#define DATABASE_KVENTTYPES_H
/* kvbase: the type records that hang under an entity (its geometry), the
   block definition, and the small records the display library allocates here,
   with their create, init and purge functions. A create function gives a
   record with its defaults, or null after the kernel's memory-error box; an
   init function resets a record in place without freeing anything it held;
   a purge function frees the record and whatever it owns, and accepts null. */

#include "database/kventity.h"
#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Type codes of vertex entities in a polyline's vertex list besides VERTEX. */
enum { ENTITY_POLYARC = 44, ENTITY_WIDE_VERTEX = 46, ENTITY_PNT_VERTEX = 47, ENTITY_POLYFACE = 64 };

/* List datatypes of the records below that are not entities. */
enum {
  DATATYPE_PVERTEX = 42,
  DATATYPE_DWGLINE = 43,
  DATATYPE_LINE_EDGE = 52,
  DATATYPE_ARC_PATH = 53,
  DATATYPE_ELLIPSE_PATH = 54,
  DATATYPE_SPLINE_PATH = 55
};

/* ---- Polylines and vertices ---- */

typedef struct polyline_ent {
  int32_t vertices_follow;
  pnt_3d elevation;
  int32_t flags;
  double constant_width;
  double start_width;
  double end_width;
  int32_t m_count;
  int32_t n_count;
  int32_t m_density;
  int32_t n_density;
  int32_t surface_type;
  /* Vertex entities (datatype = their type) or one point-vertex array (42). */
  list_hdr* vertices;
  int32_t penshape;
  int32_t joinstyle;
  int32_t pencap;
  int32_t linecap;
  double miterlimit;
} polyline_ent;

typedef struct vertex_ent {
  pnt_3d pnt;
  double start_width;
  double end_width;
  double bulge;
  int32_t flags;
  double tangent;
  int32_t index1;
  int32_t index2;
  int32_t index3;
  int32_t index4;
} vertex_ent;

/* The compact vertex geometries; each starts with its flags word. */
typedef struct polyarc_geom {
  int32_t flags;
  pnt_3d pnt;
  double bulge;
  double tangent;
} polyarc_geom;

typedef struct wide_vertex_geom {
  int32_t flags;
  pnt_3d pnt;
  double start_width;
  double end_width;
  int32_t aux1;
  int32_t aux2;
  double aux3;
  double aux4;
  int32_t aux5;
  int32_t aux6;
  double bulge;
  double tangent;
} wide_vertex_geom;

typedef struct pnt_vertex_geom {
  int32_t flags;
  pnt_3d pnt;
} pnt_vertex_geom;

typedef struct polyface_geom {
  int32_t flags;
  int32_t index1;
  int32_t index2;
  int32_t index3;
  int32_t index4;
} polyface_geom;

/* The vertices of a point polyline: an owned array and the points in use. */
typedef struct pvertex_ent {
  pnt_3d* points;
  int32_t count;
  int32_t flags;
} pvertex_ent;

polyline_ent* kv_create_polyline_ent(void);
void kv_init_polyline_ent(polyline_ent* record);
void kv_purge_polyline_ent(polyline_ent* record);
vertex_ent* kv_create_vertex_ent(void);
void kv_init_vertex_ent(vertex_ent* record);
/* Kinds 14, 44, 46, 47 and 64; any other kind gives null, or is ignored. */
void* kv_create_vertex_geom(int32_t kind);
void kv_init_vertex_geom(void* record, int32_t kind);
void kv_purge_vertex_geom(void* record, int32_t kind);
/* An array with room for capacity points, none in use. */
pvertex_ent* kv_create_pvertex_ent(int32_t capacity);
void kv_purge_pvertex_ent(pvertex_ent* record);

/* ---- Simple geometric records ---- */

typedef struct pnt_ent {
  pnt_3d pnt;
  double angle;
  int32_t symbol;
} pnt_ent;

/* LINE and 3D LINE. */
typedef struct line_ent {
  pnt_3d start;
  pnt_3d end;
} line_ent;

/* A line of an exploded entity, kept by the display library. */
typedef struct dwgline_ent {
  pnt_3d start;
  pnt_3d end;
  int32_t value;
} dwgline_ent;

typedef struct arc_ent {
  pnt_3d centre;
  double radius;
  double start_angle;
  double end_angle;
} arc_ent;

typedef struct circle_ent {
  pnt_3d centre;
  double radius;
} circle_ent;

typedef struct ellipse_ent {
  pnt_3d centre;
  pnt_3d major_axis;
  double ratio;
  /* Radians; 0 to 2 pi is the whole ellipse. */
  double start_param;
  double end_param;
} ellipse_ent;

/* RAY and XLINE. */
typedef struct ray_ent {
  pnt_3d base;
  pnt_3d direction;
} ray_ent;

typedef struct face_3d_ent {
  pnt_3d corner1;
  pnt_3d corner2;
  pnt_3d corner3;
  pnt_3d corner4;
  int32_t edge_flags;
} face_3d_ent;

/* The outline runs corner1, corner2, corner4, corner3. */
typedef struct solid_ent {
  pnt_3d corner1;
  pnt_3d corner2;
  pnt_3d corner3;
  pnt_3d corner4;
} solid_ent;

typedef struct trace_ent {
  pnt_3d corner1;
  pnt_3d corner2;
  pnt_3d corner3;
  pnt_3d corner4;
  uint8_t reserved[52];
} trace_ent;

pnt_ent* kv_create_pnt_ent(void);
void kv_init_pnt_ent(pnt_ent* record);
line_ent* kv_create_line_ent(void);
line_ent* kv_create_3dline_ent(void);
void kv_init_line_ent(line_ent* record);
dwgline_ent* kv_create_dwgline_ent(void);
arc_ent* kv_create_arc_ent(void);
int32_t kv_init_arc_ent(arc_ent* record);
circle_ent* kv_create_circle_ent(void);
void kv_init_circle_ent(circle_ent* record);
ellipse_ent* kv_create_ellipse_ent(void);
void kv_init_ellipse_ent(ellipse_ent* record);
ray_ent* kv_create_ray_ent(void);
void kv_init_ray_ent(ray_ent* record);
ray_ent* kv_create_xline_ent(void);
void kv_init_xline_ent(ray_ent* record);
face_3d_ent* kv_create_3dface_ent(void);
void kv_init_3dface_ent(face_3d_ent* record);
solid_ent* kv_create_solid_ent(void);
void kv_init_solid_ent(solid_ent* record);
trace_ent* kv_create_trace_ent(void);
void kv_init_trace_ent(trace_ent* record);

/* The one free routine of the records that own nothing. */
void kv_purge_pnt_ent(pnt_ent* record);
void kv_purge_line_ent(line_ent* record);
void kv_purge_3dline_ent(line_ent* record);
void kv_purge_dwgline_ent(dwgline_ent* record);
void kv_purge_arc_ent(arc_ent* record);
void kv_purge_circle_ent(circle_ent* record);
void kv_purge_ellipse_ent(ellipse_ent* record);
void kv_purge_ray_ent(ray_ent* record);
void kv_purge_xline_ent(ray_ent* record);
void kv_purge_3dface_ent(face_3d_ent* record);
void kv_purge_solid_ent(solid_ent* record);
void kv_purge_trace_ent(trace_ent* record);
void kv_purge_vertex_ent(vertex_ent* record);

/* ---- Text, multi-line text, tolerance and shape ---- */

typedef struct text_ent {
  pnt_3d insertpnt;
  double height;
  char* text;
  double rotangle;
  double scalefactor;
  double slantangle;
  char name[32];
  int32_t direction;
  int32_t hjust;
  int32_t vjust;
  pnt_3d alignpnt;
} text_ent;

typedef struct mtext_ent {
  char style[32];
  pnt_3d insertpnt;
  pnt_3d xdir;
  double height;
  double width;
  int32_t attach;
  int32_t drawdir;
  uint8_t reserved[24];
  /* The text's pieces in order, strings of datatype 101. */
  list_hdr pieces;
} mtext_ent;

typedef struct tolerance_ent {
  char dimstyle[32];
  pnt_3d insertpnt;
  char text[50];
  pnt_3d xdir;
  /* Reals, integers and strings (datatypes 81, 82, 101). */
  list_hdr* values;
} tolerance_ent;

typedef struct shape_ent {
  pnt_3d insertpnt;
  double size;
  char name[32];
  double rotangle;
  double xscale;
  double obangle;
} shape_ent;

text_ent* kv_create_text_ent(void);
void kv_init_text_ent(text_ent* record);
void kv_purge_text_ent(text_ent* record);
mtext_ent* kv_create_mtext_ent(void);
void kv_init_mtext_ent(mtext_ent* record);
void kv_purge_mtext_ent(mtext_ent* record);
tolerance_ent* kv_create_tolerance_ent(void);
void kv_init_tolerance_ent(tolerance_ent* record);
void kv_purge_tolerance_ent(tolerance_ent* record);
shape_ent* kv_create_shape_ent(void);
void kv_init_shape_ent(shape_ent* record);
void kv_purge_shape_ent(shape_ent* record);

/* ---- Block definitions ---- */

typedef struct block_ent {
  uint32_t handle;
  char xref[128];
  char name[32];
  char alt_name[32];
  char layer[32];
  int32_t flags;
  pnt_3d basepnt;
  /* The block's entities (datatype = their type), owned. */
  list_hdr* entities;
  int32_t space;
} block_ent;

block_ent* kv_create_block_ent(void);
int32_t kv_init_block_ent(block_ent* record);
int32_t kv_purge_block(block_ent* record);
int32_t kv_purge_block_list(list_hdr* list);

/* ---- Attributes and inserts ---- */

typedef struct attdef_ent {
  pnt_3d insertpnt;
  double height;
  char* value;
  char* prompt;
  char* tag;
  int32_t flags;
  int32_t field_length;
  double rotangle;
  double scalefactor;
  double slantangle;
  char style[32];
  int32_t direction;
  int32_t hjust;
  int32_t vjust;
  pnt_3d alignpnt;
} attdef_ent;

/* An attribute definition without its prompt: the tag lies where the prompt does. */
typedef struct attrib_ent {
  pnt_3d insertpnt;
  double height;
  char* value;
  char* tag;
  int32_t flags;
  int32_t field_length;
  double rotangle;
  double scalefactor;
  double slantangle;
  char style[32];
  int32_t direction;
  int32_t hjust;
  int32_t vjust;
  pnt_3d alignpnt;
} attrib_ent;

typedef struct insert_ent {
  int32_t attribs_follow;
  char name[32];
  pnt_3d insertpnt;
  double xscale;
  double yscale;
  double zscale;
  double rotangle;
  int32_t columns;
  int32_t rows;
  double column_spacing;
  double row_spacing;
  /* ATTRIB entities (datatype 12), owned. */
  list_hdr* attribs;
} insert_ent;

attdef_ent* kv_create_attdef_ent(void);
void kv_init_attdef_ent(attdef_ent* record);
void kv_purge_attdef_ent(attdef_ent* record);
attrib_ent* kv_create_attrib_ent(void);
void kv_init_attrib_ent(attrib_ent* record);
void kv_purge_attrib_ent(attrib_ent* record);
insert_ent* kv_create_insert_ent(void);
void kv_init_insert_ent(insert_ent* record);
void kv_purge_insert_ent(insert_ent* record);
/* Frees every ATTRIB entity of the list, then the list. */
void kv_purge_attribute_list(list_hdr* list);
/* Frees every ATTRIB entity of the list; the emptied list stays. */
void kv_clear_attribute_list(list_hdr* list);

/* ---- Dimensions ---- */

typedef struct dim_ent {
  char* text;
  char block[32];
  char dimstyle[32];
  pnt_3d defpnt;
  pnt_3d textpnt;
  pnt_3d clonepnt;
  pnt_3d defpnt2;
  pnt_3d defpnt3;
  pnt_3d defpnt4;
  pnt_3d defpnt5;
  double leader_length;
  double angle;
  double hdir;
  double oblique;
  double textrot;
  int32_t dimtype;
  int32_t reserved;
} dim_ent;

dim_ent* kv_create_dim_ent(void);
void kv_init_dim_ent(dim_ent* record);
void kv_purge_dim_ent(dim_ent* record);

/* ---- Hatches and fill patterns ---- */

typedef struct hatch_ent {
  char name[32];
  pnt_3d elevation;
  int32_t solid;
  int32_t assoc;
  int32_t npaths;
  /* Boundary paths. */
  list_hdr paths;
  int32_t style;
  int32_t ptype;
  int32_t nlines;
  /* Fill pattern lines (datatype 0). */
  list_hdr lines;
  double angle;
  double scale;
  int32_t pdouble;
  double pixel_size;
  int32_t nseeds;
  /* Seed points. */
  list_hdr seeds;
} hatch_ent;

/* One line family of a hatch pattern; the lengths are stored multiplied by scale. */
typedef struct fill_pattern {
  double angle;
  double base_x;
  double base_y;
  double offset_x;
  double offset_y;
  int32_t ndash;
  double scale;
  double dash[6];
  int32_t aux[6];
} fill_pattern;

typedef struct boundary_path {
  int32_t path_flags;
  int32_t has_bulge;
  int32_t is_closed;
  int32_t nverts;
  int32_t reserved[2];
  /* Polyline paths: pnt_3d items (x, y, bulge). */
  list_hdr vertices;
  int32_t nedges;
  /* Edge paths: line_2d (52), arc (53), elliptical arc (54), spline (55) edges. */
  list_hdr edges;
  int32_t nsources;
  /* Handle cells of the boundary's source objects. */
  list_hdr sources;
} boundary_path;

typedef struct arc_path {
  pnt_2d centre;
  double radius;
  double start_angle;
  double end_angle;
  int32_t ccw;
} arc_path;

typedef struct ellipse_path {
  pnt_2d centre;
  /* End of the major axis relative to the centre. */
  pnt_2d major_axis;
  double ratio;
  double start_angle;
  double end_angle;
  int32_t ccw;
} ellipse_path;

typedef struct spline_path {
  int32_t degree;
  int32_t rational;
  int32_t periodic;
  int32_t nknots;
  int32_t nctrl;
  /* Real numbers. */
  list_hdr knots;
  /* pnt_2d points. */
  list_hdr ctrl;
  /* Real numbers. */
  list_hdr weights;
} spline_path;

hatch_ent* kv_create_hatch_ent(const char* name);
int32_t kv_init_hatch_ent(hatch_ent* record);
void kv_purge_hatch_ent(hatch_ent* record);
fill_pattern* kv_create_fill_pattern(void);
void kv_init_fill_pattern(fill_pattern* record);
void kv_purge_fill_pattern(fill_pattern* record);
/* Frees every pattern line of the list and empties the header, which stays. */
void kv_purge_fill_pattern_data(list_hdr* list);
void kv_purge_boundary_path(boundary_path* path);
arc_path* kv_create_arc_path(void);
int32_t kv_init_arc_path(arc_path* record);
void kv_purge_arc_path(arc_path* record);
ellipse_path* kv_create_ellipse_path(void);
int32_t kv_init_ellipse_path(ellipse_path* record);
void kv_purge_ellipse_path(ellipse_path* record);
spline_path* kv_create_spline_path(void);
int32_t kv_init_spline_path(spline_path* record);
void kv_purge_spline_path(spline_path* record);

/* ---- Multi-lines, leaders and splines ---- */

typedef struct mline_ent {
  char style[32];
  uint32_t style_handle;
  double scale;
  int32_t justification;
  int32_t flags;
  int32_t nverts;
  int32_t nelems;
  pnt_3d start;
  /* MLINE vertex records (datatype 0). */
  list_hdr vertices;
} mline_ent;

typedef struct mlvert {
  pnt_3d pnt;
  pnt_3d direction;
  pnt_3d miter;
  int32_t nparams;
  double params[16];
  int32_t nfill;
  double fill[16];
  /* A vertex carries a set of values for each element of its style. params
     and fill hold the sets one after another, elem_nparams and elem_nfill
     count each element's share of them; with nelems 0 the vertex holds one
     set, nparams and nfill values. */
  int32_t nelems;
  int32_t elem_nparams[16];
  int32_t elem_nfill[16];
} mlvert;

typedef struct leader_ent {
  char dimstyle[32];
  int32_t arrowhead;
  int32_t creation;
  int32_t pathtype;
  int32_t hookline;
  int32_t hookdir;
  int32_t textheight;
  int32_t textwidth;
  int32_t nverts;
  /* An array from kv_create_pnt_3d_array, owned. */
  pnt_3d* verts;
  pnt_3d hdir;
  pnt_3d blockoffset;
  pnt_3d annoffset;
  mtext_ent* mtext;
  uint32_t annotation;
  /* Reals, integers and strings (datatypes 81, 82, 101), owned. */
  list_hdr* values;
} leader_ent;

typedef struct spline_ent {
  int32_t flags;
  int32_t degree;
  int32_t nknots;
  int32_t nctrl;
  int32_t nfit;
  double knot_tol;
  double ctrl_tol;
  double fit_tol;
  pnt_3d start_tangent;
  pnt_3d end_tangent;
  /* Real numbers (81). */
  list_hdr knots;
  list_hdr weights;
  /* pnt_3d points (51). */
  list_hdr ctrl;
  list_hdr fit;
} spline_ent;

mline_ent* kv_create_mline_ent(void);
void kv_init_mline_ent(mline_ent* record);
void kv_purge_mline_ent(mline_ent* record);
mlvert* kv_create_mlvert(void);
void kv_purge_mlvert(mlvert* record);
/* A leader comes with an MTEXT record of its own. */
leader_ent* kv_create_leader_ent(void);
void kv_init_leader_ent(leader_ent* record);
void kv_purge_leader_ent(leader_ent* record);
spline_ent* kv_create_spline_ent(void);
void kv_init_spline_ent(spline_ent* record);
void kv_purge_spline_ent(spline_ent* record);

/* ---- Images, pick blocks and the logical palette ---- */

/* Twenty bytes the display library uses. */
typedef struct pick_blk {
  int32_t words[5];
} pick_blk;

typedef struct image_ent {
  char file_name[128];
  pnt_3d insert_pnt;
  pnt_3d uvec;
  pnt_3d vvec;
  double width;
  double height;
  int32_t disp_prop;
  int32_t clip_state;
  int32_t brightness;
  int32_t contrast;
  int32_t fade;
  int32_t clip_type;
  int32_t clip_count;
  /* Clip boundary points, pnt_3d items (51), owned. */
  list_hdr* clip;
  pick_blk* pick;
  /* The bitmap file as the display library loaded it, owned; null until it
     is first drawn. */
  void* bitmap_file;
} image_ent;

image_ent* kv_create_image_ent(void);
void kv_init_image_ent(image_ent* record);
void kv_purge_image_ent(image_ent* record);
pick_blk* kv_create_pick_blk(void);
void kv_purge_pick_blk(pick_blk* block);
/* Uninitialised bytes; null without a message when they cannot be had. */
void* kv_create_bmfileheader(int32_t size);
void kv_purge_bmfileheader(void* buffer);
/* A zeroed palette with version 768 and n entries (0 to 65535); null without a
   message when it cannot be had. */
struct LOGPALETTE* kv_create_logpalette(int32_t n);
/* Fills every field; size is width and height. The record adopts the given
   clip list header, freeing the points it held unless the header is a copy
   of its own. */
void kv_set_image_ent(const char* file_name, const pnt_3d* insert_pnt, const pnt_3d* uvec,
                      const pnt_3d* vvec, const double* size, int32_t disp_prop, int32_t clip_state,
                      int32_t brightness, int32_t contrast, int32_t fade, int32_t clip_type,
                      int32_t clip_count, const list_hdr* clip, image_ent* record);
/* The file name buffer takes 128 bytes; the clip header is copied only when
   the record has a clip list. */
void kv_get_image_ent(char* file_name, pnt_3d* insert_pnt, pnt_3d* uvec, pnt_3d* vvec, double* size,
                      int32_t* disp_prop, int32_t* clip_state, int32_t* brightness,
                      int32_t* contrast, int32_t* fade, int32_t* clip_type, int32_t* clip_count,
                      list_hdr* clip, const image_ent* record);
/* One field each; a null record gives 0 and changes nothing. Setters return
   the previous value. */
int32_t kv_set_image_contrast(image_ent* record, int32_t value);
int32_t kv_get_image_contrast(const image_ent* record);
int32_t kv_set_image_fade(image_ent* record, int32_t value);
int32_t kv_get_image_fade(const image_ent* record);
int32_t kv_set_image_brightness(image_ent* record, int32_t value);
int32_t kv_get_image_brightness(const image_ent* record);
int32_t kv_set_image_disp_prop(image_ent* record, int32_t value);
int32_t kv_get_image_disp_prop(const image_ent* record);
int32_t kv_set_image_clip_state(image_ent* record, int32_t value);
int32_t kv_get_image_clip_state(const image_ent* record);
/* The stored length, at most 127. */
int32_t kv_set_image_file_name(image_ent* record, const char* name);
int32_t kv_get_image_file_name(const image_ent* record, char* buffer);
pnt_3d kv_set_image_insert_pnt(image_ent* record, const pnt_3d* point);
pnt_3d kv_get_image_insert_pnt(const image_ent* record);
int32_t kv_set_image_size(image_ent* record, const pnt_3d* uvec, const pnt_3d* vvec, double width,
                          double height);
int32_t kv_get_image_size(const image_ent* record, pnt_3d* uvec, pnt_3d* vvec, double* width,
                          double* height);
/* Replaces the clip points; 1, or 0 for a null record. */
int32_t kv_set_clip_geometry(image_ent* record, int32_t clip_type, int32_t count,
                             const pnt_3d* points);
/* Copies the clip points into the array, which holds as many; their number. */
int32_t kv_get_clip_geometry(const image_ent* record, int32_t* clip_type, int32_t* count,
                             pnt_3d* points);

/* ---- Paper-space viewport entities ---- */

typedef struct viewport_ent {
  pnt_3d center;
  double width;
  double height;
  int32_t status;
  int32_t id;
  char app_name[5];
  char data_name[7];
  int32_t xdata_version;
  pnt_3d target;
  pnt_3d view_direction;
  double twist_angle;
  double view_height;
  pnt_2d view_center;
  double lens_length;
  double front_clip;
  double back_clip;
  int32_t view_mode;
  int32_t circle_zoom;
  int32_t fast_zoom;
  int32_t ucsicon;
  int32_t snap_on;
  int32_t grid_on;
  int32_t snap_style;
  int32_t snap_isopair;
  double snap_angle;
  pnt_2d snap_base;
  pnt_2d snap_spacing;
  pnt_2d grid_spacing;
  int32_t hidden_in_plot;
  /* Names of the layers frozen in the viewport, owned character arrays. */
  list_hdr* frozen_layers;
} viewport_ent;

viewport_ent* kv_create_viewport_ent(void);
void kv_init_viewport_ent(viewport_ent* record);
void kv_purge_viewport_ent(viewport_ent* record);

/* ---- Polyline and vertex fields and construction ----
   Construct functions build a complete entity on the drawing's current layer,
   line type, colour and extrusion, not yet in the database; null for a null
   database or when memory runs out. */

/* Bits of a polyline's flags. */
enum {
  POLYLINE_CLOSED = 1,
  POLYLINE_3D = 8,
  POLYLINE_MESH = 16,
  POLYLINE_POLYFACE = 64,
  POLYLINE_POINT_ARRAY = 256
};

/* The list output, when given, receives a copy of the vertex list's header and
   so shares the record's nodes. */
void kv_get_polyline_ent(int32_t* vertices_follow, pnt_3d* elevation, int32_t* flags,
                         double* start_width, double* end_width, int32_t* m_count, int32_t* n_count,
                         int32_t* m_density, int32_t* n_density, int32_t* surface_type,
                         list_hdr* vertices, const polyline_ent* record);
/* The record adopts the nodes of the given header; nodes it held before stay
   with whoever else holds them. The pen fields are not touched. */
void kv_set_polyline_ent(int32_t vertices_follow, const pnt_3d* elevation, int32_t flags,
                         double start_width, double end_width, int32_t m_count, int32_t n_count,
                         int32_t m_density, int32_t n_density, int32_t surface_type,
                         const list_hdr* vertices, polyline_ent* record);
void kv_get_vertex_ent(pnt_3d* pnt, double* start_width, double* end_width, double* bulge,
                       int32_t* flags, double* tangent, int32_t* index1, int32_t* index2,
                       int32_t* index3, int32_t* index4, const vertex_ent* record);
void kv_set_vertex_ent(const pnt_3d* pnt, double start_width, double end_width, double bulge,
                       int32_t flags, double tangent, int32_t index1, int32_t index2,
                       int32_t index3, int32_t index4, vertex_ent* record);

/* Single fields; setters return the previous value, and a null record gives
   0 and changes nothing. */
int32_t kv_set_polyline_penshape(polyline_ent* record, int32_t value);
int32_t kv_set_polyline_joinstyle(polyline_ent* record, int32_t value);
int32_t kv_set_polyline_pencap(polyline_ent* record, int32_t value);
int32_t kv_set_polyline_linecap(polyline_ent* record, int32_t value);
int32_t kv_set_polyline_flags(polyline_ent* record, int32_t value);
int32_t kv_get_polyline_penshape(const polyline_ent* record);
int32_t kv_get_polyline_joinstyle(const polyline_ent* record);
int32_t kv_get_polyline_pencap(const polyline_ent* record);
int32_t kv_get_polyline_linecap(const polyline_ent* record);
int32_t kv_get_polyline_flags(const polyline_ent* record);
/* The stored limit is reduced by whole right angles until it is below 90. */
double kv_set_polyline_miterlimit(polyline_ent* record, double limit);
double kv_get_polyline_miterlimit(const polyline_ent* record);
void kv_set_polyline_width(polyline_ent* record, double start_width, double end_width);
void kv_get_polyline_width(const polyline_ent* record, double* start_width, double* end_width);
pnt_3d kv_set_polyline_elevation(polyline_ent* record, const pnt_3d* elevation);
pnt_3d kv_get_polyline_elevation(const polyline_ent* record);
/* 1, or 0 for a null record. */
int32_t kv_set_polyline_surface(polyline_ent* record, int32_t m_count, int32_t n_count,
                                int32_t m_density, int32_t n_density, int32_t surface_type);
int32_t kv_get_polyline_surface(const polyline_ent* record, int32_t* m_count, int32_t* n_count,
                                int32_t* m_density, int32_t* n_density, int32_t* surface_type);
int32_t kv_get_polyline_vcnt(const polyline_ent* record);
list_hdr* kv_get_polyline_vertices(const polyline_ent* record);
/* 1 when the flags have any bit of the mask. */
int32_t kv_check_polyline_type(const polyline_ent* record, int32_t mask);
/* Gives vertex i (counted round the list again and again) starts[i] and
   ends[i]; the number of steps that changed a vertex. */
int32_t kv_set_polyline_vwidths(polyline_ent* record, const double* starts, const double* ends,
                                int32_t n);
/* The length of the outline; 0.0 for anything that is no 2D or 3D polyline. */
double kv_get_polyline_length(const entity* record);

entity* kv_construct_polyline(const data_area* database, int32_t flags, const pnt_3d* points,
                              int32_t count);
entity* kv_construct_vertex(const data_area* database, const pnt_3d* pnt, double start_width,
                            double end_width, double bulge, int32_t flags, double tangent,
                            int32_t index1, int32_t index2, int32_t index3, int32_t index4);
/* A polyline whose vertices are one point-vertex array. */
entity* kv_construct_pvertex(const data_area* database, int32_t flags, const pnt_3d* points,
                             int32_t count);
/* Appends a VERTEX entity at the point of the list's current item (datatype 50,
   51, 62 or 63) to the polyline's vertex list. 1, or 0 with the polyline as it
   was. */
int32_t kv_add_pnts_polyline(const data_area* database, list_hdr* points, polyline_ent* record,
                             int32_t vertex_flags);

/* Point-vertex arrays: n must not exceed the capacity the array was made for. */
void kv_set_pvertex_ent(int32_t flags, const pnt_3d* points, int32_t n, pvertex_ent* record);
/* The flags and the first point; returns the number of points in use. */
int32_t kv_get_pvertex_ent(int32_t* flags, pnt_3d* first, const pvertex_ent* record);

/* Compact vertex geometries. Each returns the record's flags word, -1 for a
   null record. Angles are the included angle of the segment's arc in degrees;
   the records keep its bulge. */
int32_t kv_set_polyarc_geom(const pnt_3d* pnt, double angle, double tangent, polyarc_geom* record);
int32_t kv_get_polyarc_geom(pnt_3d* pnt, double* angle, double* tangent,
                            const polyarc_geom* record);
int32_t kv_set_wide_vertex_geom(const pnt_3d* pnt, double start_width, double end_width,
                                int32_t aux1, int32_t aux2, double aux3, double aux4, int32_t aux5,
                                int32_t aux6, double angle, double tangent,
                                wide_vertex_geom* record);
int32_t kv_get_wide_vertex_geom(pnt_3d* pnt, double* start_width, double* end_width, int32_t* aux1,
                                int32_t* aux2, double* aux3, double* aux4, int32_t* aux5,
                                int32_t* aux6, double* angle, double* tangent,
                                const wide_vertex_geom* record);
int32_t kv_set_pnt_vertex_geom(int32_t flags, const pnt_3d* pnt, pnt_vertex_geom* record);
int32_t kv_get_pnt_vertex_geom(int32_t* flags, pnt_3d* pnt, const pnt_vertex_geom* record);
int32_t kv_set_polyface_geom(int32_t index1, int32_t index2, int32_t index3, int32_t index4,
                             polyface_geom* record);
int32_t kv_get_polyface_geom(int32_t* index1, int32_t* index2, int32_t* index3, int32_t* index4,
                             const polyface_geom* record);
entity* kv_construct_polyarc(const data_area* database, const pnt_3d* pnt, double angle,
                             double tangent);
entity* kv_construct_wide_vertex(const data_area* database, const pnt_3d* pnt, double start_width,
                                 double end_width, int32_t aux1, int32_t aux2, double aux3,
                                 double aux4, int32_t aux5, int32_t aux6, double angle,
                                 double tangent);
entity* kv_construct_pnt_vertex(const data_area* database, int32_t flags, const pnt_3d* pnt);
entity* kv_construct_polyface(const data_area* database, int32_t index1, int32_t index2,
                              int32_t index3, int32_t index4);

/* Vertex entities of any kind. */
int32_t kv_get_vertex_flags(const entity* vertex);
/* Copies the location and returns the point inside the type record; null for
   a vertex without a location. */
pnt_3d* kv_get_vertex_pnt(const entity* vertex, pnt_3d* pnt);
/* 0.0 and 0.0 for a vertex without widths. */
void kv_get_vertex_widths(const entity* vertex, double* start_width, double* end_width);
/* 1 when both vertices have a location and the locations are the same point. */
int32_t kv_same_vertex(const entity* a, const entity* b);

/* ---- Simple record fields and construction ----
   Getters and setters leave a null record alone. */

void kv_get_pnt_ent(double* x, double* y, double* z, double* angle, int32_t* symbol,
                    const pnt_ent* record);
void kv_set_pnt_ent(double x, double y, double z, double angle, int32_t symbol, pnt_ent* record);
/* LINE, 3D LINE and ARC are six doubles in a row and share one getter and one
   setter. */
void kv_get_line_ent(double* x1, double* y1, double* z1, double* x2, double* y2, double* z2,
                     const line_ent* record);
void kv_get_3dline_ent(double* x1, double* y1, double* z1, double* x2, double* y2, double* z2,
                       const line_ent* record);
void kv_get_arc_ent(double* x, double* y, double* z, double* radius, double* start_angle,
                    double* end_angle, const arc_ent* record);
void kv_set_line_ent(double x1, double y1, double z1, double x2, double y2, double z2,
                     line_ent* record);
void kv_set_3dline_ent(double x1, double y1, double z1, double x2, double y2, double z2,
                       line_ent* record);
void kv_set_arc_ent(double x, double y, double z, double radius, double start_angle,
                    double end_angle, arc_ent* record);
void kv_get_circle_ent(double* x, double* y, double* z, double* radius, const circle_ent* record);
void kv_set_circle_ent(double x, double y, double z, double radius, circle_ent* record);
void kv_get_ellipse_ent(pnt_3d* centre, pnt_3d* major_axis, double* ratio, double* start_param,
                        double* end_param, const ellipse_ent* record);
void kv_set_ellipse_ent(const pnt_3d* centre, const pnt_3d* major_axis, double ratio,
                        double start_param, double end_param, ellipse_ent* record);
void kv_get_ray_ent(pnt_3d* base, pnt_3d* direction, const ray_ent* record);
void kv_get_xline_ent(pnt_3d* base, pnt_3d* direction, const ray_ent* record);
void kv_set_ray_ent(const pnt_3d* base, const pnt_3d* direction, ray_ent* record);
void kv_set_xline_ent(const pnt_3d* base, const pnt_3d* direction, ray_ent* record);
void kv_get_3dface_ent(pnt_3d* corner1, pnt_3d* corner2, pnt_3d* corner3, pnt_3d* corner4,
                       int32_t* edge_flags, const face_3d_ent* record);
void kv_set_3dface_ent(const pnt_3d* corner1, const pnt_3d* corner2, const pnt_3d* corner3,
                       const pnt_3d* corner4, int32_t edge_flags, face_3d_ent* record);
/* SOLID and TRACE: the corners as stored (corner1, corner2, corner3, corner4). */
void kv_get_solid_ent(pnt_3d* corner1, pnt_3d* corner2, pnt_3d* corner3, pnt_3d* corner4,
                      const solid_ent* record);
void kv_get_trace_ent(pnt_3d* corner1, pnt_3d* corner2, pnt_3d* corner3, pnt_3d* corner4,
                      const trace_ent* record);
void kv_set_solid_ent(const pnt_3d* corner1, const pnt_3d* corner2, const pnt_3d* corner3,
                      const pnt_3d* corner4, solid_ent* record);
void kv_set_trace_ent(const pnt_3d* corner1, const pnt_3d* corner2, const pnt_3d* corner3,
                      const pnt_3d* corner4, trace_ent* record);

entity* kv_construct_pnt(const data_area* database, const pnt_3d* pnt, int32_t symbol);
entity* kv_construct_line(const data_area* database, const pnt_3d* start, const pnt_3d* end);
entity* kv_construct_image(const data_area* database, const char* file_name,
                           const pnt_3d* insert_pnt, const pnt_3d* uvec, const pnt_3d* vvec,
                           const double* size, int32_t disp_prop, int32_t clip_state,
                           int32_t brightness, int32_t contrast, int32_t fade, int32_t clip_type,
                           int32_t clip_count, const list_hdr* clip);
entity* kv_construct_arc(const data_area* database, const pnt_3d* centre, double radius,
                         double start_angle, double end_angle);
entity* kv_construct_circle(const data_area* database, const pnt_3d* centre, double radius);
/* Angles in degrees, stored as parameters in radians; null for a major axis
   without length. */
entity* kv_construct_ellipse(const data_area* database, const pnt_3d* centre,
                             const pnt_3d* major_axis, double minor_length, double start_angle,
                             double end_angle);
/* From the base through the second point. */
entity* kv_construct_ray(const data_area* database, const pnt_3d* base, const pnt_3d* through);
entity* kv_construct_xline(const data_area* database, const pnt_3d* base, const pnt_3d* through);
/* Edge k is invisible when switches[k] is exactly 1; null switches hide none. */
entity* kv_construct_3dface(const data_area* database, const pnt_3d* corner1, const pnt_3d* corner2,
                            const pnt_3d* corner3, const pnt_3d* corner4, const int32_t* switches);
/* The corners in outline order. */
entity* kv_construct_solid(const data_area* database, const pnt_3d* corner1, const pnt_3d* corner2,
                           const pnt_3d* corner3, const pnt_3d* corner4);
/* A trace of the drawing's trace width, or of the two widths. */
entity* kv_construct_trace(const data_area* database, const pnt_3d* start, const pnt_3d* end);
entity* kv_construct_trace_se(const data_area* database, const pnt_3d* start, const pnt_3d* end,
                              double start_width, double end_width);

#ifdef __cplusplus
}
#endif

#endif
