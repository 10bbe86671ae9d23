#ifndef DATABASE_KVVIEWS_H
#define DATABASE_KVVIEWS_H
/* kvbase: user coordinate systems and named views: the fields of UCS and VIEW
   records, the builders that fill a UCS record from an origin, a direction,
   three points, a view, a turn or an entity, the drawing's current UCS, and a
   named view put into a viewport record. */

#include "database/kventity.h"
#include "database/kvscreen.h"
#include "database/kvtable.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Flag bits of the records. */
enum { KV_UCS_CURRENT = 64, KV_VIEW_ASSIGNED = 64 };

void kv_get_ucs_tbl(char* name, int32_t* flags, pnt_3d* origin, pnt_3d* x_axis, pnt_3d* y_axis,
                    const ucs_tbl* record);
/* A null name gives "NONAME". */
void kv_set_ucs_tbl(const char* name, int32_t flags, const pnt_3d* origin, const pnt_3d* x_axis,
                    const pnt_3d* y_axis, ucs_tbl* record);
/* Marks the named UCS current and copies it into the header's UCS variables;
   0, or -1 when the database, the name or the UCS is missing. */
int32_t kv_set_current_ucs(data_area* database, const char* name);

/* The builders fill the record in place with the given flags; a null name
   gives "*UNNAMED" (origin, z axis, view) or "NONAME" (three points, turn). */
/* The context's current UCS moved by the point; world axes without a context. */
void kv_set_ucs_origin(const scrn_glb* context, const char* name, int32_t flags,
                       const pnt_3d* point, ucs_tbl* record);
/* The axes of the arbitrary-axis rule for the z direction. */
void kv_set_ucs_zaxis(const char* name, int32_t flags, const pnt_3d* origin, const pnt_3d* z_axis,
                      ucs_tbl* record);
/* Origin at the first point, x towards the second, y towards the third. 1 once
   run (the record unchanged when the points span no plane), 0 without a
   context or record. */
int32_t kv_set_ucs_3p(const scrn_glb* context, const char* name, int32_t flags, const pnt_3d* first,
                      const pnt_3d* second, const pnt_3d* third, ucs_tbl* record);
/* The context's UCS origin in the plane of the viewport's view. */
void kv_set_ucs_view(const scrn_glb* context, const char* name, int32_t flags,
                     const vport_tbl* viewport, ucs_tbl* record);
/* The context's current UCS turned by the angle in degrees about its x (0),
   y (1) or, for any other code, its negative z axis. */
void kv_set_ucs_xyz(const scrn_glb* context, const char* name, int32_t flags, int32_t axis,
                    double angle, ucs_tbl* record);
/* Named "NONAME" with flags 0 and laid on the entity near the pick point; 0,
   also for an entity type it is not laid on, or 1 without a context or record
   or for an entity without the data it needs. */
int32_t kv_set_ucs_entity(const scrn_glb* context, const entity* e, const pnt_3d* pick,
                          ucs_tbl* record);

/* Returns the view mode. */
int32_t kv_get_view_tbl(char* name, int32_t* flags, double* height, double* width, pnt_2d* center,
                        pnt_3d* direction, pnt_3d* target, double* lens, double* front,
                        double* back, double* twist, int32_t* view_mode, const view_tbl* record);
void kv_set_view_tbl(const char* name, int32_t flags, double height, double width,
                     const pnt_2d* center, const pnt_3d* direction, const pnt_3d* target,
                     double lens, double front, double back, double twist, int32_t view_mode,
                     view_tbl* record);
view_tbl* kv_set_view_clipping_plane(double front, double back, view_tbl* record);
/* The previous twist, 0.0 for a null record. */
double kv_set_view_twist_angle(double angle, view_tbl* record);
view_tbl* kv_set_view_vpoint(double height, double width, const pnt_2d* center,
                             const pnt_3d* direction, const pnt_3d* target, double lens,
                             view_tbl* record);
void kv_get_view_vpoint(double* height, double* width, pnt_2d* center, pnt_3d* direction,
                        pnt_3d* target, double* lens, const view_tbl* record);
/* Copies the named view into the viewport record and marks the view assigned;
   0, or -1 (the viewport unchanged) when an argument or the view is missing
   or the view has no height. */
int32_t kv_assign_view(const data_area* database, const char* name, vport_tbl* viewport);

#ifdef __cplusplus
}
#endif

#endif
