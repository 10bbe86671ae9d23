// Whole-record fields of paper-space viewport entities.

#include "database/entities/owned_text.h"
#include "database/kvimported.h"

extern "C" {

// Copies a viewport record out field by field into the caller's variables, then hands over the
// frozen layer list last. Only frozen_layers may be null; the other outputs are written through
// without a check. The result reports on the list alone, so null does not mean that the other
// outputs are unset.
list_hdr* kv_get_viewport_ent(pnt_3d* center, double* width, double* height, int32_t* status,
                              int32_t* id, char* app_name, char* data_name, int32_t* xdata_version,
                              pnt_3d* target, pnt_3d* view_direction, double* twist_angle,
                              double* view_height, pnt_2d* view_center, double* lens_length,
                              double* front_clip, double* back_clip, int32_t* view_mode,
                              int32_t* circle_zoom, int32_t* fast_zoom, int32_t* ucsicon,
                              int32_t* snap_on, int32_t* grid_on, int32_t* snap_style,
                              int32_t* snap_isopair, double* snap_angle, pnt_2d* snap_base,
                              pnt_2d* snap_spacing, pnt_2d* grid_spacing, int32_t* hidden_in_plot,
                              list_hdr* frozen_layers, const viewport_ent* record) {
  // On this path no output is written, so the caller's variables keep their old values.
  if (!record) return nullptr;
  *center = record->center;
  *width = record->width;
  *height = record->height;
  *status = record->status;
  *id = record->id;
  // The limit comes from the record's field, not from the caller's buffer, whose size is unknown
  // here.
  kv::copyOut(app_name, record->app_name, sizeof record->app_name - 1);
  kv::copyOut(data_name, record->data_name, sizeof record->data_name - 1);
  *xdata_version = record->xdata_version;
  *target = record->target;
  *view_direction = record->view_direction;
  *twist_angle = record->twist_angle;
  *view_height = record->view_height;
  *view_center = record->view_center;
  *lens_length = record->lens_length;
  *front_clip = record->front_clip;
  *back_clip = record->back_clip;
  *view_mode = record->view_mode;
  *circle_zoom = record->circle_zoom;
  *fast_zoom = record->fast_zoom;
  *ucsicon = record->ucsicon;
  *snap_on = record->snap_on;
  *grid_on = record->grid_on;
  *snap_style = record->snap_style;
  *snap_isopair = record->snap_isopair;
  *snap_angle = record->snap_angle;
  *snap_base = record->snap_base;
  *snap_spacing = record->snap_spacing;
  *grid_spacing = record->grid_spacing;
  *hidden_in_plot = record->hidden_in_plot;
  // By now the other fields are already copied. A record without a list leaves the caller's header
  // as it was, possibly with old contents.
  if (!frozen_layers || !record->frozen_layers) return nullptr;
  *frozen_layers = *record->frozen_layers;
  // The caller's own pointer comes back, not the record's; the header is a shallow copy, so
  // freeing nodes through it would leave the record pointing at freed memory.
  return frozen_layers;
}

}  // extern "C"
