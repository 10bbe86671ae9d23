#ifndef DISPLAY_KVSHADE_H
#define DISPLAY_KVSHADE_H
/* kvview: shaded pictures of the 3D faces a draw collects. The draw loop
   copies every 3D face it draws to context->face_list while walk_suppressed
   is 1; a host points face_list at context->render_list, draws, and renders
   that list into a picture. The picture's faces are ordered back to front
   and shaded (0 Phong, 1 constant, 5 hidden lines, any other kind flat),
   painted at once or written to a shade file and painted from it.
   Single faces: the lighting model, the reduction of colours to a palette of
   at most 256 entries, the raster routines of Phong shading and the painting
   primitives handed to the driver.
   Every vertex number of a picture's faces names a vertex of its table; the
   functions taking raw tables rely on it. */

#include "database/kvscreen.h"
#include "display/kvpalette.h"
#include "kernel/kvrecord.h"
#include "kernel/kvsolid.h"

#include <stdint.h>
#include <stdio.h>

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
/* The face's eye-space vertices (projected x and y times the depth, the
   depth); out holds the face's vertex count of points. Their count; 0 for a
   missing face. */
int32_t kv_get_facet_vertices(int32_t face_number, polyface_3d* const* faces,
                              vertex_pnt* const* vertices, pnt_3d* out);
/* The centroid of the face's eye-space vertices. */
void kv_midpoint_face(int32_t face_number, polyface_3d* const* faces, vertex_pnt* const* vertices,
                      pnt_3d* out);
/* Per vertex of the face the mean normal of the faces that use the vertex,
   or the face's own normal when the vertex keeps no face list. */
void kv_compute_vertex_normals(int32_t face_number, polyface_3d* const* faces,
                               vertex_pnt* const* vertices, pnt_3d* out);
/* One colour for the face, lit at its centroid: written as a facet record
   (the number written, 0 or 1) or filled. */
int32_t kv_constant_shade_facet(scrn_glb* context, int32_t face_number, picture_area* picture,
                                const pnt_2d* points, FILE* shade_file);
void kv_constant_shade_face(scrn_glb* context, int32_t face_number, picture_area* picture,
                            const pnt_2d* points);
/* A colour per pixel from normals interpolated along the edges and across
   the rows: pixel records written or pixels painted, -1 when memory runs
   out. */
int32_t kv_phong_shade_facet(scrn_glb* context, int32_t face_number, picture_area* picture,
                             const pnt_2d* points, FILE* shade_file);
int32_t kv_phong_shade_face(scrn_glb* context, int32_t face_number, picture_area* picture,
                            const pnt_2d* points);

/* The pipeline. The caller owns the picture and frees it with
   kv_purge_picture_area. */
/* The render list turned into a picture of the current viewport and shown
   with its shade file (render_text) or painted; null without a viewport,
   with an empty list or more faces than picture_limit. */
picture_area* kv_render_drawing(scrn_glb* context, int32_t kind, int32_t value, int32_t color);
/* Faces and vertices from the render list, which it empties, materials,
   the default palette, the viewport's lights and ambient, the face order.
   1 developed; 0 failed. */
int32_t kv_develop_picture(scrn_glb* context, picture_area* picture, vport_tbl* viewport);
/* Vertices into eye space, back faces removed, the rest ordered back to
   front: the number ordered; -99 when memory runs out. */
int32_t kv_hidesurface(picture_area* picture, const sphercoord* view);
/* Shades into the named file and paints it; without a name, kinds other
   than 5 only write "kvshadef.dat". */
int32_t kv_show_the_picture(scrn_glb* context, picture_area* picture, int32_t kind,
                            const char* shade_file);
/* The ordered faces of the current viewport shaded into the named file, or
   painted for an empty or null name. 0; 99 without a context or drawing; 98
   when the file cannot be made. */
int32_t kv_shade_surface(scrn_glb* context, picture_area* picture, int32_t kind,
                         const char* shade_file);
/* Paints a shade file. 0; 99 without a context or name; 98 when the file
   cannot be opened; 97 when it is shorter than its trailer. */
int32_t kv_draw_shadefile(scrn_glb* context, const char* shade_file);
/* Paints a developed picture again in the viewport's scale. 0; 99 without a
   context or picture. */
int32_t kv_shade_drawing(scrn_glb* context, picture_area* picture, int32_t kind);
/* A face outline by the picture's shading value: 0 and 1 outlined and 2
   filled in the shading colour, else outlined in the face's colour. */
void kv_hide_line_face(scrn_glb* context, int32_t face_number, picture_area* picture,
                       const pnt_2d* points, int32_t count);
/* A face filled in the shading colour, outlined by the shading value. */
void kv_paint_shade_face(scrn_glb* context, int32_t face_number, picture_area* picture,
                         const pnt_2d* points, int32_t count);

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
