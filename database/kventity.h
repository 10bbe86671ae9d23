#ifndef DATABASE_KVENTITY_H
#define DATABASE_KVENTITY_H
/* kvbase: the common entity record, its type codes, its drawing lists and the
   entity list of a drawing database. */

#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Type codes of the type record an entity carries. They are a numbering of
   their own and overlap the table codes of the database lists. */
enum {
  ENTITY_POINT = 1,
  ENTITY_LINE = 2,
  ENTITY_CIRCLE = 3,
  ENTITY_ARC = 4,
  ENTITY_TRACE = 5,
  ENTITY_SOLID = 6,
  ENTITY_TEXT = 7,
  ENTITY_SHAPE = 8,
  ENTITY_ATTDEF = 11,
  ENTITY_ATTRIB = 12,
  ENTITY_POLYLINE = 13,
  ENTITY_VERTEX = 14,
  ENTITY_3DLINE = 16,
  ENTITY_3DFACE = 17,
  ENTITY_DIMENSION = 18,
  ENTITY_INSERT = 23,
  ENTITY_VIEWPORT = 26,
  ENTITY_IMAGE = 27,
  ENTITY_LEADER = 30,
  ENTITY_MLINE = 31,
  ENTITY_MTEXT = 32,
  ENTITY_RAY = 33,
  ENTITY_XLINE = 34,
  ENTITY_ELLIPSE = 35,
  ENTITY_SPLINE = 36,
  ENTITY_TOLERANCE = 41,
  /* The main program's boxes; their type record is the display library's. */
  ENTITY_BOX = 45,
  ENTITY_HATCH = 51,
  /* Only while the DXF reader reads one; it becomes a POLYLINE. */
  ENTITY_LWPOLYLINE = 56
};

/* The number of on-screen viewport slots that keep a view rectangle and a
   drawing list per entity. */
#define KV_SCREEN_VIEWPORTS 4

/* An empty box or rectangle: every minimum above its maximum, so that the
   first point grows it to that point. */
#define KV_EMPTY_MIN 1.7e+200
#define KV_EMPTY_MAX (-1.7e+200)

/* What the display keeps of an entity per on-screen place. Most entities of a
   large drawing are never drawn in every place, and an imported one often not
   at all, so the block is made when first written; until then every rectangle
   and mask reads as zero. It belongs to the entity and is kept in no file. */
typedef struct entity_places {
  /* xmin, ymin, xmax, ymax in each slot's view coordinates. */
  rect_2d view_rect[KV_SCREEN_VIEWPORTS];
  /* Bit n: the last drawing touched cell n of a 4 x 4 grid over the viewport. */
  uint16_t pick_cells[KV_SCREEN_VIEWPORTS];
} entity_places;

typedef struct entity {
  uint32_t handle;
  int32_t entity_type;
  char layer[32];
  char line_style[32];
  /* xmin, ymin, zmin, xmax, ymax, zmax in world units. */
  double bdry[6];
  double elevation;
  double thickness;
  int32_t color;
  int32_t space;
  pnt_3d coordsys;
  /* Carried unchanged; nothing interprets it. */
  int32_t reserved;
  double lscale;
  int32_t penwidth;
  int32_t fillstyle;
  int32_t flag;
  int32_t visible;
  double start_width;
  double end_width;
  void* geometry;
  /* Null until the display first writes a view rectangle or a pick cell. */
  entity_places* places;
  list_hdr* extdata;
  list_hdr* drawing_list[KV_SCREEN_VIEWPORTS];
} entity;

/* An item of an entity's drawing list. Kinds 1 and 2 are larger records that
   the display library fills; every other kind may own a point array. */
typedef struct draw_list {
  int32_t kind;
  int32_t words[2];
  pnt_2d* points;
} draw_list;

/* The drawing database, defined in database/kvdata.h. */
typedef struct data_area data_area;

/* Creation and release. A created entity's drawing lists are part of its own
   memory: kv_purge_base_entity frees them with it, and no one else may purge
   them; a list put in their place belongs to the entity and goes with it, and
   so does its places block. */
entity* kv_create_entity(void);
void kv_init_entity(entity* record);
int32_t kv_purge_entity(entity* record);
void kv_purge_base_entity(entity* record);
int32_t kv_purge_entity_data(entity* record);
int32_t kv_purge_extended_data(list_hdr* list);
int32_t kv_purge_entity_list(list_hdr* list);
int32_t kv_clear_entity_list(list_hdr* list);

/* All fields at once. The box is six doubles; the extended-data output, when
   given, receives a copy of the entity's list header. */
void kv_get_entity(int32_t* type, uint32_t* handle, char* layer, char* line_style,
                   double* elevation, double* thickness, int32_t* color, int32_t* space,
                   double* extrusion_x, double* extrusion_y, double* extrusion_z, double* box,
                   int32_t* reserved, double* lscale, int32_t* visible, list_hdr* extdata,
                   const entity* record);
void* kv_set_entity(int32_t type, uint32_t handle, const char* layer, const char* line_style,
                    double elevation, double thickness, int32_t color, int32_t space,
                    double extrusion_x, double extrusion_y, double extrusion_z, const double* box,
                    int32_t reserved, double lscale, int32_t visible, list_hdr* extdata,
                    void* geometry, entity* record);

/* Field accessors: setters return the previous value unless noted. */
uint32_t kv_set_entity_handle(entity* record, uint32_t handle);
uint32_t kv_get_entity_handle(const entity* record);
void kv_set_entity_layer(entity* record, const char* name);
char* kv_get_entity_layer(entity* record);
int32_t kv_get_entity_layervb(const entity* record, char* buffer);
void kv_set_entity_line_style(entity* record, const char* name);
char* kv_get_entity_line_style(entity* record);
int32_t kv_get_entity_line_stylevb(const entity* record, char* buffer);
/* Refuses colours outside 0-256 and 9000-9008 and returns the refused value. */
int32_t kv_set_entity_color(entity* record, int32_t color);
int32_t kv_get_entity_color(const entity* record);
double kv_set_entity_thickness(entity* record, double thickness);
double kv_get_entity_thickness(const entity* record);
pnt_3d kv_set_entity_coordsys(entity* record, const pnt_3d* direction);
pnt_3d kv_get_entity_coordsys(const entity* record);
int32_t kv_set_entity_space(entity* record, int32_t space);
int32_t kv_get_entity_space(const entity* record);
double kv_set_entity_lscale(entity* record, double lscale);
double kv_get_entity_lscale(const entity* record);
entity* kv_set_entity_sewidth(entity* record, double start_width, double end_width);
void kv_get_entity_sewidth(const entity* record, double* start_width, double* end_width);
int32_t kv_set_entity_penwidth(entity* record, int32_t width);
int32_t kv_get_entity_penwidth(const entity* record);
int32_t kv_set_entity_fillstyle(entity* record, int32_t style);
int32_t kv_get_entity_fillstyle(const entity* record);
int32_t kv_set_entity_flag(entity* record, int32_t flag);
int32_t kv_set_entity_fillmode(entity* record, int32_t flag);
int32_t kv_get_entity_flag(const entity* record);
int32_t kv_get_entity_fillmode(const entity* record);
int32_t kv_set_entity_visible(entity* record, int32_t visible);
int32_t kv_get_entity_visible(const entity* record);
/* Returns the previous type record, which the caller frees. */
void* kv_set_entity_geometry(entity* record, int32_t type, void* geometry);
int32_t kv_get_entity_type(const entity* record);
void* kv_get_entity_geometry(const entity* record);
void* kv_get_entity_data(const entity* record);
/* Returns the previous list, which the caller frees. */
list_hdr* kv_set_entity_extdata(entity* record, list_hdr* list);
list_hdr* kv_get_entity_extdata_list(const entity* record);
entity* kv_set_entity_bdry(entity* record, const double* box);
void kv_get_entity_bdry(double* box, const entity* record);

/* The current item of an extended-data list. */
void* kv_get_entity_extdata(const list_hdr* list);
int32_t kv_get_ext_entity_type(const list_hdr* list);

/* The entity list of a database: adding (0) gives the entity a new handle and
   passes it to the database; removing (2) frees the database's entity with the
   given one's type and handle. Result: the new count. */
int32_t kv_update_entity_list(data_area* database, int32_t operation, entity* record);
/* Walks move the list's current item. */
entity* kv_get_first_entity(data_area* database);
entity* kv_get_last_entity(data_area* database);
entity* kv_get_next_entity(data_area* database);
entity* kv_get_prev_entity(data_area* database);
/* Unlinks the current entity and hands it back. */
entity* kv_delete_entity(data_area* database);
entity* kv_find_entity(data_area* database, uint32_t handle);
/* A new entity on the drawing's current layer, line type, colour and UCS. */
entity* kv_create_default_entity(const data_area* database);

/* Extrusion direction tests. */
int32_t kv_entity_in_wcs(const entity* record);

/* Bounding boxes of six doubles. */
void kv_set_entity_boundary(entity* record, const pnt_3d* point);
void kv_update_bdry(double* box, const pnt_3d* point);
void kv_init_entity_bdry(double* box);
void kv_init_entity_view_rects(entity* record);

/* Drawing lists. */
draw_list* kv_create_draw_list(int32_t kind);
void kv_purge_draw_list_item(draw_list* item);
void kv_clear_drawing_list(list_hdr* list);
void kv_purge_drawing_list(list_hdr* list);

#ifdef __cplusplus
}
#endif

#endif
