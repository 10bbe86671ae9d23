// Named views read and filled, and a named view put into a viewport record.

#include "database/entities/list_walk.h"
#include "database/entities/owned_text.h"
#include "database/kvdata.h"
#include "database/kvviews.h"

#include <cmath>

extern "C" {

// Copies view settings between separate arguments and a view record, and from a named view into a
// viewport. The full setter stores the name, flags, twist and mode itself and hands the remaining
// fields to the viewpoint and clipping setters. A null record makes a getter or setter do nothing
// and return zero or null where it returns a value. Output pointers and the point arguments are
// dereferenced untested, so callers must pass valid ones.
int32_t kv_get_view_tbl(char* name, int32_t* flags, double* height, double* width, pnt_2d* center,
                        pnt_3d* direction, pnt_3d* target, double* lens, double* front,
                        double* back, double* twist, int32_t* view_mode, const view_tbl* record) {
  if (!record) return 0;
  kv::copyOut(name, record->name, sizeof record->name - 1);
  *flags = record->flags;
  *height = record->view_height;
  *width = record->view_width;
  *center = record->view_center;
  *direction = record->view_direction;
  *target = record->target;
  *lens = record->lens_length;
  *front = record->front_clip;
  *back = record->back_clip;
  *twist = record->twist_angle;
  *view_mode = record->view_mode;
  // The mode comes back twice, so a result of 0 means either a null record or a stored mode of 0,
  // with the outputs filled only in the second case.
  return record->view_mode;
}

void kv_set_view_tbl(const char* name, int32_t flags, double height, double width,
                     const pnt_2d* center, const pnt_3d* direction, const pnt_3d* target,
                     double lens, double front, double back, double twist, int32_t view_mode,
                     view_tbl* record) {
  if (!record) return;
  kv_strcpy(record->name, sizeof record->name, name);
  record->flags = flags;
  kv_set_view_vpoint(height, width, center, direction, target, lens, record);
  kv_set_view_clipping_plane(front, back, record);
  record->twist_angle = twist;
  record->view_mode = view_mode;
}

view_tbl* kv_set_view_clipping_plane(double front, double back, view_tbl* record) {
  if (!record) return nullptr;
  record->front_clip = front;
  record->back_clip = back;
  return record;
}

double kv_set_view_twist_angle(double angle, view_tbl* record) {
  if (!record) return 0.0;
  // Read before the overwrite, so that a caller can put the old angle back later.
  const double previous = record->twist_angle;
  record->twist_angle = angle;
  return previous;
}

view_tbl* kv_set_view_vpoint(double height, double width, const pnt_2d* center,
                             const pnt_3d* direction, const pnt_3d* target, double lens,
                             view_tbl* record) {
  if (!record) return nullptr;
  record->view_height = height;
  record->view_width = width;
  record->view_center = *center;
  record->view_direction = *direction;
  record->target = *target;
  record->lens_length = lens;
  return record;
}

void kv_get_view_vpoint(double* height, double* width, pnt_2d* center, pnt_3d* direction,
                        pnt_3d* target, double* lens, const view_tbl* record) {
  if (!record) return;
  *height = record->view_height;
  *width = record->view_width;
  *center = record->view_center;
  *direction = record->view_direction;
  *target = record->target;
  *lens = record->lens_length;
}

// A view without height (a DXF VIEW table can hold one) has no aspect ratio
// and is refused rather than giving the viewport a ratio that is no number.
int32_t kv_assign_view(const data_area* database, const char* name, vport_tbl* viewport) {
  if (!database || !name || !viewport) return -1;
  // Not const, because a successful assignment marks the view itself at the end.
  view_tbl* view = kv::findByName<view_tbl>(database->view_list, name);
  if (!view) return -1;
  const double aspect_ratio = view->view_width / view->view_height;
  // A width of 4 and a height of 2 give 2, while 3 over 0 is infinite and 0 over 0 is not a
  // number. The test comes before the first write, so a refused view leaves the viewport and the
  // view's flags untouched.
  if (!std::isfinite(aspect_ratio)) return -1;
  viewport->view_height = view->view_height;
  // The width is not copied: it survives only as this ratio times the height.
  viewport->aspect_ratio = aspect_ratio;
  viewport->view_center = view->view_center;
  viewport->view_direction = view->view_direction;
  viewport->target = view->target;
  viewport->view_distance = view->lens_length;
  viewport->front_clip = view->front_clip;
  viewport->back_clip = view->back_clip;
  viewport->twist_angle = view->twist_angle;
  viewport->view_mode = view->view_mode;
  // Or-ed in, so the view's other flags stay set.
  view->flags |= KV_VIEW_ASSIGNED;
  return 0;
}

}  // extern "C"
