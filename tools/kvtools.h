#ifndef TOOLS_KVTOOLS_H
#define TOOLS_KVTOOLS_H
/* kvtools: the interactive tools of a host window showing an engine drawing.
   Every export runs one step on the screen context the host passes first and
   keeps nothing of its own: what lasts lies in the context (its tool work
   area, osnap_request, select_state, preview_state) and in its drawing. */

#include "database/kvscreen.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Object-snap modes, one bit a request. */
enum {
  KV_OSNAP_OCTANT = 1,
  KV_OSNAP_QUADRANT = 2,
  KV_OSNAP_ANGLE = 4,
  KV_OSNAP_FEATURE = 8,
  KV_OSNAP_CENTER = 16,
  KV_OSNAP_INSERTION = 32,
  KV_OSNAP_MIDPOINT = 64,
  KV_OSNAP_PERPENDICULAR = 128,
  KV_OSNAP_NODE = 256,
  KV_OSNAP_TANGENT = 512,
  KV_OSNAP_ENDPOINT = 1024,
  KV_OSNAP_INTERSECTION = 2048,
  KV_OSNAP_VERTEX = 4096
};

/* Byte positions of the construction state records in the tool work area. */
enum {
  KV_TOOL_AREA_ARC = 0,
  KV_TOOL_AREA_CIRCLE = 280,
  KV_TOOL_AREA_LINE = 520,
  KV_TOOL_AREA_POINT = 856,
  KV_TOOL_AREA_PLINE = 912,
  KV_TOOL_AREA_TEXT = 59192
};

/* One step of an interactive construction. Kind 0 starts the tool, 1 snaps
   first when a snap mode is set, 3 takes typed input from kvdialog; others go
   to the construction machine as its event code. 1 when the step added an
   entity or was given up, else 0 (also for tool code 0 or a null context). */
int32_t kv_draw_tool(scrn_glb* context, int32_t tool, int32_t kind, int32_t x, int32_t y);

/* Selection: single pick, rectangle, fence, polygon, multiple pick and the
   pick list's show and undo steps. 1 when something was selected or shown. */
int32_t kv_pick_tool(scrn_glb* context, int32_t type, int32_t kind, int32_t x, int32_t y);

/* The object-snap request; 1, or 0 for a null context. The points are copied. */
int32_t kv_set_osnap_properties(scrn_glb* context, entity* snap_entity, const pnt_3d* pick_points,
                                int32_t pick_count, int32_t snap_mode, int32_t device_x,
                                int32_t device_y, int32_t sub_mode, double snap_angle,
                                double angle_base, const pnt_3d* from_point);
int32_t kv_get_osnap_properties(const scrn_glb* context, int32_t reserved, pnt_3d* pick_points,
                                int32_t* pick_count, int32_t* snap_mode, int32_t* device_x,
                                int32_t* device_y, int32_t* sub_mode, double* snap_angle,
                                double* angle_base, pnt_3d* from_point);
/* The snapped world point: 1 (the mode is then cleared), 2 for an angle point
   outside an arc's sweep (written, the mode kept), else 0 and nothing written. */
int32_t kv_osnap_entity(scrn_glb* context, pnt_3d* point);

/* The print preview of the window: 1 while it runs, 0 when it ends. */
int32_t kv_print_preview(scrn_glb* context, int32_t on, int32_t x, int32_t y, int32_t mode,
                         double scale, int32_t paper_units, double paper_width, double paper_height,
                         int32_t tile_count);

#ifdef __cplusplus
}
#endif

#endif
