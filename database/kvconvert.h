#ifndef DATABASE_KVCONVERT_H
#define DATABASE_KVCONVERT_H
/* kvbase: entity coordinate systems, and the conversions between entities and
   the geometry kernel's records. Matrices follow the kernel: 4x4 doubles row by
   row, a point is the row (x, y, z, 1) multiplied from the left. */

#include "database/kventity.h"
#include "database/kventtypes.h"
#include "kernel/kvcurve.h"
#include "kernel/kvrecord.h"
#include "kernel/kvsolid.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The coordinate system of a planar entity, whose Z axis is its extrusion
   direction. The axes come from the arbitrary-axis rule; the matrices are
   computed from the extrusion's spherical angles and carry no translation. */
typedef struct ecs_def {
  pnt_3d origin;
  /* As given, not normalised. */
  pnt_3d extrusion;
  pnt_3d x_axis;
  pnt_3d y_axis;
  pnt_3d z_axis;
  double to_world[16];
  double to_ecs[16];
} ecs_def;

void kv_def_entity_coordsys(const pnt_3d* origin, const pnt_3d* extrusion, ecs_def* record);
/* The matrices that carry the plane through the point with the normal onto the
   XY plane, and back. */
void kv_def_entity_transform(const pnt_3d* normal, const pnt_3d* point, double to_plane[16],
                             double back[16]);

/* The entity's shape as a new kernel record or point list in world
   coordinates, owned by the caller: a pnt_3d (POINT), line_3d (LINE),
   circle_2d (CIRCLE), arc_2d in degrees (ARC), a list of poly_3d corners
   (TRACE, SOLID, 3DFACE), a list of poly_2d points with the arcs expanded (2D
   POLYLINE), a list of poly_3d points (3D POLYLINE), a surface (mesh and
   polyface POLYLINE) or an ellipse_2d (ELLIPSE). Null for other types, for an
   entity without a type record, a polyline without vertices, or when memory
   runs out. */
void* kv_convert_entity_to_cad(const entity* record);

/* POLYLINE type records from kernel geometry, their vertices in the drawing's
   current colour, layer and line type; null for missing or empty input or
   when memory runs out. */
polyline_ent* kv_convert_curve_to_polyline(const data_area* database, const curve* source);
polyline_ent* kv_convert_polygon_to_polyline(const data_area* database, const list_hdr* points);
/* A polyface mesh of the solid's vertices and faces. */
polyline_ent* kv_convert_solid_to_polyline(const data_area* database, const solid* source);
/* An m by n mesh. */
polyline_ent* kv_convert_surface_to_polyline(const data_area* database, const list_hdr* points,
                                             int32_t m, int32_t n);

/* Entities from kernel geometry, not yet in the database; null when an
   argument is missing or the entity cannot be made. 2D geometry lies at the
   drawing's current elevation. */
entity* kv_convert_solid_to_entity(const data_area* database, const solid* source);
entity* kv_convert_surface_to_entity(const data_area* database, const list_hdr* points, int32_t m,
                                     int32_t n);
entity* kv_convert_poly_to_entity(const data_area* database, int32_t flags, const list_hdr* points);
entity* kv_convert_circle_to_entity(const data_area* database, const circle_2d* circle);
/* Null for an angle unit other than radians, degrees or pseudo-angles. */
entity* kv_convert_arc_to_entity(const data_area* database, const arc_2d* arc);
entity* kv_convert_line2d_to_entity(const data_area* database, const line_2d* line);
entity* kv_convert_line3d_to_entity(const data_area* database, const line_3d* line);
/* A whole ellipse whose major axis is turned by the rotation in degrees. */
entity* kv_convert_ellipse_to_entity(const data_area* database, const ellipse_2d* ellipse,
                                     double rotation);

#ifdef __cplusplus
}
#endif

#endif
