#ifndef DATABASE_KVTOOLSTATE_H
#define DATABASE_KVTOOLSTATE_H
/* kvbase: the records of the tool library that live in the screen context,
   so that a window's object snap, selection and print preview go on from one
   call to the next. kvbase only holds them; kvtools reads and writes them. */

#include "database/kventity.h"
#include "database/kvtable.h"
#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct osnap_request {
  entity* snap_entity;
  /* The two picks of an intersection snap and their device points (z 0). */
  entity* pick_entity[2];
  pnt_3d pick_point[2];
  int32_t pick_count;
  /* One mode bit; 0 asks for nothing. */
  int32_t snap_mode;
  int32_t device_x;
  int32_t device_y;
  int32_t sub_mode;
  /* Degrees. */
  double snap_angle;
  double angle_base;
  pnt_3d from_point;
} osnap_request;

typedef struct select_state {
  int32_t point_pick;
  int32_t area_pick;
  int32_t active;
  int32_t rubber_band;
  int32_t anchor_x;
  int32_t anchor_y;
  int32_t current_x;
  int32_t current_y;
  int32_t type;
  int32_t last_x;
  int32_t last_y;
  int32_t fence_started;
} select_state;

#define KV_PREVIEW_SAVED 4

typedef struct preview_state {
  double scale;
  int32_t tile_count;
  int32_t paper_units;
  double sheet_width;
  double sheet_height;
  double total_width;
  double total_height;
  double tile_x[3];
  double tile_y[3];
  int32_t preview_on;
  int32_t rows;
  int32_t columns;
  int32_t event;
  int32_t event_x;
  int32_t event_y;
  int32_t ucs_icon_was_on;
  int32_t first_pass;
  int32_t preview_slot;
  int32_t saved_count;
  int32_t saved_slots[KV_PREVIEW_SAVED];
  /* KV_PREVIEW_SAVED records, made when a preview takes the screen and freed
     when it gives it back or with the context. */
  vport_tbl* saved_vports;
  int32_t zoom_step;
  /* Fractions of the window: left, bottom, right, top. */
  double sheet_box[4];
  int32_t sheet_margin;
} preview_state;

#ifdef __cplusplus
}
#endif

#endif
