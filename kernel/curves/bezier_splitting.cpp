// Splitting uniform and rational Bezier curve records at a parameter.

#include "kernel/curves/curve_support.h"
#include "kernel/curves/de_casteljau.h"
#include "kernel/kvcurve.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/support/record_alloc.h"
#include "kernel/lists/tail_appends.h"
#include "kernel/lists/vertex_appender.h"

#include <cstddef>
#include <vector>

namespace {

// The control polygon of a piece with its weights (none for a plain curve).
struct Piece {
  std::vector<pnt_3d> points;
  std::vector<double> weights;
};

// The right piece runs from the split point to the last control point; the
// left one from the split point back to the first.
struct Pieces {
  Piece left, right;
};

Pieces split(const std::vector<pnt_3d>& points, const std::vector<double>& weights, double t) {
  Pieces pieces{{{points.rbegin(), points.rend()}, {weights.rbegin(), weights.rend()}},
                {points, weights}};
  kv::deCasteljau(pieces.right.points, pieces.right.weights, 1.0 - t, t);
  kv::deCasteljau(pieces.left.points, pieces.left.weights, t, 1.0 - t);
  return pieces;
}

// The control points 0..degree of the curve; empty when it has fewer.
std::vector<pnt_3d> splitPolygon(const curve* c) {
  std::vector<pnt_3d> points = kv::pointsOf(c->ctrl_pnts);
  if (c->degree < 0 || points.size() < static_cast<std::size_t>(c->degree) + 1) return {};
  points.resize(static_cast<std::size_t>(c->degree) + 1);
  return points;
}

// Appends the piece's points, numbered from 0, and its weights to the curve's
// lists; 80, with this call's items taken back, when one cannot be made.
int32_t appendPiece(curve* c, const Piece& piece, int32_t dimension) {
  if (!kv::ensureList(c->ctrl_pnts)) return 80;
  kv::VertexAppender vertices(c->ctrl_pnts, kv::vertexDatatype(dimension));
  for (std::size_t j = 0; j < piece.points.size(); ++j) {
    const pnt_3d& p = piece.points[j];
    if (!vertices.add(static_cast<int32_t>(j), p.x, p.y, p.z)) {
      vertices.takeBack();
      return 80;
    }
  }
  if (piece.weights.empty()) return 0;
  if (!kv::ensureList(c->weights)) {
    vertices.takeBack();
    return 80;
  }
  kv::TailAppends weights(c->weights);
  for (double w : piece.weights) {
    if (!weights.add(kv::newNumber(w), LL_RNUMBER)) {
      weights.takeBack();
      vertices.takeBack();
      return 80;
    }
  }
  return 0;
}

// The caller's record becomes the uniform Bezier 3D curve of the piece; what
// it held before is freed.
int32_t becomeUniformBezier(curve* c, const Piece& piece) {
  list_hdr* control = ll_create_list();
  if (!control) return 80;
  kv::VertexAppender vertices(control, LL_POLY_3D);
  for (std::size_t j = 0; j < piece.points.size(); ++j) {
    const pnt_3d& p = piece.points[j];
    if (!vertices.add(static_cast<int32_t>(j), p.x, p.y, p.z)) {
      kv_purge_polygon(control);
      return 80;
    }
  }
  curve* made = kv_def_ubezier_curve3d(control);
  if (!made) {
    kv_purge_polygon(control);
    return 80;
  }
  ll_purge_list(control);
  kv_clear_curve(c, 1);
  *c = *made;
  kv::freeRecord(made);
  return 0;
}

// A null output curve takes no piece.
int32_t splitIntoRationalCurves(const curve* c, double t, curve* left, curve* right,
                                int32_t dimension) {
  const std::vector<pnt_3d> points = splitPolygon(c);
  if (points.empty()) return dimension == 2 ? 40 : 2;
  const Pieces pieces = split(points, kv::weightsOf(c, points.size()), t);
  for (auto [piece, out] : {std::pair{&pieces.right, right}, std::pair{&pieces.left, left}}) {
    if (!out) continue;
    out->degree = c->degree;
    if (const int32_t result = appendPiece(out, *piece, dimension)) return result;
  }
  return 0;
}

using Split = int32_t (*)(const curve*, double, curve*, curve*);

// The 2D or 3D form by the kind of the control points.
int32_t splitByDimension(const curve* c, double t, curve* left, curve* right, Split flat,
                         Split space) {
  if (!c || !left || !right) return -1;
  switch (kv::controlDimension(c->ctrl_pnts)) {
    case 2: return flat(c, t, left, right);
    case 3: return space(c, t, left, right);
    default: return -1;
  }
}

}  // namespace

extern "C" {

int32_t kv_sub_bezier_curve(const curve* c, double t, curve* left, curve* right) {
  return splitByDimension(c, t, left, right, kv_sub_bezier_curve2d, kv_sub_bezier_curve3d);
}

int32_t kv_sub_bezier_curve2d(const curve* c, double t, curve* left, curve* right) {
  if (!c || c->curve_type != KV_UBEZIER_2D || !c->ctrl_pnts || !left || !left->ctrl_pnts ||
      !right || !right->ctrl_pnts)
    return 40;
  return kv::orMemoryFailure("kv_sub_bezier_curve2d", 80, [&] {
    const std::vector<pnt_3d> points = splitPolygon(c);
    if (points.empty()) return 40;
    const Pieces pieces = split(points, {}, t);
    if (const int32_t result = appendPiece(right, pieces.right, 2)) return result;
    return appendPiece(left, pieces.left, 2);
  });
}

// Each output record becomes a uniform Bezier 3D curve of its piece; a null
// output takes no piece.
int32_t kv_sub_bezier_curve3d(const curve* c, double t, curve* left, curve* right) {
  if (!c || c->curve_type != KV_UBEZIER_3D) return 1;
  if (!c->ctrl_pnts) return 2;
  if (!c->knots) return 3;
  return kv::orMemoryFailure("kv_sub_bezier_curve3d", 80, [&] {
    const std::vector<pnt_3d> points = splitPolygon(c);
    if (points.empty()) return 2;
    const Pieces pieces = split(points, {}, t);
    for (auto [piece, out] : {std::pair{&pieces.right, right}, std::pair{&pieces.left, left}})
      if (out)
        if (const int32_t result = becomeUniformBezier(out, *piece)) return result;
    return 0;
  });
}

int32_t kv_sub_ratbezier_curve(const curve* c, double t, curve* left, curve* right) {
  return splitByDimension(c, t, left, right, kv_sub_ratbezier_curve2d, kv_sub_ratbezier_curve3d);
}

int32_t kv_sub_ratbezier_curve2d(const curve* c, double t, curve* left, curve* right) {
  if (!c || c->curve_type != KV_RATBEZIER_2D || !c->ctrl_pnts || !c->knots || !c->weights ||
      !left || !right)
    return 40;
  return kv::orMemoryFailure("kv_sub_ratbezier_curve2d", 80,
                             [&] { return splitIntoRationalCurves(c, t, left, right, 2); });
}

int32_t kv_sub_ratbezier_curve3d(const curve* c, double t, curve* left, curve* right) {
  if (!c || c->curve_type != KV_RATBEZIER_3D) return 1;
  if (!c->ctrl_pnts) return 2;
  if (!c->knots) return 3;
  if (!c->weights) return 4;
  return kv::orMemoryFailure("kv_sub_ratbezier_curve3d", 80,
                             [&] { return splitIntoRationalCurves(c, t, left, right, 3); });
}

}  // extern "C"
