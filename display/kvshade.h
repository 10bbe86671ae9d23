#ifndef DISPLAY_KVSHADE_H
#define DISPLAY_KVSHADE_H
/* kvview: the shading of single faces: the lighting model, the reduction of
   colours to a palette of at most 256 entries, the raster routines of Phong
   shading and the painting primitives handed to the driver. */

#include "database/kvscreen.h"
#include "display/kvpalette.h"
#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A device point of the raster routines. */
typedef struct raster_pnt {
  int32_t x;
  int32_t y;
} raster_pnt;

/* The first and last index of an edge's points in a raster point array. */
typedef struct edge_range {
  int32_t first;
  int32_t last;
} edge_range;

/* The colour of a point lit by the first light and the ambient intensity, all
   in eye space with the eye at the origin, and the material's colour,
   specular coefficient and exponent. With more than 3 lights the colour is
   left as it was. */
void kv_get_color_shade(const pnt_3d* lights, int32_t light_count, const pnt_3d* point,
                        const pnt_3d* normal, double ambient, const material_tbl* material,
                        rgb_color* colour);
/* The palette entry of the colour: an entry within 0.01 in every channel, else
   a new entry while there are fewer than 256, else the nearest. 0 without a
   context. */
int32_t kv_find_color(const scrn_glb* context, float red, float green, float blue,
                      rgb_color* palette, int32_t* count);
/* N = (p1 - p0) x (p2 - p1); returns N . p0. */
double kv_get_facet_normal(const pnt_3d* p0, const pnt_3d* p1, const pnt_3d* p2, pnt_3d* normal);
/* (1 - t) N0 + t N1. */
void kv_face_edge_point_normal(double t, const pnt_3d* n0, const pnt_3d* n1, pnt_3d* out);
/* t C1 + (1 - t) C0. */
void kv_edge_point_intensity(double t, const rgb_color* c0, const rgb_color* c1, rgb_color* out);
/* start + t direction. */
void kv_get_edge_point(const ple_3d* line, double t, pnt_3d* out);
/* a / b; 0 when b is 0. */
double kv_distance_pixel(double a, double b);
/* max(|x1 - x0|, |y1 - y0|) + 1. */
int32_t kv_get_pixel_count(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
/* Writes the segment's points from the start index; the index after the last,
   or -1 when the capacity is reached. */
int32_t kv_bresenham(int32_t x0, int32_t y0, int32_t x1, int32_t y1, raster_pnt* points,
                     int32_t capacity, int32_t start);
/* The points of every edge (vertex i to i + 1, the last to the first) one
   after another, with each edge's range; 0, or -1 when the capacity is too
   small. */
int32_t kv_get_face_pixels(const raster_pnt* vertices, int32_t vertex_count, raster_pnt* points,
                           int32_t capacity, edge_range* ranges, int32_t* edge_count);
/* Sorts by y, then x; returns count - 1. */
int32_t kv_sort_points(raster_pnt* points, int32_t count);
/* The number of the edge whose range holds the first index of the point in
   the array; 0 when the point is not there. */
int32_t kv_get_face_edge(const raster_pnt* points, int32_t count, const edge_range* ranges,
                         int32_t edge_count, const raster_pnt* point);
/* Painting primitives: one pixel in a palette entry, a facet in a palette
   entry with its outline mode and value, a polygon in a colour index. */
void kv_draw_facet_pnt(scrn_glb* context, int32_t x, int32_t y, int32_t index);
void kv_fill_facet(scrn_glb* context, const pnt_2d* points, int32_t count, int32_t index,
                   int32_t fill_mode, int32_t fill_value);
void kv_paint_polygon(const pnt_2d* points, scrn_glb* context, int32_t count, int32_t color,
                      int32_t fill_mode);

#ifdef __cplusplus
}
#endif

#endif
