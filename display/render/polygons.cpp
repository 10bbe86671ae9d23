// Polygons of viewport points: outlines, and fills cut into triangles for
// the driver's polygon fill.

#include "display/kvdriver.h"
#include "display/kvrender.h"
#include "display/driver/polygon_fill.h"
#include "display/render/device_polyline.h"
#include "display/render/quad_cuts.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvpolygon.h"
#include "kernel/support/record_alloc.h"

#include <algorithm>
#include <span>
#include <vector>

namespace {

// Drops each point equal to the one before it, and a last point equal to the
// first; the count left.
int32_t compacted(pnt_2d* points, int32_t count) {
  int32_t kept = 1;
  for (int32_t i = 1; i < count; ++i)
    if (!kv_samepnt(&points[i], &points[kept - 1])) points[kept++] = points[i];
  if (kept > 1 && kv_samepnt(&points[kept - 1], &points[0])) --kept;
  return kept;
}

// Cuts the polygon into triangles, each closed by its first corner; four corners that give
// none are one figure in the order the cut left them. False when memory ran out.
bool cutPolygon(pnt_2d* points, int32_t count, std::vector<kvview::FillFigure>& figures) {
  count = compacted(points, count);
  kv_orderpolygon(2, points, count);
  list_hdr* triangles = ll_create_list();
  if (!triangles) return false;
  const int32_t result = kv_decomposepoly(points, count, 999999999999.0, triangles);
  if (triangles->count == 0 && count == 4)
    figures.push_back({points[0], points[1], points[2], points[3]});
  while (auto* triangle = static_cast<triag_2d*>(ll_pop_list(triangles))) {
    figures.push_back({triangle->p1, triangle->p2, triangle->p3, triangle->p1});
    kv::freeRecord(triangle);
  }
  ll_purge_list(triangles);
  return result != -80;
}

void fillTriangles(scrn_glb* context, pnt_2d* points, int32_t count, int32_t fill_style) {
  if (count == 4 && kvview::fillsAsOneFigure(context, std::span(points, 4), fill_style))
    return g_fill_poly(context, points, 4, fill_style);
  const auto fill = [&](std::span<const kvview::FillFigure> figures) {
    for (const kvview::FillFigure& figure : figures)
      g_fill_poly(context, figure.data(), 4, fill_style);
  };
  std::vector<kvview::FillFigure> figures;
  if (count != 4) {
    cutPolygon(points, count, figures);
    return fill(figures);
  }
  const kvview::QuadCut* kept = kvview::cutQuad(points, [&](kvview::QuadCut& cut) {
    if (!cutPolygon(cut.corners.data(), 4, figures) || figures.size() > cut.figures.size())
      return false;
    std::ranges::copy(figures, cut.figures.begin());
    cut.count = static_cast<int32_t>(figures.size());
    return true;
  });
  fill(kept ? kept->all() : std::span<const kvview::FillFigure>(figures));
}

}  // namespace

extern "C" {

int32_t kv_fill_poly(scrn_glb* context, pnt_2d* points, int32_t count, int32_t fill_style) {
  if (!context || context->no_draw == 1 || !points || count < 1) return 0;
  if (fill_style < 0 || fill_style > 7) fill_style = 1;
  if (fill_style == 0) return kv_device_polyline(context, points, count, context->color);
  // A polygon off the viewport, as most of a large page is, is not cut up for nothing.
  if (count > 3) {
    if (!kvview::fillMissesViewport(context, std::span(points, count), fill_style))
      fillTriangles(context, points, count, fill_style);
  } else {
    g_fill_poly(context, points, count, fill_style);
  }
  return 0;
}

int32_t kv_draw_poly(scrn_glb* context, pnt_2d* points, int32_t count, int32_t fill_style) {
  if (!context || context->measuring == 1) return 0;
  if (fill_style != 0) return kv_fill_poly(context, points, count, fill_style);
  return kv_device_polyline(context, points, count, context->color);
}

}  // extern "C"
