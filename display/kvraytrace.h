#ifndef DISPLAY_KVRAYTRACE_H
#define DISPLAY_KVRAYTRACE_H
/* kvview: a scene of faces, vertices, materials and palette colours read from
   a scene file into a picture, and traced one ray per pixel of a window with
   reflected and refracted rays into a file of 12-byte pixel records
   {int32 x, int32 y, int32 palette index}, x-major.
   Scene files come in two forms. Text: lines of comma-separated fields, the
   first a two-digit record code: 00 face count, vertex count, palette count;
   01 face number, vertex number (consecutive records of one face number build
   that face); 02 vertex number, x, y, z; 03 name; 04 material number, name,
   red, green, blue, specular coefficient, transparency, refraction index,
   specular exponent; 05 face number, colour index, material number;
   06 index, red, green, blue. Binary: 200-byte little-endian records of the
   same kinds, each led by its int32 code.
   A face's vertex numbers and a face attribute's face number count from 0 in
   the order the vertices and faces were read. Records naming a face, vertex,
   material or palette entry outside the tables are skipped, and so are faces
   left with fewer than three vertices. */

#include "kernel/kvrecord.h"
#include "kernel/kvsolid.h"

#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The pixels traced: x from x0 up to x1 - 1, within it y from y0 to y1 - 1. */
typedef struct trace_window {
  int32_t x0;
  int32_t y0;
  int32_t x1;
  int32_t y1;
} trace_window;

/* A scene file opened in the mode; written ones go to a temporary beside the
   name that kv_close_dsp_file puts in its place. Null when it cannot be
   opened. */
FILE* kv_open_dsp_file(const char* name, const char* mode);
/* 0 when closed (and a written file put in place), else EOF. */
int32_t kv_close_dsp_file(FILE* stream);

/* The scene read into the picture, which is cleared first; form nonzero text,
   0 binary.
   Text: 0 complete; 1 no stream; 2 no picture; -1 no header line (00 with
   three fields); -97, -96, -95, -94, -93 a 01, 02, 04, 05, 06 record with too
   few fields; -99 memory; -3 no face; -4 no vertex; 6 no material; 7 no face
   attribute. Without palette records the palette is the 256 standard
   colours.
   Binary: 0 complete; 1 no record; 2 no header; 3 no face; 99 memory or no
   vertex; 5 no name; 6 no material; 7 no face attribute; 8 no palette record,
   the standard colours in the header's palette count.
   Unless the result is negative, every face has its plane and normal from its
   first three vertices and every vertex the list of the faces using it. */
int32_t kv_read_dsp_file(FILE* stream, int32_t form, picture_area* picture);

/* The text scene traced from the eye, lit by the first light with ambient
   0.4, pixel (x, y) seen along the ray from the eye towards (x, y, 100) in
   eye space, where the eye looks along +z. 0; 98 when the scene cannot be
   opened, the output, eye, lights or window is missing or the output cannot
   be created; 97 when the output cannot be completed; the reader's result
   when reading fails; -99 when memory runs out. The output replaces its name
   only when complete. */
int32_t kv_ray_trace(const char* scene_file, const char* output_file, const sphercoord* eye,
                     const sphercoord* lights, int32_t light_count, const trace_window* window);

#ifdef __cplusplus
}
#endif

#endif
