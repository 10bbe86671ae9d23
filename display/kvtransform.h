#ifndef DISPLAY_KVTRANSFORM_H
#define DISPLAY_KVTRANSFORM_H
/* kvview: the conversions between world points, view points (through a
   viewport's view matrix), viewport points (pixels from the current
   viewport's left and bottom edges, fractional) and device pixels. A fraction
   rounds up only above 0.50000015, so halves and negative values go towards
   zero. */

#include "database/kvscreen.h"
#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 1 when the point lies in the viewport's rectangle; outside, the clipped
   form writes nothing. 0 without a context or current viewport. */
int32_t kv_get_vport_pnt(const scrn_glb* context, double x, double y, int32_t* device_x,
                         int32_t* device_y);
int32_t kv_get_vport_pnt_nc(const scrn_glb* context, double x, double y, int32_t* device_x,
                            int32_t* device_y);
/* Rounded, and truncated for the screen forms. */
int32_t kv_get_vport_x(const scrn_glb* context, double x);
int32_t kv_get_vport_y(const scrn_glb* context, double y);
int32_t kv_get_screen_x(const scrn_glb* context, double x);
int32_t kv_get_screen_y(const scrn_glb* context, double y);
/* The visible part of a segment in device pixels: 1, or 0 when none is. */
int32_t kv_get_vport_line(const scrn_glb* context, double x1, double y1, double x2, double y2,
                          int32_t* device_x1, int32_t* device_y1, int32_t* device_x2,
                          int32_t* device_y2);

/* The view point of a world point (or a point of the block being drawn)
   through the viewport; the world point, after the UCS, goes to the first
   argument, which is returned. While recording, the point grows the extents
   and the bounds of the entity (the block's insert) being drawn. */
pnt_3d* kv_transform_regpnt(pnt_3d* world_out, scrn_glb* context, vport_tbl* viewport,
                            const pnt_3d* point, pnt_3d* view);
pnt_3d* kv_transform_blkpnt(pnt_3d* world_out, scrn_glb* context, vport_tbl* viewport,
                            const pnt_3d* point, pnt_3d* view);
/* Through the current viewport: 1 inside its rectangle, else 0; the clipped
   form writes nothing outside. 1 without a context. */
int32_t kv_get_device_pnt(scrn_glb* context, double x, double y, double z, int32_t* device_x,
                          int32_t* device_y);
int32_t kv_get_device_pnt_nc(scrn_glb* context, double x, double y, double z, int32_t* device_x,
                             int32_t* device_y);
/* Projected through the slot, placed in the current viewport's rectangle:
   0 inside, 2 outside, 1 without a context or record. */
int32_t kv_get_vport_device_pnt(scrn_glb* context, int32_t slot, double x, double y, double z,
                                int32_t* device_x, int32_t* device_y);
int32_t kv_get_vport_device_pnt_nc(scrn_glb* context, int32_t slot, double x, double y, double z,
                                   int32_t* device_x, int32_t* device_y);
/* The point plus world_offset through the record and, while on, the device
   matrix; 0, 3 without a context. */
int32_t kv_world_to_device(scrn_glb* context, vport_tbl* viewport, const pnt_3d* point,
                           int32_t* device_x, int32_t* device_y);
/* Two world points to truncated device points through the record; 0. */
int32_t kv_get_device_window(scrn_glb* context, vport_tbl* viewport, const pnt_3d* first,
                             const pnt_3d* second, int32_t* x1, int32_t* y1, int32_t* x2,
                             int32_t* y2);

/* 1 when the device point, moved by the slot's origin offset, lies in the
   slot's rectangle, bounds included. */
int32_t kv_point_in_vport(const scrn_glb* context, int32_t slot, int32_t x, int32_t y);
/* Through the first on-screen viewport in the current space that holds the
   point (the _nc form: the first one at all): 0, or 1 with the outputs left
   alone. */
int32_t kv_get_world_pnt(const scrn_glb* context, int32_t x, int32_t y, double* world_x,
                         double* world_y);
int32_t kv_get_world_pnt_nc(const scrn_glb* context, int32_t x, int32_t y, double* world_x,
                            double* world_y);
/* Through the slot: 0; 1 without a context; 2 for an empty slot or (checked
   form) a point outside; 3 for a viewport off or not in the current space. */
int32_t kv_get_vport_world_pnt(const scrn_glb* context, int32_t slot, int32_t x, int32_t y,
                               double* world_x, double* world_y);
int32_t kv_get_vport_world_pnt_nc(const scrn_glb* context, int32_t slot, int32_t x, int32_t y,
                                  double* world_x, double* world_y);
/* The world points of the slot's top-left and bottom-right device corners;
   codes as above. */
int32_t kv_get_vport_world_rect(const scrn_glb* context, int32_t slot, rect_2d* rect);

#ifdef __cplusplus
}
#endif

#endif
