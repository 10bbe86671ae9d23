#ifndef DATABASE_KVTABLE_H
#define DATABASE_KVTABLE_H
/* kvbase: the records of the drawing database's tables, with their create,
   init and purge functions. Names are fixed, zero-filled character fields
   filled with the kernel's bounded copy. A create function gives a record with
   its defaults, or null after the kernel's memory-error box; an init function
   resets a record in place; a purge function frees the record and whatever it
   owns, and accepts null. */

#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Layers ---- */

/* Bits of a layer's flags. */
enum {
  KV_LAYER_FROZEN = 1,
  KV_LAYER_FROZEN_IN_NEW_VIEWPORTS = 2,
  KV_LAYER_LOCKED = 4,
  KV_LAYER_IN_USE = 64,
  KV_LAYER_OFF = 128
};

typedef struct layer_tbl {
  uint32_t handle;
  char name[32];
  int32_t flags;
  int32_t color;
  char linetype[32];
} layer_tbl;

layer_tbl* kv_create_layer_tbl(const char* name);
void kv_init_layer_tbl(layer_tbl* record);
void kv_purge_layer_tbl(layer_tbl* record);
/* The text buffers take 32 bytes. */
void kv_get_layer_tbl(char* name, int32_t* flags, int32_t* color, char* linetype,
                      const layer_tbl* record);
/* Setters return the previous value. */
int32_t kv_set_layer_color(layer_tbl* record, int32_t color);
int32_t kv_get_layer_color(const layer_tbl* record);
int32_t kv_set_layer_status(layer_tbl* record, int32_t flags);
int32_t kv_get_layer_status(const layer_tbl* record);
void kv_set_layer_name(layer_tbl* record, const char* name);
void kv_set_layer_line_style(layer_tbl* record, const char* name);
char* kv_get_layer_name(layer_tbl* record);
char* kv_get_layer_line_style(layer_tbl* record);
/* The field's length, or 0 for a null buffer. */
int32_t kv_get_layer_namevb(const layer_tbl* record, char* buffer);
int32_t kv_get_layer_line_stylevb(const layer_tbl* record, char* buffer);
/* A negative colour counts as on whatever the flags say. */
int32_t kv_layer_on(const layer_tbl* record);
/* Frozen, or frozen in new viewports. */
int32_t kv_layer_frozen(const layer_tbl* record);
int32_t kv_layer_locked(const layer_tbl* record);
/* 1 when any of the n leading bits of a 16-bit pattern word is set. */
int32_t kv_bit_set(int32_t value, int32_t n);

/* ---- Line types and materials ---- */

#define KV_LTYPE_ELEMENTS 12

typedef struct ltype_element {
  /* 0 a plain dash; otherwise a dash carrying a shape or a text (2). */
  int32_t element_type;
  int32_t style_id;
  int32_t shape_number;
  /* Positive pen down, negative pen up, 0 a dot. */
  double dash_length;
  double rotation;
  double scale;
  double x_offset;
  double y_offset;
  char text[32];
} ltype_element;

typedef struct ltype_tbl {
  uint32_t handle;
  char name[32];
  int32_t flags;
  char description[48];
  int32_t alignment;
  int32_t dash_count;
  double pattern_length;
  ltype_element elements[KV_LTYPE_ELEMENTS];
} ltype_tbl;

/* The seven words from red on are carried bit for bit, never computed with. */
typedef struct material_tbl {
  int32_t material_id;
  char description[128];
  char name[32];
  float red;
  float green;
  float blue;
  float specular;
  float shade_factor;
  uint32_t reserved;
  int32_t specular_exponent;
} material_tbl;

/* A null name gives the solid line "CONTINUOUS". */
ltype_tbl* kv_create_ltype_tbl(const char* name);
void kv_init_ltype_tbl(ltype_tbl* record);
void kv_purge_ltype_tbl(ltype_tbl* record);
material_tbl* kv_create_material_tbl(void);
void kv_init_material_tbl(material_tbl* record);
void kv_purge_material_tbl(material_tbl* record);
/* Resets the record, handle included, and fills it: at most 12 dashes and a
   description of at most 31 characters. */
void kv_set_ltype_tbl(const char* name, int32_t flags, const char* description, int32_t alignment,
                      int32_t count, double pattern_length, const double* dashes,
                      ltype_tbl* record);
/* A line type without dashes or with shapes or texts reads as the solid line,
   with zeros in the first dash_count places of the dash array. */
void kv_get_ltype_tbl(char* name, int32_t* flags, char* description, int32_t* alignment,
                      int32_t* count, double* pattern_length, double* dashes,
                      const ltype_tbl* record);
/* Name and description fill their fields and are terminated only when
   shorter; the getter copies no more than a field holds. */
void kv_set_material_tbl(int32_t material_id, const char* name, const char* description, float red,
                         float green, float blue, float specular, float shade_factor,
                         uint32_t reserved, int32_t specular_exponent, material_tbl* record);
void kv_get_material_tbl(int32_t* material_id, char* name, char* description, float* red,
                         float* green, float* blue, float* specular, float* shade_factor,
                         uint32_t* reserved, int32_t* specular_exponent,
                         const material_tbl* record);

/* ---- Text styles, application names and multi-line styles ---- */

typedef struct style_tbl {
  uint32_t handle;
  char name[32];
  int32_t flags;
  double fixed_height;
  double width_factor;
  double oblique_angle;
  int32_t generation_flags;
  double last_height;
  char font_file[128];
  char bigfont_file[128];
  /* Empty when the vector font of font_file draws the text. */
  char truetype_font[128];
} style_tbl;

/* The name comes first in this record. */
typedef struct appid_tbl {
  char name[32];
  uint32_t handle;
  int32_t flags;
} appid_tbl;

#define KV_MLSTYLE_ELEMENTS 16

typedef struct mlstyle_element {
  double offset;
  int32_t color;
  char linetype[32];
} mlstyle_element;

typedef struct mlstyle_tbl {
  char name[32];
  int32_t flags;
  uint32_t handle;
  char description[256];
  double start_angle;
  double end_angle;
  int32_t element_count;
  int32_t fill_color;
  mlstyle_element elements[KV_MLSTYLE_ELEMENTS];
} mlstyle_tbl;

/* "NONAME" gives "STANDARD". */
style_tbl* kv_create_style_tbl(const char* name);
void kv_init_style_tbl(style_tbl* record);
void kv_purge_style_tbl(style_tbl* record);
appid_tbl* kv_create_appid_tbl(const char* name);
void kv_init_appid_tbl(appid_tbl* record);
void kv_purge_appid_tbl(appid_tbl* record);
mlstyle_tbl* kv_create_mlstyle_tbl(const char* name);
void kv_init_mlstyle_tbl(mlstyle_tbl* record);
void kv_purge_mlstyle_tbl(mlstyle_tbl* record);
/* Names go through 32-byte buffers, file and font names through 128-byte ones. */
void kv_get_style_tbl(char* name, int32_t* flags, double* fixed_height, double* width_factor,
                      double* oblique_angle, int32_t* generation_flags, double* last_height,
                      char* font_file, char* bigfont_file, char* truetype_font,
                      const style_tbl* record);
void kv_set_style_tbl(const char* name, int32_t flags, double fixed_height, double width_factor,
                      double oblique_angle, int32_t generation_flags, double last_height,
                      const char* font_file, const char* bigfont_file, const char* truetype_font,
                      style_tbl* record);
/* At most 31 characters either way. */
void kv_set_truetype_font(const char* text, style_tbl* record);
void kv_set_primary_font(const char* text, style_tbl* record);
void kv_get_truetype_font(char* buffer, const style_tbl* record);
void kv_get_primary_font(char* buffer, const style_tbl* record);
void kv_get_appid_tbl(char* name, int32_t* flags, const appid_tbl* record);
void kv_set_appid_tbl(const char* name, int32_t flags, appid_tbl* record);
/* The description passes through a 32-byte buffer; all 16 elements are copied. */
void kv_get_mlstyle_tbl(char* name, int32_t* flags, char* description, double* start_angle,
                        double* end_angle, int32_t* element_count, int32_t* fill_color,
                        mlstyle_element* elements, const mlstyle_tbl* record);
/* Resets the record to its defaults, handle included, before filling it. */
void kv_set_mlstyle_tbl(const char* name, int32_t flags, const char* description,
                        double start_angle, double end_angle, int32_t element_count,
                        int32_t fill_color, const mlstyle_element* elements, mlstyle_tbl* record);

/* ---- User coordinate systems and named views ---- */

typedef struct ucs_tbl {
  uint32_t handle;
  char name[32];
  /* 64 once the UCS has been made current. */
  int32_t flags;
  pnt_3d origin;
  pnt_3d x_axis;
  pnt_3d y_axis;
} ucs_tbl;

typedef struct view_tbl {
  uint32_t handle;
  char name[32];
  /* 64 once the view has been assigned to a viewport. */
  int32_t flags;
  double view_height;
  double view_width;
  pnt_2d view_center;
  pnt_3d view_direction;
  pnt_3d target;
  double lens_length;
  double front_clip;
  double back_clip;
  double twist_angle;
  int32_t view_mode;
} view_tbl;

ucs_tbl* kv_create_ucs_tbl(const char* name);
void kv_init_ucs_tbl(ucs_tbl* record);
void kv_purge_ucs_tbl(ucs_tbl* record);
view_tbl* kv_create_view_tbl(const char* name);
void kv_init_view_tbl(view_tbl* record);
void kv_purge_view_tbl(view_tbl* record);

/* ---- Viewports ---- */

#define KV_VPORT_ENTITY_LISTS 85

/* Three words of the display library's. */
typedef struct line_width {
  int32_t words[3];
} line_width;

/* The display library reads and writes the fields directly and computes the
   display state; this library initialises, stores and frees it. */
typedef struct vport_tbl {
  uint32_t handle;
  char name[32];
  /* 128: the view was changed by kv_set_vport_view. */
  int32_t flags;
  /* Corners as fractions of the window. */
  pnt_2d lower_left;
  pnt_2d upper_right;
  pnt_2d view_center;
  pnt_2d snap_base;
  pnt_2d snap_spacing;
  pnt_2d grid_spacing;
  pnt_3d view_direction;
  pnt_3d target;
  double view_height;
  double aspect_ratio;
  double view_distance;
  double front_clip;
  double back_clip;
  double snap_angle;
  double twist_angle;
  double view_scale;
  uint8_t reserved1[32];
  int32_t status;
  int32_t id;
  int32_t view_mode;
  int32_t circle_zoom;
  int32_t fast_zoom;
  int32_t ucsicon;
  int32_t snap_on;
  int32_t grid_on;
  int32_t grid_style;
  int32_t grid_kind;
  int32_t snap_style;
  int32_t snap_isopair;
  /* The display library's state of the viewport, rebuilt on every reset. The
     view matrix takes world points to view points (row vectors, translation
     in the last row); points pass through ucs_matrix first while ucs_on is 1
     (the identity in a new record), and view points through
     perspective_matrix while perspective is 1. */
  double view_matrix[16];
  double ucs_matrix[16];
  double perspective_matrix[16];
  double twist_matrix[16];
  int32_t twist_status;
  int32_t reserved2;
  /* Projection origin (the target after a reset) and the projected view box. */
  pnt_3d eye;
  pnt_3d view_min;
  pnt_3d view_max;
  double reserved4[3];
  int32_t render_count;
  pnt_3d render_points[2];
  double render_factor;
  /* World units per device pixel across and down. */
  double unit_x;
  double unit_y;
  double scale_factor;
  /* Viewport point = view point x scale + offset; scale is the smaller of
     the device-to-view-box ratios across and down. zoom_factor is the last
     zoom ratio; 1 makes an oblique view show the drawing extents. 0, 0, 1,
     1, 1, 1 in a new record. */
  double offset_x;
  double offset_y;
  double scale;
  double scale_x;
  double scale_y;
  double zoom_factor;
  int32_t device_left;
  int32_t device_top;
  int32_t device_right;
  int32_t device_bottom;
  int32_t device_width;
  int32_t device_height;
  uint8_t reserved3[8];
  int32_t render_option;
  int32_t render_mode;
  char render_text[128];
  int32_t hidden_in_plot;
  double paper_width;
  double paper_height;
  pnt_3d paper_center;
  /* Names of the layers frozen in the viewport, owned character arrays. */
  list_hdr* frozen_layers;
  /* line_width entries, owned. */
  list_hdr* line_widths;
  /* More display state, never stored: the inverse of ucs_matrix, the view
     window x1, y1, x2, y2 (centre +- half width and height), the last zoom
     (kind 0 limits, 1 window, 2 point, 3 extents, 4 centre) and a device
     offset added to the rectangle and to mouse points. */
  double ucs_inverse[16];
  double window[4];
  rect_2d zoom_window;
  int32_t ucs_on;
  int32_t perspective;
  int32_t zoom_kind;
  int32_t origin_x;
  int32_t origin_y;
  /* Entities placed in the viewport; the lists own no entity. */
  list_hdr entity_lists[KV_VPORT_ENTITY_LISTS];
} vport_tbl;

/* A null name gives "NONAME". */
vport_tbl* kv_create_vport_tbl(const char* name);
void kv_init_vport_tbl(vport_tbl* record);
void kv_purge_vport_tbl(vport_tbl* record);
/* Frees the frozen-layer names and their list; the result is ll_purge_list's. */
int32_t kv_purge_vport_flayers_list(vport_tbl* record);
/* Empties the entity lists without freeing their entities. */
void kv_purge_vport_ent_list(vport_tbl* record);
line_width* kv_create_line_width(void);
void kv_purge_line_width_list(list_hdr* list);

/* Every setting at once; the name buffer takes 32 bytes. Returns the snap
   isopair. */
int32_t kv_get_vport_tbl(char* name, int32_t* flags, pnt_2d* lower_left, pnt_2d* upper_right,
                         pnt_2d* view_center, pnt_2d* snap_base, pnt_2d* snap_spacing,
                         pnt_2d* grid_spacing, pnt_3d* view_direction, pnt_3d* target,
                         double* view_height, double* aspect_ratio, double* view_distance,
                         double* front_clip, double* back_clip, double* snap_angle,
                         double* twist_angle, int32_t* status, int32_t* id, int32_t* view_mode,
                         int32_t* circle_zoom, int32_t* fast_zoom, int32_t* ucsicon,
                         int32_t* snap_on, int32_t* grid_on, int32_t* snap_style,
                         int32_t* snap_isopair, const vport_tbl* record);
/* The corners as fractions of the window. */
void kv_set_vport_bdry(double lower_left_x, double lower_left_y, double upper_right_x,
                       double upper_right_y, vport_tbl* record);
/* Marks the view changed (flag 128) when any value differs from the stored one. */
void kv_set_vport_view(double direction_x, double direction_y, double direction_z, double target_x,
                       double target_y, double target_z, double view_distance, vport_tbl* record);
vport_tbl* kv_set_vport_device_coord(int32_t left, int32_t bottom, int32_t right, int32_t top,
                                     vport_tbl* record);
const vport_tbl* kv_get_vport_device_coord(const vport_tbl* record, int32_t* left, int32_t* top,
                                           int32_t* right, int32_t* bottom, int32_t* width,
                                           int32_t* height);
/* Setters of single values return the previous one. */
double kv_set_front_clipping(double value, vport_tbl* record);
double kv_set_back_clipping(double value, vport_tbl* record);
/* Brings the angle into (-360, 360) and rebuilds the twist matrix. */
double kv_set_vport_twist_angle(double angle, vport_tbl* record);
void kv_set_vport_paperspace(vport_tbl* record, const pnt_3d* center, double width, double height);
const vport_tbl* kv_get_vport_paperspace(const vport_tbl* record, pnt_3d* center, double* width,
                                         double* height);
/* At most two render points; the text buffer takes 128 bytes. */
void kv_set_vport_render_data(vport_tbl* record, const pnt_3d* points, int32_t count, double factor,
                              int32_t mode, int32_t option, const char* text);
void kv_get_vport_render_data(const vport_tbl* record, pnt_3d* points, int32_t* count,
                              double* factor, int32_t* mode, int32_t* option, char* text);
int32_t kv_set_vport_circle_zoom(vport_tbl* record, int32_t percent);

/* Grid and snap. A negative grid spacing is stored as 0, a snap spacing not
   above 1e-7 as 1; the snap angle is kept within -90 to 90 degrees. */
void kv_set_grid_style(int32_t style, int32_t kind, double x_spacing, double y_spacing,
                       vport_tbl* record);
int32_t kv_set_grid_status(int32_t on, vport_tbl* record);
void kv_set_snap_style(int32_t style, double base_x, double base_y, double x_spacing,
                       double y_spacing, int32_t isopair, vport_tbl* record);
int32_t kv_set_snap_status(int32_t on, vport_tbl* record);
double kv_set_snap_angle(double angle, vport_tbl* record);
/* Moves the point to the nearest point of the snap lattice and returns 0; 1
   and the point left alone when there is no record or snap is off. A spacing
   not above 1e-7 leaves that coordinate alone. */
int32_t kv_adjust_to_snap_grid(const vport_tbl* record, pnt_2d* point);

/* ---- Block records and dimension styles ---- */

typedef struct block_tbl {
  char name[32];
  uint32_t handle;
} block_tbl;

/* The dimension variables carry the names of their DXF variables. */
typedef struct dimstyle_tbl {
  uint32_t handle;
  char name[32];
  int32_t flags;
  char dimpost[14];
  char dimapost[32];
  uint8_t reserved[38];
  char dimblk[32];
  char dimblk1[32];
  char dimblk2[32];
  double dimscale;
  double dimasz;
  double dimexo;
  double dimdli;
  double dimexe;
  double dimrnd;
  double dimdle;
  double dimtp;
  double dimtm;
  double dimtxt;
  double dimcen;
  double dimtsz;
  double dimaltf;
  double dimlfac;
  double dimtvp;
  double dimtfac;
  double dimgap;
  int32_t dimtol;
  int32_t dimlim;
  int32_t dimtih;
  int32_t dimtoh;
  int32_t dimse1;
  int32_t dimse2;
  int32_t dimtad;
  int32_t dimzin;
  int32_t dimalt;
  int32_t dimaltd;
  int32_t dimtofl;
  int32_t dimsah;
  int32_t dimtix;
  int32_t dimsoxd;
  int32_t dimclrd;
  int32_t dimclre;
  int32_t dimclrt;
  int32_t dimunit;
  int32_t dimdec;
  int32_t dimtdec;
  int32_t dimaltu;
  int32_t dimaltz;
  int32_t dimalttd;
  /* Handle of the dimension text style. */
  uint32_t dimtxsty;
  int32_t dimaunit;
  int32_t dimjust;
  int32_t dimsd1;
  int32_t dimsd2;
  int32_t dimtolj;
  int32_t dimtzin;
  int32_t dimalttz;
  int32_t dimfit;
  int32_t dimupt;
} dimstyle_tbl;

/* A null name keeps "NONAME". */
block_tbl* kv_create_block_tbl(const char* name);
void kv_init_block_tbl(block_tbl* record);
void kv_purge_block_tbl(block_tbl* record);
dimstyle_tbl* kv_create_dimstyle_tbl(const char* name);
void kv_init_dimstyle_tbl(dimstyle_tbl* record);
void kv_purge_dimstyle_tbl(dimstyle_tbl* record);

#ifdef __cplusplus
}
#endif

#endif
