#ifndef DATABASE_KVSCREEN_H
#define DATABASE_KVSCREEN_H
/* kvbase: the screen context, the per-window record that binds a window to the
   drawing it shows and that the display and tool libraries share. */

#include "database/kvconvert.h"
#include "database/kventity.h"
#include "database/kvshape.h"
#include "database/kvtable.h"
#include "database/kvtoolstate.h"
#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"
#include "platform/gdi/objects.h"
#include "platform/ui/window_api.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Slot tables: a slot points to a record of the context's drawing and owns
   nothing; a number outside its table names no slot. */
#define KV_VPORT_SLOTS 50
#define KV_LAYER_SLOTS 256
#define KV_LINE_STYLE_SLOTS 48
#define KV_MATERIAL_SLOTS 100
/* Entries of the side table; one more is allocated. */
#define KV_SIDE_TABLE_ENTRIES 1000
/* Bytes of the tool library's work area. */
#define KV_TOOL_AREA_SIZE 61944
#define KV_TEXT_FRAME_WORDS 94
#define KV_FONT_PATH_SIZE 128
/* Elements of a loaded dash pattern: twelve and the first one split. */
#define KV_DASH_ELEMENTS 13
/* Window corners, fence or polygon vertices a pick keeps. */
#define KV_PICK_DEFPNTS 20

/* Mapping modes: the unit of printing. */
enum {
  KV_MAP_DEVICE = 1,
  KV_MAP_LOMETRIC = 2,
  KV_MAP_HIMETRIC = 3,
  KV_MAP_LOENGLISH = 4,
  KV_MAP_HIENGLISH = 5,
  KV_MAP_TWIPS = 6,
  KV_MAP_ISOTROPIC = 7,
  KV_MAP_ANISOTROPIC = 8
};

/* Handles of the windowing and drawing layer; only passed on here. */
struct HDC__;
struct HWND__;
struct HPALETTE__;
struct HPEN__;
struct LOGPALETTE;

typedef struct scrn_glb {
  struct HDC__* hdc;
  struct HWND__* hwnd;
  struct HPALETTE__* palette;
  /* Selected before `palette`; put back when the palette is freed. */
  struct HPALETTE__* previous_palette;
  struct LOGPALETTE* palette_record;
  struct HPEN__* pen;
  /* Not owned. */
  data_area* drawing;
  /* 1: drawing happens between BeginPaint and EndPaint; otherwise into hdc. */
  int32_t paint_mode;
  int32_t current_layer_slot;
  int32_t layer_count;
  int32_t line_style_count;
  int32_t material_count;
  int32_t picture_limit;
  /* 0 to 255 or 9000 to 9007 overrides the current colour; 256 nothing. */
  int32_t temp_color;
  int32_t fill_mode;
  int32_t fill_style;
  int32_t fill_color;
  int32_t curve_segments;
  int32_t color;
  int32_t current_line_style_slot;
  int32_t current_viewport;
  /* Smallest x, smallest y, largest x, largest y drawn, in device units. */
  int32_t drawn_box[4];
  int32_t color_mode;
  int32_t viewport_count;
  int32_t dxf_version;
  int32_t spare_setting;
  int32_t background;
  /* The slot drawn on its own, -1 otherwise. */
  int32_t selected_viewport;
  int32_t pick_box;
  int32_t pick_style;
  /* The viewport slot of each on-screen place, -1 for a free place. A place's
     index is also that of an entity's places and drawing_list. */
  int32_t onscreen_vport[KV_SCREEN_VIEWPORTS];
  int32_t text_state[2];
  /* x1, y1, x2, y2. */
  double world_window[4];
  int32_t pick_state[2];
  char temp_line_style[32];
  /* The text font whose shapes are loaded. */
  char text_font[32];
  char* symbol_names[KV_SHAPE_CODES];
  char* font_names[KV_SHAPE_CODES];
  /* The engine settings file naming the font and symbol folders; the bytes
     after its terminator are spaces, and files save all of them. */
  char font_path[KV_FONT_PATH_SIZE];
  vport_tbl* vport_slot[KV_VPORT_SLOTS];
  layer_tbl* layer_slot[KV_LAYER_SLOTS];
  ltype_tbl* line_style_slot[KV_LINE_STYLE_SLOTS];
  material_tbl* material_slot[KV_MATERIAL_SLOTS];
  /* The top-level insert whose drawing lists receive everything its block's
     entities record; null otherwise, when each entity records into its own. */
  entity* draw_entity;
  /* Shared by every context and never freed: nothing reads or writes its
     entries. */
  void** side_table;
  list_hdr* font_shapes[KV_SHAPE_CODES];
  list_hdr* symbol_shapes[KV_SHAPE_CODES];
  /* Entities of the display library's rendering, owned. */
  list_hdr render_list;
  /* Records made when text is exploded, owned. */
  list_hdr explode_list;
  /* Entities found by a pick search, not owned. */
  list_hdr pick_list;
  pnt_2d saved_point_1;
  pnt_2d saved_point_2;
  int32_t blk_active;
  int32_t blk_nested;
  int32_t outline_vport;
  int32_t file_type;
  /* The block-insertion transform. */
  double blk_matrix[16];
  pnt_3d blk_offset;
  pnt_3d blk_base;
  pnt_3d blk_insert_pnt;
  /* 1 while an insert with a negative scale factor is drawn. */
  int32_t mirrored_insert;
  /* While walk_suppressed is 1, copies of the 3D faces drawn, with world
     corners, go to its tail (datatype 17); owned by whoever set it. */
  list_hdr* face_list;
  /* Extents gathered by the display library; empty to begin with. */
  pnt_3d extents_min;
  pnt_3d extents_max;
  char saved_name[32];
  /* The current UCS; the axes are directions. */
  pnt_3d ucs_origin;
  pnt_3d ucs_xaxis;
  pnt_3d ucs_yaxis;
  int32_t text_frame[KV_TEXT_FRAME_WORDS];
  char ucsicon_block[32];
  entity* ucsicon_insert;
  int32_t no_draw;
  /* 1 until the first full redraw of the window. */
  int32_t first_draw;
  int32_t map_mode;
  int32_t pen_width;
  /* The tool library's work area, KV_TOOL_AREA_SIZE bytes, owned: a private
     mapping whose pages are made on their first write. */
  void* tool_area;
  /* The world point of the last object snap; snap_point_pending stays
     nonzero until a construction takes it. */
  pnt_3d snap_point;
  int32_t snap_point_pending;
  /* The tool library's object-snap request, selection and print preview. */
  struct osnap_request osnap_request;
  struct select_state select_state;
  struct preview_state preview_state;

  /* The display library's own state. */
  PAINTSTRUCT paint_info;
  /* The pen the colour pen displaced, and the line-type pen. */
  struct HPEN__* saved_pen;
  struct HPEN__* style_pen;
  /* Pen colours by palette slot, palette-relative. */
  uint32_t pen_colors[256];
  /* The entries of the logical palette as last written. */
  PALETTEENTRY pal_entries[256];
  int32_t max_x;
  int32_t max_y;
  int32_t graphics_on;
  int32_t screen_set_up;
  /* While set, map_mode stands for the device's mapping mode. */
  int32_t printing;
  /* The header's extents as they stood when the screen was set up. */
  pnt_3d initial_extents_min;
  pnt_3d initial_extents_max;
  /* Raster operation around each entity, 0 for none. */
  int32_t rop_override;
  int32_t pen_down;
  /* Dash pattern of the current line type; length 0 draws solid. */
  double pattern_length;
  int32_t dash_count;
  double dash_length[KV_DASH_ELEMENTS];
  int32_t dash_pen[KV_DASH_ELEMENTS];
  /* What BYBLOCK resolves to inside a block, each with its flag. */
  int32_t block_color;
  int32_t block_layer;
  int32_t block_ltype;
  int32_t block_color_set;
  int32_t block_layer_set;
  int32_t block_ltype_set;
  int32_t replaying;
  int32_t pick_mode;
  /* 1 while wide lines are filled as polygons. */
  int32_t wide_lines;
  /* Above 0 the viewport frames are drawn. */
  int32_t border_width;
  int32_t mouse_x;
  int32_t mouse_y;
  /* The slot of the paper-space viewport through which paper viewports are
     placed on the device. */
  int32_t paper_vport;
  /* A draw flag per viewport slot: 0 or more draws the slot. */
  int32_t vport_order[KV_VPORT_SLOTS];
  /* 1 while a renderer wants its transformed points booked into the extents
     and into the bounds of cur_entity (block_owner for block points). */
  int32_t recording;
  entity* cur_entity;
  entity* block_owner;
  /* Added to every point by kv_world_to_device. */
  pnt_3d world_offset;
  /* While on, the 3 x 3 matrix moves viewport points in kv_world_to_device. */
  int32_t device_matrix_on;
  double device_matrix[9];
  /* 1 while a primitive draws into its first viewport. */
  int32_t first_vport;
  /* 1 while the drawing extents are measured: points are transformed, nothing
     is drawn. */
  int32_t measuring;
  /* 1 leaves the entities out of the first full redraw. */
  int32_t walk_suppressed;
  /* The segment the last pick test hit: device x1, y1, z1, x2, y2, its two
     untransformed points and the indexes of its polyline points. */
  double pick_hit_line[5];
  pnt_3d pick_hit_points[2];
  int32_t pick_hit_index[2];

  /* Texts and shapes. font_path names the engine settings file, text_font the
     style the vector font in font_shapes was loaded for. */
  char shape_file[KV_FONT_PATH_SIZE];
  /* A font file that would not load; it counts as missing from then on. */
  char failed_font[KV_FONT_PATH_SIZE];
  /* The file of the font in font_shapes. */
  char loaded_font[KV_FONT_PATH_SIZE];
  int32_t font_loaded;
  /* 1 while font_shapes and font_names are those of a font the display library keeps
     for the run: the context uses them and never frees them. */
  int32_t font_shared;
  /* Values 1 to 3 of the font's glyph 0; modes 2: vertical forms. */
  int32_t font_above;
  int32_t font_below;
  int32_t font_modes;
  int32_t vertical_text;
  /* A vector of n font units is n * glyph_scale * x_scale world units. */
  double glyph_scale;
  double x_scale;
  double text_rotation;
  double text_oblique;
  double text_z;
  /* While on, the 3 x 3 matrix (row vectors) places glyph points. */
  int32_t glyph_matrix_on;
  double glyph_matrix[9];
  ecs_def entity_cs;
  /* Entry 0 is the top. */
  pnt_2d pen_stack[4];
  int32_t skip_next_record;
  /* 1 while strokes go to explode_list instead of the device. */
  int32_t exploding;
  /* The polyline drawn last: 1 when it is closed, and its flags as words: 2D
     path, closed, closed in N, polyface, line-type continuous, curve-fit,
     spline-fit, polygon mesh, 3D, point arrays, filled. */
  int32_t pline_closed;
  int32_t pline_flags[11];

  /* Picking: the window corners, fence or polygon vertices in device units,
     the point of a single pick and its nearest hit so far. The entity fields
     name entities of the drawing; pick_owner is the dimension or insert whose
     contents a multiple pick tests. */
  int32_t pick_defpnt_count;
  pnt_2d pick_defpnts[KV_PICK_DEFPNTS];
  pnt_2d pick_point;
  double pick_distance;
  entity* pick_entity;
  entity* pick_blkentity;
  entity* pick_owner;
  double pick_window[4];
  /* Opened by kv_open_printer, owned. */
  struct HDC__* printer_dc;
} scrn_glb;

/* A new context, or null. */
scrn_glb* kv_create_scrn_glb(void);
/* Frees the context and all it owns, not the drawing nor the picked entities;
   0, also for null. */
int32_t kv_purge_scrn_glb(scrn_glb* context);
/* Frees each record of the list and then the list. */
int32_t kv_purge_explode_list(list_hdr* list);
/* Puts the previous palette back and deletes the context's palette and its record. */
void kv_purge_logpalette(scrn_glb* context);

/* Accessors: a null context changes nothing and gives 0 (1 for the map mode). */
int32_t kv_set_font_path(scrn_glb* context, const char* path);
int32_t kv_get_font_path(const scrn_glb* context, char* buffer);
int32_t kv_set_map_mode(scrn_glb* context, int32_t mode);
int32_t kv_get_map_mode(const scrn_glb* context);
int32_t kv_set_file_type(scrn_glb* context, int32_t value);
int32_t kv_get_file_type(const scrn_glb* context);
int32_t kv_set_outline_vport(scrn_glb* context, int32_t value);
int32_t kv_get_outline_vport(const scrn_glb* context);
int32_t kv_set_no_draw(scrn_glb* context, int32_t value);
int32_t kv_get_no_draw(const scrn_glb* context);
void kv_set_temp_linestyle(scrn_glb* context, const char* name);

/* Composes the placement of an INSERT entity into blk_matrix, before the
   enclosing block's transform. */
void kv_set_block_matrix(scrn_glb* context, const entity* insert);

/* Records by name: the context's slots first, then with flag 1 the drawing's
   list; null when not found. */
layer_tbl* kv_get_layer(const scrn_glb* context, int32_t flag, const char* name);
ltype_tbl* kv_get_line_style(const scrn_glb* context, int32_t flag, const char* name);
vport_tbl* kv_get_vport(const scrn_glb* context, int32_t flag, const char* name);
/* The first material slot of that name, or -1. */
int32_t kv_get_material_id(const scrn_glb* context, const char* name);

/* Layer status by name through the slots; "KV_ALL" changes every occupied
   slot. 1 when something changed, 0 when no slot holds the name. Switching
   off also freezes. */
int32_t kv_set_layer_on(scrn_glb* context, const char* name);
int32_t kv_set_layer_off(scrn_glb* context, const char* name);
int32_t kv_set_layer_locked(scrn_glb* context, const char* name);
/* 1 when the entity's layer is shown: decided by the first occupied slot of
   that name that is frozen or on. */
int32_t kv_layer_thawed(const scrn_glb* context, const entity* record);

/* Entities of the drawing on occupied slots' layers neither frozen nor locked,
   once per matching slot; null when there are none. */
list_hdr* kv_find_all_entities(const scrn_glb* context);
/* 1 when the entity's extrusion is the normal of the drawing's UCS. */
int32_t kv_entity_in_ucs(const scrn_glb* context, const entity* record);
/* The view rectangles of the on-screen places showing the viewport slot. */
void kv_init_entity_vport_rect(const scrn_glb* context, entity* record, int32_t slot);
void kv_update_entity_view_rect(const scrn_glb* context, entity* record, int32_t slot, double x,
                                double y);

/* Viewport slots. A slot number outside 0 to 49 or an empty slot changes
   nothing and gives 0 unless said otherwise. */
/* On 1 or 0; slot -1 switches every viewport off. The previous status, or -1
   when nothing could be done (four slots on screen already). */
int32_t kv_set_vport_status(scrn_glb* context, int32_t on, int32_t slot);
int32_t kv_get_vport_status(const scrn_glb* context, int32_t slot);
int32_t kv_set_current_viewport(scrn_glb* context, int32_t slot);
int32_t kv_get_current_viewport(const scrn_glb* context);
/* The world window x1, y1, x2, y2; the slot number. A rectangle without
   height leaves the view and gives 0. */
int32_t kv_set_vport_world(scrn_glb* context, int32_t slot, const double* rect);
int32_t kv_get_vport_world(const scrn_glb* context, int32_t slot, double* rect);
int32_t kv_set_vport_loc(scrn_glb* context, int32_t slot, const pnt_2d* lower_left,
                         const pnt_2d* upper_right);
int32_t kv_get_vport_device_boundary(const scrn_glb* context, int32_t slot, int32_t* left,
                                     int32_t* top, int32_t* right, int32_t* bottom);
double kv_set_vport_scalefactor(scrn_glb* context, int32_t slot, double value);
/* 1.0 for an empty slot. */
double kv_get_vport_scalefactor(const scrn_glb* context, int32_t slot);

/* Per-viewport settings; setters return the previous value. The vector
   functions write into their first argument and return it. */
pnt_3d* kv_set_viewport_target(pnt_3d* previous, scrn_glb* context, int32_t slot,
                               const pnt_3d* target);
pnt_3d* kv_get_viewport_target(pnt_3d* out, const scrn_glb* context, int32_t slot, pnt_3d* scratch);
/* Stores the unit vector of the direction. */
pnt_3d* kv_set_viewport_viewdir(pnt_3d* previous, scrn_glb* context, int32_t slot,
                                const pnt_3d* direction);
pnt_3d* kv_get_viewport_viewdir(pnt_3d* out, const scrn_glb* context, int32_t slot,
                                pnt_3d* scratch);
double kv_set_viewport_viewdist(scrn_glb* context, int32_t slot, double value);
double kv_get_viewport_viewdist(const scrn_glb* context, int32_t slot);
double kv_set_viewport_twistangle(scrn_glb* context, int32_t slot, double angle);
double kv_get_viewport_twistangle(const scrn_glb* context, int32_t slot);
int32_t kv_set_vport_twist_angle_status(scrn_glb* context, int32_t slot, int32_t on);
int32_t kv_get_vport_twist_angle_status(const scrn_glb* context, int32_t slot);
/* The status 9000 goes to every occupied slot. */
void kv_set_vport_ucsicon_status(scrn_glb* context, int32_t slot, int32_t status);
double kv_set_viewport_snapangle(scrn_glb* context, int32_t slot, double angle);
double kv_get_viewport_snapangle(const scrn_glb* context, int32_t slot);
int32_t kv_set_viewport_snap_status(scrn_glb* context, int32_t slot, int32_t on);
int32_t kv_get_viewport_snap_status(const scrn_glb* context, int32_t slot);
int32_t kv_set_viewport_grid_status(scrn_glb* context, int32_t slot, int32_t on);
int32_t kv_get_viewport_grid_status(const scrn_glb* context, int32_t slot);
int32_t kv_set_viewport_grid_style(scrn_glb* context, int32_t slot, int32_t style);
int32_t kv_get_viewport_grid_style(const scrn_glb* context, int32_t slot);
int32_t kv_set_viewport_snap_style(scrn_glb* context, int32_t slot, int32_t style);
int32_t kv_get_viewport_snap_style(const scrn_glb* context, int32_t slot);
/* Spacings below -1e-7 are stored as 0; the setters return 1. */
int32_t kv_set_viewport_grid_spacing(scrn_glb* context, int32_t slot, double x, double y);
int32_t kv_get_viewport_grid_spacing(const scrn_glb* context, int32_t slot, double* x, double* y);
int32_t kv_set_viewport_snap_spacing(scrn_glb* context, int32_t slot, double x, double y);
int32_t kv_get_viewport_snap_spacing(const scrn_glb* context, int32_t slot, double* x, double* y);

/* New viewports, not added to the drawing; the context is not used.
   Rectangles are x1, y1, x2, y2; the view direction is given as a radius and
   the two angles of spherical coordinates. A world rectangle without height
   leaves the record's default view. */
vport_tbl* kv_construct_paper_vport(const scrn_glb* context, const char* name, const double* paper,
                                    const double* world, const double* spherical,
                                    const pnt_3d* target);
vport_tbl* kv_construct_screen_vport(const scrn_glb* context, const char* name,
                                     const double* boundary, const double* world,
                                     const double* spherical, const pnt_3d* target);

#ifdef __cplusplus
}
#endif

#endif
