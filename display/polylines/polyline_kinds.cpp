// Polylines drawn as paths: 2D polylines with their arcs as chords, polylines
// of point arrays and 3D polylines, each patterned point to point while a
// line type is current and the polyline is not filled.

#include "display/polylines/polyline_parts.h"

#include "display/kvattrib.h"
#include "display/kvrender.h"

#include "database/kvconvert.h"
#include "database/kvdata.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "database/support/extrusion.h"

#include <cmath>

namespace kvview {

namespace {

bool patterned(const scrn_glb& context) { return context.current_line_style_slot != 0; }

bool closed(const polyline_ent& polyline) { return (polyline.flags & POLYLINE_CLOSED) != 0; }

// Every pair of neighbours patterned, and the closing pair when the ends differ.
void drawPatterned(scrn_glb* context, std::span<const pnt_3d> points, bool close) {
  for (std::size_t i = 1; i < points.size(); ++i)
    kv_draw_line_pat(context, &points[i - 1], &points[i]);
  if (close && points.size() > 1 && !kv_samepnt3d(&points.front(), &points.back()))
    kv_draw_line_pat(context, &points.back(), &points.front());
}

void closePath(std::vector<pnt_3d>& points) {
  if (points.size() > 1 && !kv_samepnt3d(&points.front(), &points.back()))
    points.push_back(points.front());
}

void append(std::vector<pnt_3d>& points, const pnt_3d& p) {
  if (points.empty() || !kv_samepnt3d(&points.back(), &p)) points.push_back(p);
}

// The outline of a 2D polyline in its own coordinate system: a bulged vertex
// gives the chords of its side up to the next vertex, the last one of an
// open polyline only its point. A closed polyline whose ends differ walks
// its first vertex once more, so that the closing side is drawn like any
// other.
std::vector<pnt_3d> outline(const scrn_glb& context, const polyline_ent& polyline) {
  std::vector<PolylineVertex> vertices;
  const bool skip_frame = (polyline.flags & kSplineFit) != 0;
  for (const entity* item : vertexEntities(polyline)) {
    const auto vertex = readVertex(*item);
    if (!vertex) continue;
    if (skip_frame && vertex->type == ENTITY_VERTEX && (vertex->flags & kSplineFrame)) continue;
    vertices.push_back(*vertex);
  }
  if (closed(polyline) && vertices.size() > 1 &&
      !kv_samepnt3d(&vertices.front().point, &vertices.back().point))
    vertices.push_back(vertices.front());

  const double increment = kv_get_sys_degree_inc(context.drawing);
  std::vector<pnt_3d> points;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const PolylineVertex& v = vertices[i];
    const bool bulged = v.arc || std::fabs(v.bulge) > KV_TOLERANCE;
    if (!bulged || i + 1 == vertices.size()) {
      append(points, v.point);
      continue;
    }
    for (const pnt_3d& p : arcPoints(v.point, vertices[i + 1].point, v.bulge, increment))
      append(points, p);
  }
  return points;
}

// From the entity's coordinate system, unless that is the world's.
void toWorld(const entity& record, std::vector<pnt_3d>& points) {
  const vorn::ExtrusionFrame frame(record.coordsys);
  for (pnt_3d& p : points) p = frame.toWorld(p);
}

// A plan's closed outlines come by the thousand: their points go into one buffer of the
// thread, emptied for each, which nothing a polyline draws uses again. Out of line, so
// that the thread's buffer is looked up once a polyline.
[[gnu::noinline]] std::vector<pnt_3d>& arrayPoints() {
  thread_local std::vector<pnt_3d> points;
  points.clear();
  return points;
}

int32_t entityFillStyle(const scrn_glb& context, const entity& record) {
  return record.fillstyle == -1 ? kv_get_fillstyle(&context) : record.fillstyle;
}

}  // namespace

void draw2dPolyline(scrn_glb* context, const entity& record, const polyline_ent& polyline) {
  const bool fill = filled(*context, record, polyline.flags);
  std::vector<pnt_3d> points = outline(*context, polyline);
  toWorld(record, points);
  if (!fill && patterned(*context)) return drawPatterned(context, points, closed(polyline));
  drawPath(context, points, fill ? context->fill_style : 0, true);
}

void drawPointArrays(scrn_glb* context, const entity& record, const polyline_ent& polyline) {
  std::vector<pnt_3d>& points = arrayPoints();
  if (const list_hdr* list = polyline.vertices) {
    const list_item* item = list->head;
    for (int32_t i = 0; item && i < list->count; ++i, item = item->next) {
      const auto* array = static_cast<const pvertex_ent*>(item->data);
      if (array && array->points && array->count > 0)
        points.insert(points.end(), array->points, array->points + array->count);
    }
  }
  const bool fill = filled(*context, record, polyline.flags);
  if (!fill && patterned(*context)) return drawPatterned(context, points, closed(polyline));
  if (closed(polyline)) closePath(points);
  const bool fill_interior = (polyline.flags & kFilled) && closed(polyline) &&
                             record.fillstyle != 0 &&
                             ((record.flag & 1) || kv_get_sys_fillmode(context->drawing) == 1);
  drawPath(context, points, fill_interior ? entityFillStyle(*context, record) : 0, false);
}

// Spline frame points included: a 3D polyline shows every vertex.
void draw3dPolyline(scrn_glb* context, const entity& record, const polyline_ent& polyline) {
  std::vector<pnt_3d> points;
  for (const entity* item : vertexEntities(polyline))
    if (item->entity_type == ENTITY_VERTEX || item->entity_type == kPointVertex)
      if (const auto vertex = readVertex(*item)) points.push_back(vertex->point);
  if (!filled(*context, record, polyline.flags) && patterned(*context))
    return drawPatterned(context, points, closed(polyline));
  if (closed(polyline)) closePath(points);
  const bool fill = context->fill_mode == 1 && (polyline.flags & kFilled);
  drawPath(context, points, fill ? context->fill_style : 0, false);
}

}  // namespace kvview
