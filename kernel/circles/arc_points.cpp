// Arcs as vertex lists and point arrays for drawing.

#include "kernel/circles/arc_math.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/lists/vertex_appender.h"
#include "kernel/lists/vertex_records.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <cstdint>

namespace {

using kv::eps;

// Visits the n + 1 points i = 0 ... n of the sweep from start (in one turn) at
// equal steps; stops and gives false when a visit does. A negative n visits
// nothing, and n = 0 the start point alone.
template <class Visit>
bool visitSweep(double cx, double cy, double radius, double start, double sweep, int32_t n,
                Visit visit) {
  const double step = n > 0 ? sweep / n : 0.0;
  for (int64_t i = 0; i <= n; ++i) {
    const pnt_2d point = kv::arcPointAtAngle(cx, cy, radius, kv::intoArcTurn(start + i * step));
    if (!visit(static_cast<int32_t>(i), point)) return false;
  }
  return true;
}

// The counter-clockwise sweep of the drawing variants, both angles already in
// one turn: equal angles sweep nothing.
double sweepBetween(double start, double end) {
  return kv_parmgt(start, end, eps) ? KV_TWO_PI - start + end : end - start;
}

}  // namespace

extern "C" {

// Angles equal before they are brought into one turn give a zero-length arc
// of two vertices; equal only afterwards, a full circle.
void kv_arcpnts(const arc_2d* arc, int32_t segments, list_hdr* list, int32_t* count_out) {
  const int32_t n = segments == 0 ? 1 : segments;
  *count_out = 0;
  if (!list) return;
  double start = 0.0, end = 0.0;
  kv::arcAnglesInRadians(*arc, start, end);
  const bool zeroLength = kv_parmeq(start, end, eps);
  start = kv::intoArcTurn(start);
  end = kv::intoArcTurn(end);

  kv::VertexAppender vertices(list, LL_POLY_2D);
  auto add = [&](int32_t seqnr, const pnt_2d& p) { return vertices.add(seqnr, p.x, p.y); };
  bool made = true;
  if (zeroLength) {
    const pnt_2d point = kv::arcPointAtAngle(arc->cx, arc->cy, arc->radius, start);
    made = add(0, point) && add(1, point);
  } else {
    const double sweep = kv_parmeq(start, end, eps) ? KV_TWO_PI : sweepBetween(start, end);
    made = visitSweep(arc->cx, arc->cy, arc->radius, start, sweep, n, add);
  }
  if (!made) {
    vertices.takeBack();
    return;
  }
  *count_out = list->count;
}

// The numbering goes on from the list's tail vertex; a tail that is no vertex
// counts as none.
int32_t kv_arcpnts_3d(double cx, double cy, double cz, double radius, double start, double end,
                      int32_t segments, list_hdr* list) {
  if (!list) return 0;
  const list_item* tail = list->tail;
  const int32_t first = tail && tail->data && kv::holdsVertex(tail->datatype)
                            ? kv::numberAt(kv::seqnrOf(tail->data, tail->datatype), 1, 1)
                            : 0;
  start = kv::intoArcTurn(start);
  end = kv::intoArcTurn(end);
  kv::VertexAppender vertices(list, LL_POLY_3D);
  const bool made = visitSweep(cx, cy, radius, start, sweepBetween(start, end), segments,
                               [&](int32_t i, pnt_2d p) {
                                 kv_settozero(&p.x);
                                 kv_settozero(&p.y);
                                 return vertices.add(kv::numberAt(first, i, 1), p.x, p.y, cz);
                               });
  if (made) return list->count;
  vertices.takeBack();
  return 0;
}

int32_t kv_arcpnts_3dA(double cx, double cy, double cz, double radius, double start, double end,
                       int32_t segments, pnt_3d* points) {
  start = kv::intoArcTurn(start);
  end = kv::intoArcTurn(end);
  if (points)
    visitSweep(cx, cy, radius, start, sweepBetween(start, end), segments,
               [&](int32_t i, const pnt_2d& p) {
                 points[i] = {p.x, p.y, cz};
                 return true;
               });
  return kv::numberAt(segments, 1, 1);
}

int32_t kv_arc_pnts_3d(const arc_2d* arc, int32_t segments, double z, list_hdr* list) {
  if (!list) return 0;
  double start = 0.0, end = 0.0;
  kv::arcAnglesInRadians(*arc, start, end);
  start = kv::intoArcTurn(start);
  end = kv::intoArcTurn(end);
  kv::VertexAppender vertices(list, LL_POLY_3D);
  const bool made =
      visitSweep(arc->cx, arc->cy, arc->radius, start, sweepBetween(start, end), segments,
                 [&](int32_t i, const pnt_2d& p) { return vertices.add(i, p.x, p.y, z); });
  if (made) return list->count;
  vertices.takeBack();
  return 0;
}

int32_t kv_circle_arc2d(double cx, double cy, double radius, double t0, double t1, int32_t segments,
                        list_hdr* list) {
  const arc_2d arc{cx, cy, radius, 0, t0 * KV_TWO_PI, t1 * KV_TWO_PI};
  int32_t count = 0;
  kv_arcpnts(&arc, segments, list, &count);
  return count;
}

int32_t kv_circle_arc_3d(double cx, double cy, double z, double radius, int32_t segments, double t0,
                         double t1, list_hdr* list) {
  const arc_2d arc{cx, cy, radius, 0, t0 * KV_TWO_PI, t1 * KV_TWO_PI};
  return kv_arc_pnts_3d(&arc, segments, z, list);
}

}  // extern "C"
