// How two segments lie against each other: the position code of one against
// the other, and the line that bisects the angle between them.

#include "kernel/kvanalytic.h"
#include "kernel/kvangle.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

namespace {

using kv::eps;

// Which side of the segment's line the point lies on, by the sign; the anchor
// is a point of that line.
double side(const pnt_2d& p, const pnt_2d& anchor, const line_2d& segment) {
  const double dx = segment.end.x - segment.start.x, dy = segment.end.y - segment.start.y;
  return (p.y - anchor.y) * dx - (p.x - anchor.x) * dy;
}

// The segment starting at its lower end; a level one keeps its direction.
line_2d fromLowerEnd(const line_2d& segment) {
  if (kv_parmgt(segment.start.y, segment.end.y, eps)) return {segment.end, segment.start};
  return segment;
}

// The midline of two parallel lines: the perpendicular bisector of the way
// from the first line's midpoint across to the second line.
int32_t midline(const line_2d& first, const ile_2d& second, ile_2d* out) {
  ile_2d across;
  pnt_2d far, mid;
  if (kv_linebisector(&first.start, &first.end, &across) != 0 ||
      !kv_intersect_ile(&across, &second, &far))
    return 0;
  kv_midpoint(&first.start, &first.end, &mid);
  if (kv_linebisector(&far, &mid, out) != 0) return 0;
  return 2;
}

}  // namespace

extern "C" {

int32_t kv_lineloc(const line_2d* s1, const line_2d* s2) {
  const pnt_2d &p1 = s1->start, &p2 = s1->end, &q1 = s2->start, &q2 = s2->end;
  const double v = side(p2, q2, *s2) * side(p1, q1, *s2);
  if (v > eps) return 2;
  if (v < -eps) return 1;

  if (kv_pointonline(s2, &p1)) return kv_pointonline(s2, &p2) ? 3 : 4;
  if (kv_pointonline(s2, &p2)) return 5;
  if (kv_pointonline(s1, &q1)) return kv_pointonline(s1, &q2) ? 6 : 8;
  if (kv_pointonline(s1, &q2)) return 9;

  ile_2d second;
  pnt_2d touch, crossing;
  if (kv_lineeq_ile(&q1, &q2, &second) != 0 || !kv_intersect_ils(&second, s1, &touch)) return 0;
  if (kv_samepnt(&touch, &p1)) return 7;
  if (kv_samepnt(&touch, &p2)) return 10;
  return kv_intersect_ls(s1, s2, &crossing);
}

// The bisector halves the angle between the two upward directions from the
// lines' crossing. Lines of one direction give nothing; lines that only fail
// to cross give their midline.
int32_t kv_bisector_two_lines(const line_2d* l1, const line_2d* l2, ile_2d* out) {
  const line_2d first = fromLowerEnd(*l1), second = fromLowerEnd(*l2);
  const double a1 = kv_arcangle(1, &first.start, &first.end);
  const double a2 = kv_arcangle(1, &second.start, &second.end);
  if (kv_parmeq(a1, a2, eps)) return 0;

  ile_2d line1, line2;
  if (kv_lineeq_ile(&first.start, &first.end, &line1) != 0 ||
      kv_lineeq_ile(&second.start, &second.end, &line2) != 0)
    return 0;
  pnt_2d crossing;
  if (!kv_intersect_ile(&line1, &line2, &crossing)) return midline(first, line2, out);

  const double b1 = kv_arcangle(1, &crossing, &first.end);
  const double b2 = kv_arcangle(1, &crossing, &second.end);
  const double low = b1 < b2 ? b1 : b2, high = b1 < b2 ? b2 : b1;
  pnt_2d along;
  kv_pntangledist(0, &crossing, 10, (high - low) * 0.5 + low, &along);
  kv_lineeq_ile(&crossing, &along, out);
  return 1;
}

}  // extern "C"
