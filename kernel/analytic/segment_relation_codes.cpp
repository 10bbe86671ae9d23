// The detailed relation of a second segment to a first: collinear, touching at
// an end, crossing, or overlapping, with the way the second one runs. The
// decisions are made in the first segment's frame, where it runs from P at the
// origin to Q on the positive x axis.

#include "kernel/kvanalytic.h"
#include "kernel/kvangle.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <optional>

namespace {

using kv::eps;

// The first segment's frame: its length along x and the second segment's ends.
struct Frame {
  pnt_2d q;  // the first segment's second point, (length, ~0)
  pnt_2d a;  // the second segment's first point
  pnt_2d b;  // and its second point
};

Frame frameOf(const line_2d& first, const line_2d& second) {
  double m[9];
  kv_getidmatrix2d(m);
  kv_translatematrix2d(-first.start.x, -first.start.y, m);
  const pnt_2d origin{0, 0};
  kv_rotationmatrix2d(-kv_arcangle(1, &first.start, &first.end), &origin, m);
  Frame frame;
  kv_transformpnt2d(m, &first.end, &frame.q);
  kv_transformpnt2d(m, &second.start, &frame.a);
  kv_transformpnt2d(m, &second.end, &frame.b);
  return frame;
}

bool onLine(const pnt_2d& p) { return kv_parmzero(p.y, eps); }
bool above(const pnt_2d& p) { return p.y > eps; }

// Places along the first segment, with the relative tolerance.
struct Along {
  double length;
  bool atP(double x) const { return kv_parmeq(x, 0.0, eps); }
  bool atQ(double x) const { return kv_parmeq(x, length, eps); }
  bool beforeP(double x) const { return kv_parmlt(x, 0.0, eps); }
  bool afterP(double x) const { return kv_parmgt(x, 0.0, eps); }
  bool beforeQ(double x) const { return kv_parmlt(x, length, eps); }
  bool beyondQ(double x) const { return kv_parmgt(x, length, eps); }
  bool inside(double x) const { return afterP(x) && beforeQ(x); }
};

struct Rule {
  int32_t code;
  bool holds;
};

template <std::size_t N>
int32_t firstHolding(const Rule (&rules)[N]) {
  for (const Rule& rule : rules)
    if (rule.holds) return rule.code;
  return 0;
}

// Both ends of the second segment on the first one's line.
int32_t overlapCode(const Along& s, double xa, double xb) {
  if (kv_parmle(xb, xa, eps)) {  // the second segment runs backward
    const Rule rules[] = {{122, s.beyondQ(xb)},
                          {123, s.beforeP(xa) && s.beforeP(xb)},
                          {10, s.atQ(xb)},
                          {11, s.inside(xb) && s.beyondQ(xa)},
                          {12, s.atP(xb) && s.beyondQ(xa)},
                          {13, s.atP(xb) && s.atQ(xa)},
                          {14, s.beforeP(xb) && s.inside(xa)},
                          {15, s.beforeP(xb) && s.atP(xa)},
                          {16, s.beforeP(xb) && s.beyondQ(xa)},
                          {17, s.afterP(xb) && s.beforeQ(xa)},
                          {18, s.atP(xb) && s.inside(xa)},
                          {19, s.atQ(xa) && s.afterP(xb)},
                          {9, s.atQ(xa) && s.beforeP(xb)}};
    return firstHolding(rules);
  }
  const Rule rules[] = {{124, s.beforeP(xb)},
                        {125, s.beyondQ(xa)},
                        {20, s.atP(xb)},
                        {21, s.beforeP(xa) && s.inside(xb)},
                        {22, s.beforeP(xa) && s.atQ(xb)},
                        {23, s.beforeP(xa) && s.beyondQ(xb)},
                        {24, s.atP(xa) && s.atQ(xb)},
                        {25, s.inside(xa) && s.beyondQ(xb)},
                        {26, s.atQ(xa)},
                        {27, s.inside(xa) && s.beforeQ(xb)},
                        {28, s.inside(xa) && s.atQ(xb)},
                        {29, s.atP(xa) && s.inside(xb)},
                        {8, s.atP(xa) && s.beyondQ(xb)}};
  return firstHolding(rules);
}

enum Place { kAtP = 0, kAtQ = 1, kInside = 2 };

// One end lies on the line at the crossing: 0 to 2 with the free end above,
// running inwards, square or outwards; 3 to 5 below, outwards, square or
// inwards. Inwards is towards Q from P and from inside, towards P from Q.
std::optional<int32_t> touchingOffset(Place place, const pnt_2d& touching, const pnt_2d& free) {
  if (!onLine(touching)) return std::nullopt;
  const bool increasing = kv_parmgt(free.x, touching.x, eps);
  const bool decreasing = kv_parmlt(free.x, touching.x, eps);
  const bool inwards = place == kAtQ ? decreasing : increasing;
  const bool outwards = place == kAtQ ? increasing : decreasing;
  if (above(free)) return inwards ? 0 : outwards ? 2 : 1;
  return outwards ? 3 : inwards ? 5 : 4;
}

// Neither end on the line: 0 to 2 with A below, the segment running forward,
// square or backward; 3 to 5 with A above, backward, square or forward.
std::optional<int32_t> crossingOffset(Place place, const pnt_2d& a, const pnt_2d& b) {
  if (onLine(a) || onLine(b)) return std::nullopt;
  if (place == kInside && above(a) == above(b)) return std::nullopt;
  const bool forward = kv_parmlt(a.x, b.x, eps), backward = kv_parmgt(a.x, b.x, eps);
  if (!above(a)) return forward ? 0 : backward ? 2 : 1;
  return backward ? 3 : forward ? 5 : 4;
}

// The groups at each place: A touching, B touching, crossing.
int32_t touchOrCrossCode(Place place, const pnt_2d& a, const pnt_2d& b) {
  constexpr int32_t groups[3][3] = {{50, 60, 110}, {30, 40, 100}, {70, 80, 90}};
  if (const auto offset = touchingOffset(place, a, b)) return groups[place][0] + *offset;
  if (const auto offset = touchingOffset(place, b, a)) return groups[place][1] + *offset;
  if (const auto offset = crossingOffset(place, a, b)) return groups[place][2] + *offset;
  return 0;
}

}  // namespace

extern "C" {

// 120 and 121 collinear, with the second segment running along or against the
// first; the overlap codes when both ends lie on the line only within the
// tolerance; the touching and crossing codes with the crossing written to out
// in the first segment's frame; 0 when the segments do not meet.
int32_t kv_linerelationship(const line_2d* s1, const line_2d* s2, pnt_2d* out) {
  const Frame f = frameOf(*s1, *s2);
  if (onLine(f.a) && kv_parmeq(-f.a.y, f.q.y - f.b.y, eps))
    return kv_parmgt(f.a.x, f.b.x, eps) ? 121 : 120;
  const Along along{f.q.x};
  if (onLine(f.a) && onLine(f.b)) return overlapCode(along, f.a.x, f.b.x);

  const line_2d first{{0, 0}, f.q}, second{f.a, f.b};
  if (!kv_intersect_ls(&first, &second, out)) return 0;
  const Place place = along.atP(out->x) ? kAtP : along.atQ(out->x) ? kAtQ : kInside;
  return touchOrCrossCode(place, f.a, f.b);
}

}  // extern "C"
