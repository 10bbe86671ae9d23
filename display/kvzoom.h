#ifndef DISPLAY_KVZOOM_H
#define DISPLAY_KVZOOM_H
/* kvview: changing what a viewport shows: its centre, height and aspect, its
   target and the record of the last zoom. Each ends by recomputing the
   viewport; none redraws. */

#include "database/kvscreen.h"
#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The slot; 0 without a context or record. */
int32_t kv_zoom_vport_center(scrn_glb* context, int32_t slot, pnt_2d center, double height);
int32_t kv_zoom_point(scrn_glb* context, int32_t slot, pnt_2d point, double factor);
/* Only the window's centre and height count. */
int32_t kv_zoom_window(scrn_glb* context, int32_t slot, rect_2d window);
int32_t kv_zoom_vport_limits(scrn_glb* context, int32_t slot);
int32_t kv_zoom_vport_extents(scrn_glb* context, int32_t slot);
/* In the on-screen viewport under the point (kind 1: under the device
   rectangle's centre): kind 1 zooms to the rectangle, 2 about the point by
   the factor, 3 to the extents, any other to the limits. 0, or 1 when no
   viewport is there. */
int32_t kv_zoom_vport(scrn_glb* context, int32_t x, int32_t y, int32_t kind,
                      const rect_2d* device_rect, double factor);
int32_t kv_zoom_device_window(scrn_glb* context, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
/* Moves the view by PANPERCENT of the limits per step, or by (dx, dy) when
   PANPERCENT is 0. While LIMCHECK is 1 the view stops at the limits: 1 when
   it did, 2 when it stayed inside; 0 otherwise, 3 for no movement. */
int32_t kv_pan_vport(scrn_glb* context, int32_t slot, double dx, double dy);
/* Moves the scroll bar (WM_HSCROLL or WM_VSCROLL) by the scroll code and pans
   by a hundredth of the limits' height per position: 1 when the view moved. */
int32_t kv_scroll_vport(scrn_glb* context, int32_t slot, uint32_t message, int32_t code,
                        int32_t* position, int32_t range, int32_t thumb);

#ifdef __cplusplus
}
#endif

#endif
