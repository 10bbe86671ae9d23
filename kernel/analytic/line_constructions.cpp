// Lines made from other lines and points, points on lines, and the division
// of a segment into equal parts.

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/lists/vertex_records.h"
#include "kernel/support/record_alloc.h"

#include <cmath>

extern "C" {

// The normal (a, b) turned to (b, -a) gives the perpendicular, and c is solved so that p satisfies
// the equation.
void kv_linepntperpend(const ile_2d* line, const pnt_2d* p, ile_2d* out) {
  const double a = line->a, b = line->b;
  *out = {b, -a, a * p->y - b * p->x};
}

void kv_linepntparallel(ile_2d* out, const pnt_2d* p, const ile_2d* line) {
  const double a = line->a, b = line->b;
  *out = {a, b, -(a * p->x + b * p->y)};
}

// c moves by the distance times the normal's length, so the line need not be in normal form: for
// 3x + 4y = 0 and distance 2 the shift is 10. The distance's sign is dropped.
void kv_parallellines(const ile_2d* line, const double* distance, ile_2d* out1, ile_2d* out2) {
  const ile_2d given = *line;
  const double shift = std::sqrt(given.a * given.a + given.b * given.b) * std::fabs(*distance);
  *out1 = {given.a, given.b, given.c + shift};
  *out2 = {given.a, given.b, given.c - shift};
}

int32_t kv_linebisector(const pnt_2d* p, const pnt_2d* q, ile_2d* out) {
  if (kv_samepnt(p, q)) return 2;
  // Equating the squared distances to p and q leaves a linear equation: (0, 0) and (4, 0) give -4x
  // + 8 = 0, so x = 2.
  const double pSquared = p->x * p->x + p->y * p->y, qSquared = q->x * q->x + q->y * q->y;
  *out = {p->x - q->x, p->y - q->y, -(pSquared - qSquared) / 2};
  return 0;
}

void kv_orient_line(const line_2d* segment, line_2d* out) {
  const line_2d given = *segment;
  const pnt_2d first = given.start, second = given.end;
  // The lower point comes first, or the left one when the heights agree within the tolerance.
  const bool reversed = kv_parmne(first.y, second.y, KV_TOLERANCE)
                            ? second.y < first.y
                            : kv_parmge(first.x, second.x, KV_TOLERANCE);
  *out = reversed ? line_2d{second, first} : given;
}

void kv_get_point_on_line(const ple_3d* line, double t, pnt_3d* out) {
  *out = {line->x0 + t * line->dx, line->y0 + t * line->dy, line->z0 + t * line->dz};
}

// The last vertex is the end point itself, not a sum that may miss it.
list_hdr* kv_pointdvln(const line_2d* segment, int32_t n) {
  if (n == 0) return nullptr;
  const pnt_2d p = segment->start, q = segment->end;
  if (n > 0 && kv_samepnt(&p, &q)) return nullptr;
  list_hdr* list = ll_create_list();
  // A negative n yields an empty list, even for coincident ends.
  if (!list || n < 0) return list;

  // n division points make n + 2 vertices: n = 3 from x = 0 to 8 gives 0, 2, 4, 6, 8. The 64-bit
  // sum cannot overflow at the largest n.
  const int64_t parts = int64_t{n} + 1;
  for (int64_t i = 0; i <= parts; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(parts);
    const pnt_3d point = i == parts ? pnt_3d{q.x, q.y, 0.0}
                                    : pnt_3d{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), 0.0};
    void* vertex = kv::newPointRecord(LL_POLY_2D, point, kv::numberAt(0, i, 1));
    // One failed insertion discards the whole list, so no partial division is returned.
    if (!kv::addRecord(list, LL_TAIL, vertex, LL_POLY_2D)) {
      while (list->head) kv::freeRecord(ll_delete_list_item(list, LL_HEAD, LL_HEAD));
      ll_purge_list(list);
      return nullptr;
    }
  }
  return list;
}

}  // extern "C"
