// Points in rectangles, and the equality, overlap and union of rectangles.

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

namespace {

using kv::eps;

// lo - tol(lo) <= v <= hi + tol(hi).
bool within(double v, double lo, double hi) {
  return kv_parmge(v, lo, eps) && kv_parmle(v, hi, eps);
}

// How A lies against B: 30 when A crosses B from side to side, 31 from top to
// bottom, else the sum of 8, 4, 2 and 1 for A's lower-left, lower-right,
// upper-right and upper-left corner inside B.
int32_t overlapCode(const rect_2d& a, const rect_2d& b) {
  if (within(a.x1, b.x1, b.x2) && within(a.x2, b.x1, b.x2) && within(b.y1, a.y1, a.y2) &&
      within(b.y2, a.y1, a.y2))
    return 30;
  if (within(a.y1, b.y1, b.y2) && within(a.y2, b.y1, b.y2) && within(b.x1, a.x1, a.x2) &&
      within(b.x2, a.x1, a.x2))
    return 31;
  const pnt_2d corners[] = {{a.x1, a.y1}, {a.x2, a.y1}, {a.x2, a.y2}, {a.x1, a.y2}};
  int32_t code = 0;
  for (int32_t weight = 8; const pnt_2d& corner : corners) {
    if (kv_in_rectangle(&b, &corner)) code += weight;
    weight /= 2;
  }
  return code;
}

// The overlap for the code. Codes of no case arise only from rectangles whose
// corners are given the wrong way round; they count as no overlap.
bool overlapFor(int32_t code, const rect_2d& a, const rect_2d& b, rect_2d* out) {
  switch (code) {
    case 1: *out = {a.x1, b.y1, b.x2, a.y2}; return true;
    case 2: *out = {b.x1, b.y1, a.x2, a.y2}; return true;
    case 3: *out = {a.x1, b.y1, a.x2, a.y2}; return true;
    case 4: *out = {b.x1, a.y1, a.x2, b.y2}; return true;
    case 6: *out = {b.x1, a.y1, a.x2, a.y2}; return true;
    case 8: *out = {a.x1, a.y1, b.x2, b.y2}; return true;
    case 9: *out = {a.x1, a.y1, b.x2, a.y2}; return true;
    case 12: *out = {a.x1, a.y1, a.x2, b.y2}; return true;
    case 15: *out = a; return true;
    case 30: *out = {a.x1, b.y1, a.x2, b.y2}; return true;
    case 31: *out = {b.x1, a.y1, b.x2, a.y2}; return true;
    default: return false;
  }
}

}  // namespace

extern "C" {

int32_t kv_in_rectangle(const rect_2d* rect, const pnt_2d* p) {
  const pnt_2d lower{rect->x1, rect->y1}, upper{rect->x2, rect->y2};
  if (kv_samepnt(&lower, &upper)) return kv_samepnt(p, &lower);
  return within(p->x, rect->x1, rect->x2) && within(p->y, rect->y1, rect->y2);
}

int32_t kv_inrectangle(const line_2d* corners, const pnt_2d* p) {
  if (kv_samepnt(&corners->start, &corners->end)) return kv_samepnt(p, &corners->start);
  return kv_inbetween(corners, p);
}

int32_t kv_rect_equal_2d(const rect_2d* r1, const rect_2d* r2) {
  return kv_parmeq(r1->x1, r2->x1, eps) && kv_parmeq(r1->y1, r2->y1, eps) &&
         kv_parmeq(r1->x2, r2->x2, eps) && kv_parmeq(r1->y2, r2->y2, eps);
}

int32_t kv_rect_intersect_2d(const rect_2d* r1, const rect_2d* r2, rect_2d* out) {
  const rect_2d first = *r1, second = *r2;
  const int32_t forward = overlapCode(first, second);
  const bool overlaps = forward != 0 ? overlapFor(forward, first, second, out)
                                     : overlapFor(overlapCode(second, first), second, first, out);
  if (overlaps) return 1;
  *out = {0.0, 0.0, 0.0, 0.0};
  return 0;
}

void kv_rect_union_2d(const rect_2d* r1, const rect_2d* r2, rect_2d* out) {
  *out = {kv_rmin(r1->x1, r2->x1), kv_rmin(r1->y1, r2->y1), kv_rmax(r1->x2, r2->x2),
          kv_rmax(r1->y2, r2->y2)};
}

}  // extern "C"
