#ifndef DATABASE_KVSPATIAL_H
#define DATABASE_KVSPATIAL_H
/* kvbase: 3D services over the records: faces, solids and traces carried by
   a screen context's block transform and the 3D faces of a block gathered
   through nested references; where a line meets faces; the entity nearest a
   point; and 3D faces clipped by a plane with the section capped. */

#include "database/kventtypes.h"
#include "database/kvscreen.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Copies of the entity's corners moved by the context's block offset and,
   while a block is gathered, its block matrix; solids and traces come back in
   outline order. Null when an argument or the type record is missing. */
face_3d_ent* kv_get_geom_3dface(const scrn_glb* context, const entity* e);
solid_ent* kv_get_geom_solid(const scrn_glb* context, const entity* e);
trace_ent* kv_get_geom_trace(const scrn_glb* context, const entity* e);
/* The 3D faces (17) of the block the INSERT names, in the block's order, and
   for each nested INSERT the list gathered for it (105; null for an unknown
   block or one already being gathered). Null when the block is unknown. The
   caller frees the records, the nested lists and the headers. */
list_hdr* kv_get_geom_block(scrn_glb* context, const entity* insert);

/* 1 when the line meets the face inside or on its boundary; the point gets
   the meeting with the face's plane whenever the line is not parallel to it. */
int32_t kv_int_line_face(const ple_3d* line, const face_3d_ent* face, pnt_3d* point);
/* Appends where the segment meets the faces of the polyface mesh, nearest
   first, each distance once, as new pnt_3d items (51). 1, or 0 for a missing
   argument, a polyline that is no polyface mesh, or no memory. Faces naming no
   vertex are passed over. */
int32_t kv_int_line_polyface(const line_3d* segment, const polyline_ent* record, list_hdr* hits);

/* The entity of the array whose pick distance is least and within the
   aperture, the first of equals; only entities whose box holds the point
   count. Null when none qualifies. */
entity* kv_pick_entity(entity* const* entities, const pnt_3d* point, double aperture,
                       int32_t count);
/* Distances to the lines through the edges; 1.7e+200 when nothing is measured. */
double kv_dist_pnt_to_3dface(const scrn_glb* context, const entity* e, const pnt_3d* point);
double kv_dist_pnt_to_solid(const scrn_glb* context, const entity* e, const pnt_3d* point);
/* Empties and frees each of the 16 cells' lists (not their entities) and
   clears the cells; 0. */
int32_t kv_purge_search_grid(list_hdr** grid);

/* A new list of new 3D faces: those on the keep point's side of the plane
   through the plane face's first three corners, the pieces of those cut, then
   the faces capping the section. Null when memory runs out. */
list_hdr* kv_clipblock(const list_hdr* faces, const face_3d_ent* plane, const pnt_3d* keep);
/* Puts the points in order around their convex hull in the plane; their
   number, or 0 (the list unchanged) when a point lies inside the hull. */
int32_t kv_order_pntlist(list_hdr* points, const face_3d_ent* plane);
/* Appends the faces covering the polygon of the points; 0, or 80 when memory
   runs out. */
int32_t kv_build_3dface_list(list_hdr* points, const face_3d_ent* plane, list_hdr* result);

#ifdef __cplusplus
}
#endif

#endif
