// The raster routines of Phong shading: segments as points, a face's edges
// rasterised one after another, and the search of a point's edge.

#include "display/kvshade.h"

#include <algorithm>
#include <cstdlib>

extern "C" {

int32_t kv_get_pixel_count(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  return std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1;
}

// The step comes before the point is written: a segment whose error reaches
// its limit at once moves its first point already.
int32_t kv_bresenham(int32_t x0, int32_t y0, int32_t x1, int32_t y1, raster_pnt* points,
                     int32_t capacity, int32_t start) {
  const int32_t dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int32_t sx = (x1 > x0) - (x1 < x0), sy = (y1 > y0) - (y1 < y0);
  int32_t x = x0, y = y0, error = 0, at = start;
  if (dx >= dy) {
    for (int32_t i = 0; i <= dx; ++i) {
      if (at >= capacity) return -1;
      error += dy;
      if (error >= dx) y += sy;
      points[at++] = {x, y};
      x += sx;
      if (error >= dx) error -= dx;
    }
  } else {
    for (int32_t i = 0; i <= dy; ++i) {
      error += dx;
      if (error >= dy) {
        x += sx;
        error -= dy;
      }
      if (at >= capacity) return -1;
      points[at++] = {x, y};
      y += sy;
    }
  }
  return at;
}

int32_t kv_get_face_pixels(const raster_pnt* vertices, int32_t vertex_count, raster_pnt* points,
                           int32_t capacity, edge_range* ranges, int32_t* edge_count) {
  int32_t at = 0;
  for (int32_t i = 0; i < vertex_count; ++i) {
    const raster_pnt& from = vertices[i];
    const raster_pnt& to = vertices[(i + 1) % vertex_count];
    const int32_t next = kv_bresenham(from.x, from.y, to.x, to.y, points, capacity, at);
    if (next < 0) return -1;
    ranges[i] = {at, next - 1};
    at = next;
  }
  *edge_count = vertex_count;
  return 0;
}

int32_t kv_sort_points(raster_pnt* points, int32_t count) {
  std::sort(points, points + std::max(count, 0), [](const raster_pnt& a, const raster_pnt& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  return count - 1;
}

int32_t kv_get_face_edge(const raster_pnt* points, int32_t count, const edge_range* ranges,
                         int32_t edge_count, const raster_pnt* point) {
  for (int32_t i = 0; i < count; ++i) {
    if (points[i].x != point->x || points[i].y != point->y) continue;
    for (int32_t edge = 0; edge < edge_count; ++edge)
      if (i >= ranges[edge].first && i <= ranges[edge].last) return edge;
  }
  return 0;
}

}  // extern "C"
