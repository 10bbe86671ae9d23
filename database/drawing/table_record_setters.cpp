// The whole-record setters of layers and viewports, through which their table
// updates replace a record in place.

#include "database/kvdata.h"
#include "database/tables/renamed_records.h"

#include <algorithm>
#include <iterator>

extern "C" {

// A null record is ignored, but name and linetype are read at their first character and must not
// be null. Empty strings select the defaults, layer "0" and line type "CONTINUOUS". The handle is
// not touched, so a replaced layer keeps its own.
void kv_set_layer_tbl(const char* name, int32_t flags, int32_t color, const char* linetype,
                      layer_tbl* record) {
  if (!record) return;
  record->flags = flags;
  record->color = color;
  kv_strcpy(record->linetype, sizeof record->linetype, linetype[0] ? linetype : "CONTINUOUS");
  // Layers are looked up through the database's name index, so the name is not written with a
  // plain copy as the line type is.
  kv::renameRecord(record->name, name[0] ? name : "0");
}

// The record and the point arguments are dereferenced unchecked. Fields not assigned here, such as
// the handle and the list of frozen layers, keep what they held.
void kv_set_vport_tbl(const char* name, double lower_left_x, double lower_left_y,
                      double upper_right_x, double upper_right_y, const pnt_2d* snap_base,
                      const pnt_2d* snap_spacing, const pnt_2d* grid_spacing,
                      const pnt_3d* view_direction, const pnt_3d* target, double view_height,
                      double aspect_ratio, double view_distance, double front_clip,
                      double back_clip, double snap_angle, double twist_angle, int32_t status,
                      int32_t id, int32_t view_mode, int32_t circle_zoom, int32_t fast_zoom,
                      int32_t ucsicon, int32_t snap_on, int32_t grid_on, int32_t snap_style,
                      int32_t snap_isopair, vport_tbl* record) {
  kv_strcpy(record->name, sizeof record->name, name);
  record->flags = 0;
  record->lower_left = {lower_left_x, lower_left_y};
  record->upper_right = {upper_right_x, upper_right_y};
  record->snap_base = *snap_base;
  record->snap_spacing = *snap_spacing;
  record->grid_spacing = *grid_spacing;
  record->view_direction = *view_direction;
  record->target = *target;
  record->view_height = view_height;
  // Width over height: a height of 9 with a ratio of 12/9 makes the view 12 wide, and view_center
  // below becomes 6, 4.5.
  record->aspect_ratio = aspect_ratio;
  record->view_distance = view_distance;
  record->front_clip = front_clip;
  record->back_clip = back_clip;
  record->snap_angle = snap_angle;
  record->twist_angle = twist_angle;
  record->status = status;
  record->id = id;
  record->view_mode = view_mode;
  record->circle_zoom = circle_zoom;
  record->fast_zoom = fast_zoom;
  record->ucsicon = ucsicon;
  record->snap_on = snap_on;
  record->grid_on = grid_on;
  record->snap_style = snap_style;
  record->snap_isopair = snap_isopair;
  // The view's lower-left corner sits at the world origin.
  record->view_center = {view_height * aspect_ratio / 2.0, view_height / 2.0};
  // Scales return to 1, offsets and the device rectangle to 0, so nothing of these remains from
  // the record's earlier use.
  record->scale_factor = 1.0;
  record->offset_x = record->offset_y = 0.0;
  record->scale = record->scale_x = record->scale_y = record->zoom_factor = 1.0;
  record->device_left = record->device_top = record->device_right = record->device_bottom = 0;
}

}  // extern "C"
