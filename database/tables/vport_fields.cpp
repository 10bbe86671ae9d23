// The record-level accessors of a viewport: all its settings at once, its
// window corners, view, device rectangle, clipping, twist, paper placement,
// render data and circle zoom.

#include "database/kvtable.h"
#include "kernel/kvanalytic.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// The bit kv_set_vport_view raises in a record's flags once the view has really moved. No accessor
// here lowers it again.
constexpr int32_t kViewChanged = 128;
// Has to match the length of render_points in the record: the copy in and the copy out are both
// bounded by this number alone.
constexpr int32_t kMaxRenderPoints = 2;

// The allowance comes from the new value, so swapping the arguments can change the answer close to
// the limit. A NaN on either side counts as no difference, since the comparison is then false.
bool differs(double stored, double value) {
  return std::fabs(value - stored) > vorn::kEngineTolerance.allowance(value);
}

bool differs(const pnt_3d& stored, const pnt_3d& value) {
  return differs(stored.x, value.x) || differs(stored.y, value.y) || differs(stored.z, value.z);
}

// Into (-360, 360), with the tolerance of a full turn.
double twistInRange(double angle) {
  constexpr double kTurn = 360.0;
  // fmod of an infinity would be NaN, so an angle that is not finite is handed back as it came.
  if (!std::isfinite(angle)) return angle;
  // fmod keeps the sign of the angle: 450 becomes 90 and -450 becomes -90.
  angle = std::fmod(angle, kTurn);
  // After fmod the size is already below 360, so these two tests only catch an angle within the
  // tolerance of a full turn, which becomes a value next to zero.
  if (vorn::kEngineTolerance.ge(angle, kTurn)) angle -= kTurn;
  if (vorn::kEngineTolerance.le(angle, -kTurn)) angle += kTurn;
  return angle;
}

// Applied when storing and again when reading, so a count written into the record by other means
// is bounded too: -1 gives 0 and 5 gives 2.
int32_t renderPointCount(int32_t count) { return std::clamp(count, 0, kMaxRenderPoints); }

}  // namespace

extern "C" {

// Nothing is checked for null: the record and each output must point to valid storage.
int32_t kv_get_vport_tbl(char* name, int32_t* flags, pnt_2d* lower_left, pnt_2d* upper_right,
                         pnt_2d* view_center, pnt_2d* snap_base, pnt_2d* snap_spacing,
                         pnt_2d* grid_spacing, pnt_3d* view_direction, pnt_3d* target,
                         double* view_height, double* aspect_ratio, double* view_distance,
                         double* front_clip, double* back_clip, double* snap_angle,
                         double* twist_angle, int32_t* status, int32_t* id, int32_t* view_mode,
                         int32_t* circle_zoom, int32_t* fast_zoom, int32_t* ucsicon,
                         int32_t* snap_on, int32_t* grid_on, int32_t* snap_style,
                         int32_t* snap_isopair, const vport_tbl* record) {
  // The limit is the size of the record's own field, so the caller's buffer must be at least that
  // large.
  kv_strcpy(name, sizeof record->name, record->name);
  *flags = record->flags;
  *lower_left = record->lower_left;
  *upper_right = record->upper_right;
  *view_center = record->view_center;
  *snap_base = record->snap_base;
  *snap_spacing = record->snap_spacing;
  *grid_spacing = record->grid_spacing;
  *view_direction = record->view_direction;
  *target = record->target;
  *view_height = record->view_height;
  *aspect_ratio = record->aspect_ratio;
  *view_distance = record->view_distance;
  *front_clip = record->front_clip;
  *back_clip = record->back_clip;
  *snap_angle = record->snap_angle;
  *twist_angle = record->twist_angle;
  *status = record->status;
  *id = record->id;
  *view_mode = record->view_mode;
  *circle_zoom = record->circle_zoom;
  *fast_zoom = record->fast_zoom;
  *ucsicon = record->ucsicon;
  *snap_on = record->snap_on;
  *grid_on = record->grid_on;
  *snap_style = record->snap_style;
  *snap_isopair = record->snap_isopair;
  // Repeats the last field copied; it is not a success code.
  return record->snap_isopair;
}

void kv_set_vport_bdry(double lower_left_x, double lower_left_y, double upper_right_x,
                       double upper_right_y, vport_tbl* record) {
  if (!record) return;
  // The corners are kept as given, neither ordered nor clamped.
  record->lower_left = {lower_left_x, lower_left_y};
  record->upper_right = {upper_right_x, upper_right_y};
}

void kv_set_vport_view(double direction_x, double direction_y, double direction_z, double target_x,
                       double target_y, double target_z, double view_distance, vport_tbl* record) {
  if (!record) return;
  const pnt_3d direction = {direction_x, direction_y, direction_z};
  const pnt_3d target = {target_x, target_y, target_z};
  // The comparison has to come before the stores below, which overwrite the old view. Changes
  // within tolerance leave the flag alone, yet the new values are still stored.
  if (differs(record->view_direction, direction) || differs(record->target, target) ||
      differs(record->view_distance, view_distance))
    record->flags |= kViewChanged;
  record->view_direction = direction;
  record->target = target;
  record->view_distance = view_distance;
}

// Takes bottom before top, while kv_get_vport_device_coord hands top back before bottom.
vport_tbl* kv_set_vport_device_coord(int32_t left, int32_t bottom, int32_t right, int32_t top,
                                     vport_tbl* record) {
  if (!record) return nullptr;
  record->device_left = left;
  record->device_top = top;
  record->device_right = right;
  record->device_bottom = bottom;
  record->device_width = right - left;
  // Positive when device y grows downwards: top 0 and bottom 600 give a height of 600.
  record->device_height = bottom - top;
  std::memset(record->reserved3, 0, sizeof record->reserved3);
  return record;
}

const vport_tbl* kv_get_vport_device_coord(const vport_tbl* record, int32_t* left, int32_t* top,
                                           int32_t* right, int32_t* bottom, int32_t* width,
                                           int32_t* height) {
  // Without a record the outputs keep whatever they held, so callers must look at the result
  // first.
  if (!record) return nullptr;
  *left = record->device_left;
  *top = record->device_top;
  *right = record->device_right;
  *bottom = record->device_bottom;
  *width = record->device_width;
  *height = record->device_height;
  return record;
}

double kv_set_front_clipping(double value, vport_tbl* record) {
  // The old distance is returned; 0.0 for a missing record looks the same as an old distance of
  // zero.
  return record ? std::exchange(record->front_clip, value) : 0.0;
}

double kv_set_back_clipping(double value, vport_tbl* record) {
  return record ? std::exchange(record->back_clip, value) : 0.0;
}

double kv_set_vport_twist_angle(double angle, vport_tbl* record) {
  if (!record) return 0.0;
  const double previous = std::exchange(record->twist_angle, twistInRange(angle));
  // The matrix is derived from twist_angle and must be renewed with it. Identity remains for a
  // twist within KV_TOLERANCE of zero, as for 360, which twistInRange reduces to 0, and also for
  // NaN.
  kv_getidmatrix3d(record->twist_matrix);
  if (std::fabs(record->twist_angle) > KV_TOLERANCE)
    kv_rotationmatrix3d(2, record->twist_angle, nullptr, record->twist_matrix);
  return previous;
}

void kv_set_vport_paperspace(vport_tbl* record, const pnt_3d* center, double width, double height) {
  if (!record) return;
  // Only the record is tested, so center must not be null.
  record->paper_center = *center;
  record->paper_width = width;
  record->paper_height = height;
}

// Reads straight from the record without a test, so neither it nor the outputs may be null.
const vport_tbl* kv_get_vport_paperspace(const vport_tbl* record, pnt_3d* center, double* width,
                                         double* height) {
  *center = record->paper_center;
  *width = record->paper_width;
  *height = record->paper_height;
  return record;
}

// The record holds two render points; a larger count would send its readers
// past them.
void kv_set_vport_render_data(vport_tbl* record, const pnt_3d* points, int32_t count, double factor,
                              int32_t mode, int32_t option, const char* text) {
  if (!record) return;
  record->render_count = renderPointCount(count);
  // Slots past the count keep their earlier points, and a count of zero reads nothing from points.
  std::copy_n(points, record->render_count, record->render_points);
  record->render_factor = factor;
  record->render_mode = mode;
  record->render_option = option;
  kv_strcpy(record->render_text, sizeof record->render_text, text);
}

void kv_get_vport_render_data(const vport_tbl* record, pnt_3d* points, int32_t* count,
                              double* factor, int32_t* mode, int32_t* option, char* text) {
  *count = renderPointCount(record->render_count);
  // The caller's array needs room for kMaxRenderPoints points, and text below needs the full size
  // of render_text.
  std::copy_n(record->render_points, *count, points);
  *factor = record->render_factor;
  *mode = record->render_mode;
  *option = record->render_option;
  kv_strcpy(text, sizeof record->render_text, record->render_text);
}

int32_t kv_set_vport_circle_zoom(vport_tbl* record, int32_t percent) {
  // The percentage is stored without a range check and the former one returned.
  return record ? std::exchange(record->circle_zoom, percent) : 0;
}

}  // extern "C"
