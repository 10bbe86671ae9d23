#ifndef DATABASE_KVENTCOPY_H
#define DATABASE_KVENTCOPY_H
/* kvbase: independent copies of entities and of their type records. A copy
   shares nothing with its source, keeps the source's handle, and gets fresh
   drawing lists. Each copy is null when memory runs out or the source is null. */

#include "database/kventity.h"
#include "database/kventtypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The common record and its extended data (reals, integers and strings; other
   items are dropped), without a type record. */
entity* kv_copy_base_ent(const entity* source);
/* With a copy of the type record; null for a type without one here (3D LINE,
   VIEWPORT, IMAGE, TOLERANCE and HATCH among them). */
entity* kv_copy_ent(const entity* source);

pnt_ent* kv_copy_pnt_ent(const pnt_ent* source);
line_ent* kv_copy_line_ent(const line_ent* source);
circle_ent* kv_copy_circle_ent(const circle_ent* source);
arc_ent* kv_copy_arc_ent(const arc_ent* source);
trace_ent* kv_copy_trace_ent(const trace_ent* source);
solid_ent* kv_copy_solid_ent(const solid_ent* source);
shape_ent* kv_copy_shape_ent(const shape_ent* source);
vertex_ent* kv_copy_vertex_ent(const vertex_ent* source);
face_3d_ent* kv_copy_3dface_ent(const face_3d_ent* source);
ray_ent* kv_copy_ray_ent(const ray_ent* source);
ray_ent* kv_copy_xline_ent(const ray_ent* source);
ellipse_ent* kv_copy_ellipse_ent(const ellipse_ent* source);
/* Records that own strings, lists or other records copy them too. */
text_ent* kv_copy_text_ent(const text_ent* source);
attdef_ent* kv_copy_attdef_ent(const attdef_ent* source);
attrib_ent* kv_copy_attrib_ent(const attrib_ent* source);
polyline_ent* kv_copy_polyline_ent(const polyline_ent* source);
dim_ent* kv_copy_dim_ent(const dim_ent* source);
/* The copy's attributes are its own; attribs_follow is 1 when it has any. */
insert_ent* kv_copy_insert_ent(const insert_ent* source);
leader_ent* kv_copy_leader_ent(const leader_ent* source);
mline_ent* kv_copy_mline_ent(const mline_ent* source);
mtext_ent* kv_copy_mtext_ent(const mtext_ent* source);
spline_ent* kv_copy_spline_ent(const spline_ent* source);
tolerance_ent* kv_copy_tolerance_ent(const tolerance_ent* source);

#ifdef __cplusplus
}
#endif

#endif
