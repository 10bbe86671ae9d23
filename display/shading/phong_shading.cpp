// Phong shading: normals interpolated along a face's rasterised edges and
// across each row between them, a lit colour per pixel. The vertex normals
// keep the orientation constant shading lights a face with, so that a face
// turned to the light is lit alike in both kinds.

#include "display/kvshade.h"
#include "display/shading/lit_colour.h"
#include "display/shading/picture_tables.h"
#include "display/shading/shade_records.h"

#include "kernel/kvanalytic.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

// Shades a face pixel by pixel, giving each pixel its own point and normal before lighting it. The
// face's outline is rasterised, its pixels are sorted into rows, and the two ends of a row are
// traced back to the edges they came from. A RowEnd carries the eye-space point and normal found
// there, and the pixels between are blended from the two. The plotting callback decides what
// happens to a palette index: one entry point writes it to a shade file, the other draws it on the
// context.
struct RowEnd {
  pnt_3d point;
  pnt_3d normal;
};

// Pixels plotted, or -1 when memory runs out.
template <class Plot>
int32_t phongShade(const scrn_glb* context, int32_t face_number, picture_area* picture,
                   const pnt_2d* points, Plot plot) {
  const polyface_3d* face = picture ? kvview::pictureFace(*picture, face_number) : nullptr;
  if (!face || !points) return 0;
  try {
    std::vector<pnt_3d> eye(face->vertex_count), normals(face->vertex_count);
    // The outline passed in holds four points at most, so further corners of the face are left
    // out. The two buffers above keep the full vertex count because the calls fill them for the
    // whole face.
    const int32_t n = std::min(
        kv_get_facet_vertices(face_number, picture->face_array, picture->vertex_array, eye.data()),
        4);
    if (n < 1) return 0;
    kv_compute_vertex_normals(face_number, picture->face_array, picture->vertex_array,
                              normals.data());
    const material_tbl material = kvview::faceMaterial(*picture, *face);

    std::vector<raster_pnt> device(n);
    std::vector<double> edge_length(n);
    std::vector<ple_3d> edge_line(n);
    int32_t total = 0;
    for (int32_t i = 0; i < n; ++i)
      device[i] = {static_cast<int32_t>(points[i].x), static_cast<int32_t>(points[i].y)};
    for (int32_t i = 0; i < n; ++i) {
      const raster_pnt& from = device[i];
      const raster_pnt& to = device[(i + 1) % n];
      // The pixel counts are summed first because the rasteriser fills a buffer whose size must be
      // known in advance.
      total += kv_get_pixel_count(from.x, from.y, to.x, to.y);
      edge_length[i] = std::hypot(to.x - from.x, to.y - from.y);
      // Each edge has a device length and an eye-space line with the same start and end, so a
      // fraction measured in pixels can be applied to the line.
      kv_lineeqspace(&eye[i], &eye[(i + 1) % n], &edge_line[i]);
    }
    std::vector<raster_pnt> sorted(total);
    std::vector<edge_range> ranges(n);
    int32_t edge_count = 0;
    if (kv_get_face_pixels(device.data(), n, sorted.data(), total, ranges.data(), &edge_count) != 0)
      return 0;
    // The ranges describe pixels in the order the edges were rasterised. Sorting destroys that
    // order, so the edge lookup needs this copy.
    const std::vector<raster_pnt> unsorted = sorted;
    kv_sort_points(sorted.data(), total);

    const auto endOf = [&](const raster_pnt& end) {
      const int32_t edge =
          kv_get_face_edge(unsorted.data(), total, ranges.data(), edge_count, &end);
      const raster_pnt& first = device[edge];
      // The fraction is the distance from the edge's first corner over the edge's length: 5 pixels
      // along a 20-pixel edge gives 0.25.
      const double t =
          kv_distance_pixel(std::hypot(end.x - first.x, end.y - first.y), edge_length[edge]);
      RowEnd at;
      kv_get_edge_point(&edge_line[edge], t, &at.point);
      kv_face_edge_point_normal(t, &normals[edge], &normals[(edge + 1) % n], &at.normal);
      return at;
    };
    int32_t painted = 0;
    const auto shade = [&](int32_t x, int32_t y, const pnt_3d& point, const pnt_3d& normal) {
      plot(x, y, kvview::litPaletteIndex(context, *picture, material, point, normal));
      ++painted;
    };
    // Pixels with the same y form one run. This relies on the sort putting equal rows together
    // with x rising, so that the run's first and last pixels are its left and right ends.
    for (int32_t first = 0; first < total;) {
      int32_t last = first;
      while (last + 1 < total && sorted[last + 1].y == sorted[first].y) ++last;
      const raster_pnt left = sorted[first], right = sorted[last];
      first = last + 1;
      // A row one pixel wide would divide by zero in the blend below. It is shaded with the values
      // of the first corner lying on that pixel, and is skipped if no corner does.
      if (left.x == right.x) {
        for (int32_t i = 0; i < n; ++i)
          if (device[i].x == left.x && device[i].y == left.y) {
            shade(left.x, left.y, eye[i], normals[i]);
            break;
          }
        continue;
      }
      const RowEnd from = endOf(left), to = endOf(right);
      for (int32_t x = left.x; x <= right.x; ++x) {
        // For a row from x = 10 to x = 14, the pixel at 11 gets u = 1 / 4 = 0.25. Both ends are
        // included, with u = 0 and u = 1.
        const double u = static_cast<double>(x - left.x) / (right.x - left.x);
        pnt_3d normal;
        kv_face_edge_point_normal(u, &from.normal, &to.normal, &normal);
        const pnt_3d point{from.point.x + u * (to.point.x - from.point.x),
                           from.point.y + u * (to.point.y - from.point.y),
                           from.point.z + u * (to.point.z - from.point.z)};
        shade(x, left.y, point, normal);
      }
    }
    return painted;
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

}  // namespace

extern "C" {

// Returns the records written, or -1 when memory runs out. A failed write lowers the count but
// does not stop the shading.
int32_t kv_phong_shade_facet(scrn_glb* context, int32_t face_number, picture_area* picture,
                             const pnt_2d* points, FILE* shade_file) {
  if (!shade_file) return 0;
  int32_t written = 0;
  const int32_t plotted =
      phongShade(context, face_number, picture, points, [&](int32_t x, int32_t y, int32_t index) {
        written += kvview::writePixel(shade_file, {x, y, index}) ? 1 : 0;
      });
  return plotted < 0 ? plotted : written;
}

int32_t kv_phong_shade_face(scrn_glb* context, int32_t face_number, picture_area* picture,
                            const pnt_2d* points) {
  // Starting from the present palette size means that just the entries added while shading this
  // face are sent on. A null picture is turned away in phongShade before the callback could use
  // it.
  int32_t known = picture ? picture->palette_count : 0;
  return phongShade(context, face_number, picture, points,
                    [&](int32_t x, int32_t y, int32_t index) {
                      kvview::showAddedColours(context, *picture, known);
                      kv_draw_facet_pnt(context, x, y, index);
                    });
}

}  // extern "C"
