// The common points of an arc and a line, and of two arcs: the points of
// their circles that lie on the arcs, found after a quick test of the boxes.

#include "kernel/circles/arc_math.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvangle.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/support/tolerance.h"

#include <cmath>
#include <cstdint>

namespace {

using kv::eps;

circle_2d circleOf(const arc_2d& arc) { return {arc.cx, arc.cy, arc.radius}; }

rect_2d boxOf(const arc_2d& arc) {
  pnt_2d start, end;
  kv_arc_end_pnts(&arc, &start, &end);
  const circle_2d circle = circleOf(arc);
  rect_2d box;
  kv_arc_rect(&circle, &start, &end, &box);
  return box;
}

bool inBox(const rect_2d& box, const pnt_2d& p) { return kv_in_rectangle(&box, &p) != 0; }

bool inBox(const rect_2d& box, double x, double y) { return inBox(box, pnt_2d{x, y}); }

line_2d diagonalOf(const rect_2d& box) { return {{box.x1, box.y1}, {box.x2, box.y2}}; }

// Whether a corner of one box lies in the other, in the order the tests are
// made; the second box's own corners first.
bool cornersMeet(const rect_2d& first, const rect_2d& second) {
  return inBox(first, second.x1, second.y1) || inBox(first, second.x2, second.y2) ||
         inBox(second, first.x1, first.y1) || inBox(second, first.x2, first.y2) ||
         inBox(second, first.x1, first.y2) || inBox(second, first.x2, first.y1) ||
         inBox(first, second.x1, second.y2) || inBox(first, second.x2, second.y1);
}

// A point of the arc's circle lies on the arc when its direction lies on the
// sweep; an arc whose ends meet counts as its whole circle.
class ArcSweep {
 public:
  explicit ArcSweep(const arc_2d& arc) : centre_{arc.cx, arc.cy} {
    kv::arcAnglesInDegrees(arc, start_, end_);
  }
  bool wholeCircle() const { return vorn::Tolerance{eps}.eq(end_, start_); }
  bool holds(const pnt_2d& p) const {
    return wholeCircle() || kv::directionOnSweep(kv_arcangle(1, &centre_, &p), start_, end_);
  }

 private:
  pnt_2d centre_;
  double start_ = 0.0, end_ = 0.0;
};

// Keeps the circle points on the arc, in their order; a single point must
// also lie in the arc's box.
int32_t keepOnArc(const arc_2d& arc, const rect_2d& box, const pnt_2d (&found)[2], int32_t count,
                  pnt_2d* p1, pnt_2d* p2, int32_t* count_out) {
  const ArcSweep sweep(arc);
  if (count == 1 && !inBox(box, found[0])) return 0;
  int32_t kept = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (!sweep.holds(found[i])) continue;
    *(kept == 0 ? p1 : p2) = found[i];
    ++kept;
  }
  *count_out = kept;
  return kept > 0 ? 1 : 0;
}

}  // namespace

extern "C" {

int32_t kv_intarcline_ls(const arc_2d* arc, const line_2d* segment, pnt_2d* p1, pnt_2d* p2,
                         int32_t* count) {
  *count = 0;
  const rect_2d arcBox = boxOf(*arc);
  rect_2d segmentBox;
  kv_line_rect(segment, &segmentBox);
  const pnt_2d& from = segment->start;
  const pnt_2d& to = segment->end;
  const bool near = inBox(arcBox, from) || inBox(arcBox, to) ||
                    inBox(segmentBox, arcBox.x1, arcBox.y1) ||
                    inBox(segmentBox, arcBox.x2, arcBox.y2) || inBox(arcBox, from.x, to.y) ||
                    inBox(arcBox, to.x, from.y) || inBox(segmentBox, arcBox.x1, arcBox.y2) ||
                    inBox(segmentBox, arcBox.x2, arcBox.y1);
  const line_2d diagonal = diagonalOf(arcBox);
  if (!near && kv_lineloc(&diagonal, segment) != 1) return 0;

  pnt_2d found[2];
  int32_t onCircle = 0;
  const circle_2d circle = circleOf(*arc);
  kv_intcircleln_ls(&circle, segment, &found[0], &found[1], &onCircle);
  if (onCircle == 0) return 0;
  if (!inBox(segmentBox, found[0]) && (onCircle == 1 || !inBox(segmentBox, found[1]))) return 0;
  return keepOnArc(*arc, arcBox, found, onCircle, p1, p2, count);
}

int32_t kv_intarcline_ple(const arc_2d* arc, const ple_2d* line, pnt_2d* p1, pnt_2d* p2,
                          int32_t* count) {
  *count = 0;
  pnt_2d found[2];
  int32_t onCircle = 0;
  const circle_2d circle = circleOf(*arc);
  kv_intcircleln_ple(&circle, line, &found[0], &found[1], &onCircle);
  return keepOnArc(*arc, boxOf(*arc), found, onCircle, p1, p2, count);
}

int32_t kv_intarcline_ile(const arc_2d* arc, const ile_2d* line, pnt_2d* p1, pnt_2d* p2,
                          int32_t* count) {
  ile_2d implicit = *line;
  ple_2d parametric;
  if (kv_convlineeq(0, &implicit, &parametric) != 0) return 0;
  return kv_intarcline_ple(arc, &parametric, p1, p2, count);
}

int32_t kv_intarcline(int32_t mode, const arc_2d* arc, const line_2d* segment, const ile_2d* ile,
                      const ple_2d* ple, pnt_2d* p1, pnt_2d* p2, int32_t* count) {
  switch (mode) {
    case 0: return kv_intarcline_ls(arc, segment, p1, p2, count);
    case 1: return kv_intarcline_ple(arc, ple, p1, p2, count);
    case 2: return kv_intarcline_ile(arc, ile, p1, p2, count);
    default: *count = 0; return 0;
  }
}

int32_t kv_intarcs(const arc_2d* a1, const arc_2d* a2, pnt_2d* p1, pnt_2d* p2, int32_t* count) {
  *count = 0;
  const rect_2d box1 = boxOf(*a1), box2 = boxOf(*a2);
  const line_2d diagonal1 = diagonalOf(box1), diagonal2 = diagonalOf(box2);
  if (!cornersMeet(box1, box2) && kv_lineloc(&diagonal1, &diagonal2) != 1) return 0;

  pnt_2d found[2];
  int32_t onCircles = 0;
  const circle_2d circle1 = circleOf(*a1), circle2 = circleOf(*a2);
  kv_intcircles(&circle1, &circle2, &found[0], &found[1], &onCircles);
  int32_t kept = 0;
  for (int32_t i = 0; i < onCircles; ++i) {
    pnt_2d p = found[i];
    kv_set_zeropnt_2d(&p);
    if (!inBox(box1, p) || !inBox(box2, p) || !kv_pntonarc(a1, &p) || !kv_pntonarc(a2, &p))
      continue;
    *(kept == 0 ? p1 : p2) = p;
    ++kept;
  }
  *count = kept;
  return kept > 0 ? 1 : 0;
}

}  // extern "C"
