// The constructors of the uniform cubic curves: B-spline, Bezier, Catmull-Rom
// and beta-spline, each a basis matrix over the record's control points.

#include "kernel/curves/curve_support.h"
#include "kernel/kvcurve.h"
#include "kernel/kvmath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

using Basis = std::array<double, 16>;

// Row r multiplies t^(3 - r).
// clang-format off
constexpr Basis bsplineBasis = {-1.0 / 6, 3.0 / 6, -3.0 / 6, 1.0 / 6,
                                3.0 / 6, -6.0 / 6, 3.0 / 6,  0.0,
                                -3.0 / 6, 0.0,     3.0 / 6,  0.0,
                                1.0 / 6,  4.0 / 6, 1.0 / 6,  0.0};

// At t = 0 the last row alone counts and gives the first control point. At t = 1 the columns add
// up to 0, 0, 0, 1, so the segment ends on the fourth.
constexpr Basis bezierBasis = {-1,  3, -3, 1,
                               3,  -6,  3, 0,
                               -3,  3,  0, 0,
                               1,   0,  0, 0};

// The last row puts t = 0 on the second control point, and the column sums 0, 0, 1, 0 put t = 1 on
// the third. The outer two points only shape the curve between them.
constexpr Basis catromBasis = {-0.5, 1.5, -1.5, 0.5,
                               1.0, -2.5,  2.0, -0.5,
                               -0.5, 0.0,  0.5, 0.0,
                               0.0,  1.0,  0.0, 0.0};

// The beta-spline of bias b1 and tension b2; false when its divisor vanishes.
bool betasplineBasis(double b1, double b2, Basis& basis) {
  // With bias 1 and tension 0 delta is 2 + 4 + 4 + 0 + 2 = 12, and the last row 2, 8, 2, 0 becomes
  // 1/6, 4/6, 1/6, 0, which is the B-spline matrix.
  const double b1s = b1 * b1, b1c = b1s * b1;
  const double delta = 2 * b1c + 4 * b1s + 4 * b1 + b2 + 2;
  // A negative tension can bring this about: bias 1 with tension -12 gives 0. The basis is still
  // unwritten here, so callers must test the result before reading it.
  if (std::fabs(delta) <= KV_TOLERANCE) return false;
  basis = {-2 * b1c, 2 * (b2 + b1c + b1s + b1),     -2 * (b2 + b1s + b1 + 1), 2,
           6 * b1c,  -3 * (b2 + 2 * b1c + 2 * b1s), 3 * (b2 + 2 * b1s),       0,
           -6 * b1c, 6 * (b1c - b1),                6 * b1,                   0,
           2 * b1c,  b2 + 4 * (b1s + b1),           2,                        0};
  // After the division the last row adds up to one and the other rows to zero, so the four weights
  // add up to one at every t.
  for (double& entry : basis) entry /= delta;
  return true;
}
// clang-format on

// The 2D and 3D type codes of one kind.
struct Kind {
  uint32_t flat;
  uint32_t space;
};

constexpr Kind bspline{KV_UBSPLINE_2D, KV_UBSPLINE_3D};
constexpr Kind bezier{KV_UBEZIER_2D, KV_UBEZIER_3D};
constexpr Kind catrom{KV_UCATROM_2D, KV_UCATROM_3D};
constexpr Kind betaspline{KV_UBETASPLINE_2D, KV_UBETASPLINE_3D};

// A Bezier curve's degree follows its control points, up to the 30 that the
// Bezier evaluations take.
int32_t define(list_hdr* control, curve* c, uint32_t type, const Basis& basis) {
  // The results are 1 for a null curve, 80 when the curve has no control list and none can be
  // made, and 0 on success.
  if (!c) return 1;
  if (!kv::ensureList(c->ctrl_pnts)) return 80;
  kv::moveItems(control, c->ctrl_pnts);
  c->curve_type = type;
  // The size comes from the destination, so the record's array must not be longer than the sixteen
  // doubles of Basis, or the copy would read past its end.
  std::memcpy(c->basis, basis.data(), sizeof c->basis);
  // The count is taken after the move, from the curve's own list. Four points give degree 3, an
  // empty list gives 0 instead of -1, and forty points give 30. The other kinds leave the degree
  // as it was.
  if (type == KV_UBEZIER_2D || type == KV_UBEZIER_3D)
    c->degree = std::clamp(c->ctrl_pnts->count - 1, 0, 30);
  return 0;
}

// Returns a fully defined curve or null. With a curve in hand define can fail only before it moves
// the items, so a purged curve has not yet taken the caller's points.
curve* defineNew(list_hdr* control, uint32_t type, const Basis& basis) {
  curve* c = kv_create_curve();
  if (c && define(control, c, type, basis) != 0) {
    kv_purge_curve(c);
    return nullptr;
  }
  return c;
}

// The dimension has to be read here, while the items are still in the caller's list. A list that
// is neither 2D nor 3D gives null before a curve is created.
curve* defineByItems(list_hdr* control, Kind kind, const Basis& basis) {
  switch (kv::controlDimension(control)) {
    case 2: return defineNew(control, kind.flat, basis);
    case 3: return defineNew(control, kind.space, basis);
    default: return nullptr;
  }
}

}  // namespace

extern "C" {

// The code selects only the kind; the items decide between 2D and 3D. KV_UBSPLINE_2D with 3D
// points therefore yields a KV_UBSPLINE_3D curve. Beta-spline codes give null, since bias and
// tension cannot be passed here.
curve* kv_def_ucurve(list_hdr* control, int32_t curve_type) {
  switch (curve_type) {
    case KV_UBSPLINE_2D:
    case KV_UBSPLINE_3D: return kv_def_ubspl_curve(control);
    case KV_UBEZIER_2D:
    case KV_UBEZIER_3D: return kv_def_ubezier_curve(control);
    case KV_UCATROM_2D:
    case KV_UCATROM_3D: return kv_def_ucatrom_curve(control);
    default: return nullptr;
  }
}

curve* kv_def_ubspl_curve(list_hdr* control) {
  return defineByItems(control, bspline, bsplineBasis);
}

curve* kv_def_ubezier_curve(list_hdr* control) {
  return defineByItems(control, bezier, bezierBasis);
}

curve* kv_def_ucatrom_curve(list_hdr* control) {
  return defineByItems(control, catrom, catromBasis);
}

// The matrix is worked out first, so an unusable bias and tension return null before the control
// list is touched.
curve* kv_def_ubetaspl_curve(list_hdr* control, double bias, double tension) {
  Basis basis;
  return betasplineBasis(bias, tension, basis) ? defineByItems(control, betaspline, basis)
                                               : nullptr;
}

// Fills a curve the caller already has and sets the 2D code without asking for the items'
// dimension. The result is that of define.
int32_t kv_def_ubspl_curve2d(list_hdr* control, curve* c) {
  return define(control, c, bspline.flat, bsplineBasis);
}

int32_t kv_def_ubezier_curve2d(list_hdr* control, curve* c) {
  return define(control, c, bezier.flat, bezierBasis);
}

int32_t kv_def_ucatrom_curve2d(list_hdr* control, curve* c) {
  return define(control, c, catrom.flat, catromBasis);
}

// Here 1 stands for a vanishing divisor as well as for a null curve.
int32_t kv_def_ubetaspl_curve2d(list_hdr* control, curve* c, double bias, double tension) {
  Basis basis;
  return betasplineBasis(bias, tension, basis) ? define(control, c, betaspline.flat, basis) : 1;
}

// Unlike kv_def_ubspl_curve, this sets the 3D code whatever the items are, so the caller must
// supply 3D points.
curve* kv_def_ubspl_curve3d(list_hdr* control) {
  return defineNew(control, bspline.space, bsplineBasis);
}

curve* kv_def_ubezier_curve3d(list_hdr* control) {
  return defineNew(control, bezier.space, bezierBasis);
}

curve* kv_def_ucatrom_curve3d(list_hdr* control) {
  return defineNew(control, catrom.space, catromBasis);
}

curve* kv_def_ubetaspl_curve3d(list_hdr* control, double bias, double tension) {
  Basis basis;
  return betasplineBasis(bias, tension, basis) ? defineNew(control, betaspline.space, basis)
                                               : nullptr;
}

}  // extern "C"
