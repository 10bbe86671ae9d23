#ifndef KERNEL_KVCLIP_H
#define KERNEL_KVCLIP_H
/* kvgeom: clipping of segments and polygons, and Boolean operations on
   polygons. Polygons are closed implicitly: the last vertex joins the first. */

#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A point where a segment meets a polygon: edge is the index i of the polygon
   edge from point i to point i + 1 that it lies on (a polygon vertex on the
   segment's line gives its own index), or -1 for an end of the segment. */
typedef struct clip_pnt_2d {
  double x;
  double y;
  int32_t edge;
} clip_pnt_2d;

/* Segment and window clipping. */

/* Clips the segment to the window {xmin, ymin, xmax, ymax}, closed within the
   tolerance. Both outputs are zeroed first. Mode 0: out1 the visible piece.
   Mode 1: out1 the piece before the window (the whole segment when it misses
   the window), out2 the piece after it. 1 when an output holds a coordinate
   beyond 1e-7 in size, else 0. */
int32_t kv_clipwindow(const rect_2d* window, const line_2d* segment, int32_t mode, line_2d* out1,
                      line_2d* out2);
/* Clips the closed polygon of poly_3d vertices to the view volume
   {x0, x1, y0, y1, z0, z1} seen from the eye at distance d in front of z0:
   out is emptied and receives the clipped polygon numbered from 0. 1 (and
   *flag 1) when it has a vertex, else 0 (and *flag 0); 0 at once, flag left,
   for a null list. */
int32_t kv_clipline3d(const list_hdr* polygon, double d, const double volume[6], list_hdr* out,
                      int32_t* flag);
/* The piece of the segment inside the polygon (mode 0) or the pieces outside
   it (mode 1) as pairs of records in out (room for 4); *outcount receives 0, 2
   or 4. The pieces run between the first two points where the segment's line
   meets the boundary. 0; 41 for fewer than 3 points; 1 for another mode; 80
   when memory runs out. */
int32_t kv_clippolygon(const pnt_2d* points, const int32_t* count, const line_2d* segment,
                       int32_t mode, clip_pnt_2d* out, int32_t* outcount);

/* Polygon clipping. */

/* Clips the polygon to the convex window given counter-clockwise. Where the
   polygon leaves the window the result runs along the window's edges, through
   its corners, so out needs room for count * (window_count + 3) points. The
   number of points written (also in *out_count); 0 once fewer than 3 are
   left. A window of no points passes the polygon unchanged. */
int32_t kv_clip_polywindow(const pnt_2d* points, int32_t count, const pnt_2d* window,
                           int32_t window_count, pnt_2d* out, int32_t* out_count);
/* A new list of lists (datatype 105) of the pieces of the polygon right of the
   directed line P1->P2, poly_2d vertices numbered on from 0 over all pieces.
   Each piece begins at its first vertex right of the line in the polygon's
   order and runs the polygon's way round. Empty when no vertex lies right of
   the line; the whole polygon when none lies left of it; null when memory
   runs out. */
list_hdr* kv_clip_poly_line(const pnt_2d* points, int32_t count, const line_2d* line);
/* Cuts the planar polygon B along the plane of the polygon A where B's boundary
   crosses that plane within A. The pieces' vertices go to the out arrays one
   piece after another, and out_counts receives each piece's count, positive
   for a piece above A's plane and negative for one below. The number of
   pieces; 0 for fewer than 3 vertices, fewer than two crossings within A, or
   when memory runs out. The caller makes room for b_count plus twice the
   number of crossings. */
int32_t kv_clippoly_3d(const double* ax, const double* ay, const double* az, int32_t a_count,
                       const double* bx, const double* by, const double* bz, int32_t b_count,
                       double* out_x, double* out_y, double* out_z, int32_t* out_counts);
/* A new list of lists (datatype 105) of the regions between the
   counter-clockwise polygon and its bounding box, each numbered from 0;
   null when the polygon fills its box or memory runs out. */
list_hdr* kv_clip_protrusions(const pnt_2d* points, int32_t count);
/* Orders both polygons counter-clockwise and, when the subject begins inside or
   on the clip polygon, rotates it to begin at its first vertex outside. 0; 1
   when every subject vertex lies inside or on the clip polygon; 40 for a null
   or empty list. */
int32_t kv_orient_clip_polygon(list_hdr* subject, list_hdr* clip);

/* Boolean operations. Operation 1 gives the intersection, 2 the subject less
   the clip polygon, 3 the clip polygon less the subject, and any other value
   the union. Each result polygon runs counter-clockwise round a region and
   clockwise round a hole, from its lowest (then leftmost) vertex, so the
   signed areas of the outlines add up to the area of the result. A vertex
   that repeats an earlier vertex of its list is deleted from the caller's list
   first, unless the call fails. */

/* Appends the result vertices to out as poly_2d numbered on from 0 over all
   polygons, and writes each polygon's vertex count into counts (the caller
   makes room). The number of polygons; 0 for a null list or nothing selected;
   -1 when the subject crosses itself, -2 when the clip polygon does. */
int32_t kv_clippoly_2d(list_hdr* subject, list_hdr* clip, int32_t operation, list_hdr* out,
                       int32_t* counts);
/* A new list of lists (datatype 105) of pnt_2d outlines, one per polygon; null
   for a null list, a polygon that crosses itself, nothing selected or a
   failure. */
list_hdr* kv_clippoly_2dl(list_hdr* subject, list_hdr* clip, int32_t operation);

#ifdef __cplusplus
}
#endif

#endif
