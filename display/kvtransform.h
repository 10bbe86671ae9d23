#ifndef DISPLAY_KVTRANSFORM_H
#define DISPLAY_KVTRANSFORM_H
/* kvview: viewport points (pixels from the current viewport's left and bottom
   edges, fractional) to device pixels. A fraction rounds up only above
   0.50000015, so halves and negative values go towards zero. */

#include "database/kvscreen.h"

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

#ifdef __cplusplus
}
#endif

#endif
