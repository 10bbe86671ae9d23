// Simple figures along a segment: new points are placed from the segment's
// direction and keep the z of the end they start from.

#include "display/kvrender.h"
#include "display/kvsymbols.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvangle.h"

namespace {

// The direction of a to b in degrees.
double directionOf(const pnt_3d& a, const pnt_3d& b) {
  // Only x and y count, so a difference in height does not change the direction.
  const pnt_2d from{a.x, a.y}, to{b.x, b.y};
  return kv_arcangle(1, &from, &to);
}

// The point at the distance from p in the direction, in p's z.
pnt_3d away(const pnt_3d& p, double distance, double degrees) {
  // The step is taken in the xy plane and z is copied from p, so the new point stays at the height
  // it starts from.
  const pnt_2d base{p.x, p.y};
  pnt_2d out;
  kv_pntangledist(0, &base, distance, degrees, &out);
  return {out.x, out.y, p.z};
}

// Taking references lets callers pass the results of away() directly; those temporaries last until
// the call returns.
void line(scrn_glb* context, const pnt_3d& from, const pnt_3d& to) {
  kv_draw_line_solid(context, &from, &to);
}

// Averages z as well, so a stroke placed from the middle of a sloping segment lies at half height.
pnt_3d middle(const pnt_3d& a, const pnt_3d& b) {
  return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0};
}

}  // namespace

extern "C" {

void kv_draw_x_symbol(scrn_glb* context, const pnt_3d* a, const pnt_3d* b) {
  if (!context || !a || !b) return;
  // The ends are the middles of two opposite sides of a square. For (0, 0) to (4, 0), h is 2 and
  // the diagonals are (0, -2) to (4, 2) and (4, -2) to (0, 2).
  const double angle = directionOf(*a, *b), h = kv_distancespace(a, b) / 2.0;
  line(context, away(*a, h, angle + 270.0), away(*b, h, angle + 90.0));
  line(context, away(*b, h, angle + 270.0), away(*a, h, angle + 90.0));
}

void kv_draw_cross_symbol(scrn_glb* context, const pnt_3d* a, const pnt_3d* b) {
  if (!context || !a || !b) return;
  const double angle = directionOf(*a, *b);
  const pnt_3d m = middle(*a, *b);
  // Half the length of the segment, so both strokes are equally long when it is level. For (0, 0)
  // to (4, 0) the second runs from (2, 2) to (2, -2).
  const double arm = kv_distancespace(a, &m);
  line(context, *a, *b);
  line(context, away(m, arm, angle + 90.0), away(m, arm, angle + 270.0));
}

void kv_draw_diamond_symbol(scrn_glb* context, const pnt_3d* a, const pnt_3d* b) {
  if (!context || !a || !b) return;
  const double angle = directionOf(*a, *b);
  const pnt_3d m = middle(*a, *b);
  const double arm = kv_distancespace(a, &m);
  // The ends a and b are two opposite corners and these are the other two, as far from the middle
  // as a is.
  const pnt_3d left = away(m, arm, angle + 90.0), right = away(m, arm, angle + 270.0);
  line(context, *a, left);
  line(context, *a, right);
  line(context, *b, left);
  line(context, *b, right);
}

void kv_draw_rect_symbol(scrn_glb* context, const pnt_3d* a, const pnt_3d* b, double d) {
  if (!context || !a || !b) return;
  const double angle = directionOf(*a, *b);
  // The corners go round the rectangle so that the loop can join neighbours, with the remainder
  // leading from the last back to the first. The distance d is half the width: (0, 0) to (4, 0)
  // with d 1 gives y from -1 to 1.
  const pnt_3d corners[4] = {away(*a, d, angle + 90.0), away(*b, d, angle + 90.0),
                             away(*b, d, angle + 270.0), away(*a, d, angle + 270.0)};
  for (int i = 0; i < 4; ++i) line(context, corners[i], corners[(i + 1) % 4]);
}

void kv_draw_hash_symbol(scrn_glb* context, int32_t mode, double angle, const pnt_3d* a,
                         const pnt_3d* b, double d) {
  if (!context || !a || !b) return;
  // The angle is measured from the segment's direction, and b serves only to give that direction.
  // At 90 degrees on a segment along x with d 1, mode 0 draws from a to 1 above it, and mode 1
  // from 1 below to 1 above. Other modes draw nothing.
  const double hash = directionOf(*a, *b) + angle;
  if (mode == 0) line(context, *a, away(*a, d, hash));
  if (mode == 1) line(context, away(*a, d, hash + 180.0), away(*a, d, hash));
}

}  // extern "C"
