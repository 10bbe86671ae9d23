#ifndef DISPLAY_KVCONSTRUCT_H
#define DISPLAY_KVCONSTRUCT_H
/* kvview: interactive constructions. Each machine takes one input event at a
   device point per call, keeps all it needs in a state record the caller owns
   and shows the entity to come as an inverting rubber band; it returns 1 when
   the call added an entity to the drawing. The kv_const_ builders make an
   entity from given points with the drawing's pending properties; it is not
   yet in the drawing. */

#include "database/kvscreen.h"
#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Tool codes of the slot passed by address; the machine sets it to 0 when its
   entity is complete. */
enum {
  KV_TOOL_NONE = 0,
  KV_TOOL_RESET = 1,
  KV_TOOL_ARC_3P = 2,
  KV_TOOL_ARC_SCA = 3,
  KV_TOOL_ARC_SCE = 4,
  KV_TOOL_ARC_SCL = 5,
  KV_TOOL_ARC_SER = 6,
  KV_TOOL_LINE = 7,
  KV_TOOL_LINE_ORTHO = 8,
  KV_TOOL_CIRCLE_3P = 10,
  KV_TOOL_CIRCLE_2P = 11,
  KV_TOOL_CIRCLE_CR = 12,
  KV_TOOL_CIRCLE_T3L = 13,
  KV_TOOL_PLINE_THIN = 14,
  KV_TOOL_PLINE = 15,
  KV_TOOL_TEXT = 19,
  KV_TOOL_LINE_CHAIN = 20,
  KV_TOOL_LINE_ACT = 21,
  KV_TOOL_POINT = 30,
  KV_TOOL_LINE_ENTITIES = 60,
  KV_TOOL_PLINE_ORTHO = 61,
  KV_TOOL_PLINE_ORTHO_2 = 62
};

/* Typed-input flags of the state records. */
#define KV_TYPED_FIRST 0x20000
#define KV_TYPED_SECOND 0x40000
#define KV_TYPED_THIRD 0x80000
/* Polyline state: finish at the next call. */
#define KV_PLINE_FINISH 0x400000

/* Vertices a polyline state holds; a place is refused at one below. */
#define KV_PLINE_VERTICES 600

/* A device point in pixels; negative coordinates mean unset where a record
   says so. */
typedef struct device_pnt {
  int32_t x;
  int32_t y;
} device_pnt;

typedef struct device_line_state {
  int32_t caller[2];
  pnt_3d first;
  pnt_3d second;
  device_pnt first_device;
  device_pnt second_device;
  int32_t count;
  int32_t typed;
  int32_t last_event;
  int32_t armed;
  int32_t blip_mode;
  /* x0, y0, x1, y1. */
  int32_t band[4];
} device_line_state;

typedef struct device_arc_state {
  int32_t caller[2];
  pnt_2d points[3];
  device_pnt devices[3];
  int32_t count;
  /* The last arc the chord-length tool showed. */
  arc_2d shown;
  int32_t typed;
  int32_t last_event;
  int32_t armed;
  pnt_3d typed_points[3];
  int32_t blip_mode;
  /* The arguments of a GDI Arc: box left, top, right, bottom, start x, y, end
     x, y. */
  int32_t band[8];
} device_arc_state;

typedef struct device_circle_state {
  int32_t caller[2];
  pnt_2d points[3];
  device_pnt devices[3];
  int32_t count;
  /* Set and read by the draw tool only. */
  int32_t typed;
  int32_t last_event;
  int32_t blip_mode;
  pnt_3d typed_points[3];
  int32_t armed;
  /* Ellipse box left, top, right, bottom. */
  int32_t band[4];
} device_circle_state;

typedef struct device_pnt_state {
  int32_t caller[2];
  pnt_2d point;
  device_pnt device;
  int32_t last_event;
  int32_t blip_mode;
  int32_t armed;
  int32_t display_mode;
} device_pnt_state;

typedef struct device_pline_state {
  /* Written by the machine on every call with a polyline code. */
  int32_t tool;
  int32_t caller;
  pnt_3d vertices[KV_PLINE_VERTICES];
  device_pnt devices[KV_PLINE_VERTICES];
  /* The bulge of the side that ends at the vertex. */
  double bulges[KV_PLINE_VERTICES];
  int32_t count;
  int32_t flags;
  int32_t last_event;
  int32_t armed;
  int32_t blip_mode;
  int32_t band[4];
  device_arc_state arc;
} device_pline_state;

typedef struct device_text_state {
  /* The draw tool sets the first to 1 once a typed insertion point is placed
     and keeps the viewport slot in the second. */
  int32_t caller[3];
  pnt_3d insertion;
  pnt_3d direction;
  device_pnt insertion_device;
  device_pnt direction_device;
  int32_t count;
  int32_t typed;
  int32_t last_event;
  /* Kept as the caller set it. */
  int32_t blip_mode;
  /* World units. */
  double box_height;
  double box_width;
  /* Degrees added to the direction of the two points. */
  double angle_offset;
  /* Degrees, written by the rubber band. */
  double text_angle;
  /* Pixels, for the draw tool. */
  int32_t box_height_pixels;
  int32_t box_width_pixels;
  int32_t armed;
  /* Insertion and direction device points as last shown. */
  int32_t band[4];
} device_text_state;

/* Machines: (context, tool-code slot, event code, device x, device y, state). */
int32_t kv_draw_device_arc(scrn_glb* context, int32_t* tool, int32_t event, int32_t x, int32_t y,
                           device_arc_state* state);
int32_t kv_draw_device_circle(scrn_glb* context, int32_t* tool, int32_t event, int32_t x, int32_t y,
                              device_circle_state* state);
int32_t kv_draw_device_line(scrn_glb* context, int32_t* tool, int32_t event, int32_t x, int32_t y,
                            device_line_state* state);
int32_t kv_draw_device_pline(scrn_glb* context, int32_t* tool, int32_t event, int32_t x, int32_t y,
                             device_pline_state* state);
int32_t kv_draw_device_pnt(scrn_glb* context, int32_t* tool, int32_t event, int32_t x, int32_t y,
                           device_pnt_state* state);
int32_t kv_draw_device_text(scrn_glb* context, int32_t* tool, int32_t event, int32_t x, int32_t y,
                            device_text_state* state);

/* Lines: both points at the drawing's elevation; no pending properties. The
   orthogonal form first turns the second point, in the caller's record, onto
   the axis direction nearest to it about the first. */
entity* kv_const_line_seg(scrn_glb* context, const pnt_3d* first, const pnt_3d* second);
entity* kv_const_line_ortho(scrn_glb* context, const pnt_3d* first, pnt_3d* second);

/* Arcs, read as x and y: through three points; start, centre and a point on
   the end direction (the act angle wins when set); start, centre and end;
   start, centre and the act length as chord (the third point chooses the
   side); start, end and radius (the act radius, else the distance from the end
   to the third point); and the arc of a radius tangent to two lines in the
   sector of the pick point. */
entity* kv_const_arc_3p(scrn_glb* context, const pnt_2d* p1, const pnt_2d* p2, const pnt_2d* p3);
entity* kv_const_arc_sca(scrn_glb* context, const pnt_2d* start, const pnt_2d* centre,
                         const pnt_2d* third);
entity* kv_const_arc_sce(scrn_glb* context, const pnt_2d* start, const pnt_2d* centre,
                         const pnt_2d* end);
entity* kv_const_arc_scl(scrn_glb* context, const pnt_2d* start, const pnt_2d* centre,
                         const pnt_2d* third);
entity* kv_const_arc_ser(scrn_glb* context, const pnt_2d* start, const pnt_2d* end,
                         const pnt_2d* third);
entity* kv_const_arc_ttr(scrn_glb* context, const pnt_2d* pick, const line_2d* first,
                         const line_2d* second, double radius);

/* Circles, read as x and y: through three points, on a diameter, centre and a
   point on it, tangent to the sides of a triangle. */
entity* kv_const_circle_3p(scrn_glb* context, const pnt_2d* p1, const pnt_2d* p2, const pnt_2d* p3);
entity* kv_const_circle_2p(scrn_glb* context, const pnt_2d* p1, const pnt_2d* p2);
entity* kv_const_circle_cr(scrn_glb* context, const pnt_2d* centre, const pnt_2d* point);
entity* kv_const_circle_t3l(scrn_glb* context, const pnt_2d* p1, const pnt_2d* p2,
                            const pnt_2d* p3);

/* The polyline of the state's vertices, each with the bulge of the side it
   starts; null for fewer than two. */
entity* kv_const_pline(scrn_glb* context, device_pline_state* state);

#ifdef __cplusplus
}
#endif

#endif
