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

#ifdef __cplusplus
}
#endif

#endif
