#ifndef KERNEL_KVPOLYGON_H
#define KERNEL_KVPOLYGON_H
/* kvgeom: polygons and polylines.

   A polygon is either an array of pnt_2d (or pnt_3d) records or a list of
   poly_2d or poly_3d vertices (datatypes 62 and 63) that carry sequence
   numbers. A list holds items of one datatype: the functions that serve several
   read the datatype of the list's current item once and treat every item by
   it. A closed polygon may repeat its first vertex as its last. */

#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Polygon vertex lists. */

/* Appends one vertex per point at the tail, numbered by the array index, and
   returns the list's count; 0 for a count of 0, a null list or a failed
   allocation. A negative count adds nothing. When a vertex cannot be made the
   xy form takes back the vertices of this call and leaves the earlier ones; the
   xyz form keeps those it added. */
int32_t kv_put_xypolyheap(const pnt_2d* points, int32_t count, list_hdr* list);
int32_t kv_put_xyzpolyheap(const pnt_3d* points, int32_t count, list_hdr* list);
/* Copies the points of a point or vertex list from the head into the array,
   whose capacity is *count on entry; *count becomes the number copied, which
   is returned. 0 and nothing copied for a null or empty list or a list longer
   than the capacity. 2D records give z = 0. */
int32_t kv_get_xypolyheap(list_hdr* list, pnt_2d* points, int32_t* count);
int32_t kv_get_xypolyheapvb(list_hdr* list, pnt_2d* points, int32_t* count);
int32_t kv_get_xyzpolyheap(list_hdr* list, pnt_3d* points, int32_t* count);
/* A new list of the points as records of the datatype (50, 51, 62 or 63;
   vertices numbered by the index), 2D points taking the given z. Null for no
   items, another datatype or after the memory-error box. */
list_hdr* kv_pnt2d_array_to_list(const pnt_2d* points, int32_t count, int32_t datatype, double z);
list_hdr* kv_pnt3d_array_to_list(const pnt_3d* points, int32_t count, int32_t datatype);
/* The list as records of the target datatype: the list itself when it already
   is, else a new list (empty for a target that is no point or vertex kind).
   A 3D source leaves its last z in *z for a 2D target; a 2D source takes *z
   for a 3D target. Null for an empty list. */
list_hdr* kv_morph_polyline(int32_t datatype, list_hdr* list, double* z);
/* Appends copies of every item (datatypes 50, 51, 62, 63, 81, 82) at the
   to-list's tail; the number copied, or -1 when an allocation failed. */
int32_t kv_copy_polygon(const list_hdr* from, list_hdr* to);
/* Copies the from-list's current item and those after it into the to-list at
   the position (the whole from-list into an empty to-list), then numbers
   vertex lists from 0 by the step. The number added; 0 for differing
   datatypes. */
int32_t kv_merge_polygon(list_hdr* from, list_hdr* to, int32_t position, int32_t step);
/* Frees the current item; the cursor goes to the position (0 head, 1 tail,
   2 the next item or the head, 3 the previous item or the tail). 1, or 0 for
   an empty list or a datatype it cannot free. */
int32_t kv_delete_polygon(list_hdr* list, int32_t position);
/* Makes the first vertex with the number current (the current item when it
   matches); 0 and the head current when there is none. */
int32_t kv_find_polygon_seqnr(list_hdr* list, int32_t seqnr);
/* Frees the items, their records and the header. 0; 9 for a null list, a
   datatype it cannot free, or an item without data, which stops it. */
int32_t kv_purge_polygon(list_hdr* list);
/* Frees the items and their records and empties the header; the former count.
   Records of datatypes it does not know are left to their owner. */
int32_t kv_clear_polygon(list_hdr* list);
/* Numbers the vertices from the item at the position to the tail: first,
   first + step, ...; the item at the position becomes current. The number of
   vertices numbered. */
int32_t kv_renum_polygon(list_hdr* list, int32_t position, int32_t first, int32_t step);

/* Polygon order and type. The start vertex is the lowest one, the leftmost of
   those equally low (a later vertex wins a tie). */

/* Makes the start vertex current. 0; 1 when no item holds a point; -1 for a
   null list. */
int32_t kv_find_smallest_xy(list_hdr* list);
/* 1 counter-clockwise, 0 clockwise or undecided, for a list that begins at its
   start vertex; -1 for fewer than 3 items or items without points. The second
   item becomes current. */
int32_t kv_get_poly2d_dir(list_hdr* list);
/* Rotates the array to begin at its start vertex; mode 1 then orders it
   clockwise and mode 2 counter-clockwise, keeping the start vertex first.
   Other modes only rotate. 0. */
int32_t kv_orderpolygon(int32_t mode, pnt_2d* points, int32_t count);
/* The same on a vertex list, which loses a closing vertex; modes other than 0
   then number the vertices from 0 and put the closing vertex back. 0; 40 for
   a null list. */
int32_t kv_orderpolygonl(int32_t mode, list_hdr* list);
/* Type 1 concave, 2 convex, 0 degenerate. 0; 40 for a null list, 41 for fewer
   than 3 vertices (type not written). */
int32_t kv_polygontype(const pnt_2d* points, int32_t count, int32_t* type);
int32_t kv_polygontypel(const list_hdr* list, int32_t* type);
/* Copies the vertices with the largest x (ties to the larger y), the smallest
   x (smaller y), the largest y (larger x) and the smallest y (smaller x).
   0; 1 for a null or empty list. */
int32_t kv_poly_xy_maxmin(const list_hdr* list, poly_2d* xmax, poly_2d* xmin, poly_2d* ymax,
                          poly_2d* ymin);

/* Point-in-polygon and polygon tests. A polygon is closed: its last vertex
   joins its first, and a repeated closing vertex is allowed. Vertices lie on
   the ray from a point when their y is within the tolerance of the point's. */

/* 1 when the point is inside by the count of boundary crossings of the ray
   from it towards +x, 0 outside or for fewer than 3 points. A point on the
   boundary counts by the edges the ray meets at or right of it, so it may come
   out either way. *start names the vertex with the largest x; 0 (or an index
   outside the array) makes the function find it and write it back, so that a
   caller testing many points passes the same variable each time. */
int32_t kv_inpolygon(const pnt_2d* point, const pnt_2d* points, const int32_t* count,
                     int32_t* start);
/* 1 strictly inside; 0 on the boundary, outside, or for fewer than 3 vertices. */
int32_t kv_inpolygonl(const pnt_2d* point, const list_hdr* polygon);
/* 1 inside or on the boundary; 0 outside or for fewer than 3 vertices. */
int32_t kv_inonpolygonl(const pnt_2d* point, const list_hdr* polygon);
/* 1 when the point lies on an edge, the closing edge included. */
int32_t kv_onpolygonl(const pnt_2d* point, const list_hdr* polygon);
/* Copy the points of the point list that lie strictly inside, on the boundary,
   or inside or on it, as poly_2d vertices with their sequence numbers, to the
   tail of out; *count receives the number found. 1 when there is one, else 0.
   kv_pnts_inonpolyl only counts when out is null. A vertex that cannot be made
   takes back this call's copies (count 0, result 0). */
int32_t kv_pnts_inpolyl(const list_hdr* points, const list_hdr* polygon, int32_t* count,
                        list_hdr* out);
int32_t kv_pnts_onpolyl(const list_hdr* points, const list_hdr* polygon, int32_t* count,
                        list_hdr* out);
int32_t kv_pnts_inonpolyl(const list_hdr* points, const list_hdr* polygon, int32_t* count,
                          list_hdr* out);
/* The number of items at the point. */
int32_t kv_match_point(const pnt_2d* point, const list_hdr* list);
/* Relations of the first polygon to the second, decided along both boundaries:
   same (the boundaries coincide), inside (the first lies within the second,
   boundaries may touch), apart (the interiors do not meet, boundaries may
   touch). kv_check_poly: 1 same, 2 apart, 3 inside, 0 they cross or overlap,
   -1 for a null list. The others 1 when their relation holds. */
int32_t kv_check_poly(const list_hdr* first, const list_hdr* second);
int32_t kv_same_poly(const list_hdr* first, const list_hdr* second);
int32_t kv_inside_poly(const list_hdr* first, const list_hdr* second);
int32_t kv_outside_poly(const list_hdr* first, const list_hdr* second);
/* 1 when an edge of the first polygon crosses an edge of the second; edges of
   one direction never meet. */
int32_t kv_intersect_poly(const list_hdr* first, const list_hdr* second);
/* 1 when the polygon crosses or touches itself, also for three collinear
   points. A list whose tail repeats its head counts as touching itself unless
   closed_allowed is 1. After a 0 the head is current. */
int32_t kv_self_intersecting_polygon(list_hdr* polygon, int32_t closed_allowed);
/* Appends to out the points where the segment meets the edges between
   consecutive vertices (no closing edge), numbered from 0, a point met twice in
   a row once; *count receives their number. 1 when there is one. A point that
   cannot be made takes back this call's points (count 0, result 0). */
int32_t kv_intlnpoly_2d(const line_2d* segment, const list_hdr* polygon, int32_t* count,
                        list_hdr* out);
/* The region common to the subject and the convex clip polygon, given
   counter-clockwise, as new poly_2d records numbered from 0 in out and
   *count. Two convex polygons give at most subject_count + clip_count points;
   out needs room for subject_count * (clip_count + 3) for any subject.
   1 done; 0 no common region (count 0), also for a clip count of 0 or less
   (count left); 2 when a record cannot be made (those made so far stay in
   out, counted in *count). */
int32_t kv_int_poly2d(poly_2d* const* clip, int32_t clip_count, poly_2d* const* subject,
                      int32_t subject_count, poly_2d** out, int32_t* count);

/* Polygon operations. */

/* Appends poly_2d copies of the from-list's points, tail to head, numbered
   from 0; the number appended. A vertex that cannot be made takes back this
   call's copies (result 0). */
int32_t kv_reverse_xy_poly(const list_hdr* from, list_hdr* to);
/* Deletes each vertex that repeats the one kept before it; with closed 1 first
   a tail that repeats the head. The number removed. */
int32_t kv_remove_duplicate_pnts(list_hdr* list, int32_t closed);
/* Deletes repeated vertices, then middle vertices of collinear runs; with
   closed 1 the runs wrap round the closing edge. The number removed. */
int32_t kv_remove_colinear_pnts(list_hdr* list, int32_t closed);
/* The n vertices of the regular polygon about the centre, the first at angle 0,
   counter-clockwise; coordinates within 1e-7 of 0 become 0. *side receives the
   side length. 0; 23 for n < 3, 33 for a radius within 1e-7 of 0. */
int32_t kv_polygonpnts(const pnt_2d* centre, double radius, int32_t n, pnt_2d* points,
                       double* side);
/* Appends the n vertices numbered 1 to n and a closing copy of the first
   numbered n + 1; the list's count. -40 null list, -32 n < 3, -33 a radius
   within 1e-7 of 0, 80 a vertex that cannot be made, -80 the closing copy. */
int32_t kv_regpolyxypnts(const pnt_2d* centre, double radius, int32_t n, list_hdr* list);
/* Appends n (at least 3) poly_3d vertices at the centre's z from the start
   angle in degrees, numbered on from *seqnr, which receives the last number;
   returns n. A radius within 1e-7 of 0 appends the centre alone and returns
   0; a null list returns 0. */
int32_t kv_regpolyxyzpnts(const pnt_3d* centre, double radius, int32_t n, int32_t* seqnr,
                          double start_angle, list_hdr* list);
/* The indices of the points 0 to last with the largest x, largest y, smallest
   x and smallest y; out receives the points of smallest y, largest x, largest
   y and smallest x. 0; 42 when two of the four are one point (out not
   written), and after the BADPNTS box for no points at all. */
int32_t kv_extremepnts(const pnt_2d* points, int32_t last, int32_t* xmax, int32_t* ymax,
                       int32_t* xmin, int32_t* ymin, pnt_2d* out);
/* Reorders the points so that the first *hull_count of them are the convex
   hull, counter-clockwise from the lowest (then leftmost) point, points on
   its edges included. Fewer than 3 points stay as they are. 0; 42 after the
   BADPNTS box for a coordinate that is not a finite number (the points stay as
   they are, *hull_count is 0); 80 when memory runs out. */
int32_t kv_convexhull(pnt_2d* points, const int32_t* count, int32_t* hull_count);
/* Cuts the counter-clockwise polygon into triangles (datatype 64) appended to
   out, each time the ear with the shortest diagonal below the limit; the
   number of triangles. -40 null list, -1 n < 2, -2 no ear found (the triangles
   cut so far stay), -80 when memory runs out (this call's triangles are taken
   back). Coordinates within 1e-7 of 0 are set to 0 in the array. */
int32_t kv_decomposepoly(pnt_2d* points, int32_t n, double limit, list_hdr* out);
/* The same for a point or vertex list without its closing vertex; -40 also for
   fewer than 3 distinct vertices. */
int32_t kv_decomposepolyl(const list_hdr* polygon, double limit, list_hdr* out);
/* Chamfers the corner where the first segment's end meets the second's start
   (or where they cross), cutting distance1 off the first and distance2 off the
   second. out receives the first start, the chamfer points left and the
   second end; *count their number. 0 both chamfer points, 1 only the first,
   2 only the second, 3 none, 4 the segments do not meet (count 0). */
int32_t kv_chamfer_two_lines(const line_2d* first, const line_2d* second, pnt_2d* out,
                             double distance1, double distance2, int32_t* count);
/* Chamfers every corner of the vertex list into out as poly_2d vertices
   numbered from 0; a list whose tail repeats its head is a closed polygon and
   comes out closed. 0; 1 for an empty list, 2 for a null one. */
int32_t kv_chamferpolygon(double distance1, double distance2, const list_hdr* polygon,
                          list_hdr* out);
/* A new list of the input's datatype (50, 51, 62 or 63) holding the chamfered
   polyline; null for fewer than 3 items, another datatype or a failure. */
list_hdr* kv_chamfer_polyline(double distance1, double distance2, list_hdr* polyline);

#ifdef __cplusplus
}
#endif

#endif
