// Triangulation of a simple counter-clockwise polygon by ear clipping, always
// cutting the ear with the shortest diagonal.

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/polygons/polygon_points.h"
#include "kernel/lists/tail_appends.h"
#include "kernel/lists/vertex_records.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

using kv::eps;

// Left of or on the directed edge: the point's y in the edge's own frame, where
// the edge runs along +x, is at least -1e-7.
bool leftOfOrOn(const pnt_2d& from, const pnt_2d& to, const pnt_2d& r) {
  const double length = std::hypot(to.x - from.x, to.y - from.y);
  return kv::twiceTriangleArea(from, to, r) >= -eps * length;
}

class EarClipper {
 public:
  EarClipper(pnt_2d* points, int32_t n) : points_(points) {
    for (int32_t i = 0; i < n; ++i) remaining_.push_back(i);
  }

  std::size_t remaining() const { return remaining_.size(); }

  // The position in the remaining vertices of the ear with the shortest
  // diagonal below the limit; an earlier ear wins a tie.
  std::optional<std::size_t> shortestEar(double limit) {
    std::optional<std::size_t> best;
    double shortest = limit;
    for (std::size_t k = 0; k < remaining_.size(); ++k) {
      pnt_2d& p = at(k + remaining_.size() - 1);
      pnt_2d& v = at(k);
      pnt_2d& q = at(k + 1);
      const double diagonal = kv_sumsqrdparms(q.x - p.x, q.y - p.y);
      kv_set_zeropnt_2d(&p);
      kv_set_zeropnt_2d(&v);
      kv_set_zeropnt_2d(&q);
      if (kv::twiceTriangleArea(p, v, q) > eps && kv_parmlt(diagonal, shortest, eps) && isEar(k)) {
        best = k;
        shortest = diagonal;
      }
    }
    return best;
  }

  // The triangle (p, v, q) at the position; v leaves the polygon.
  triag_2d cut(std::size_t k) {
    const triag_2d triangle = triangleOf(at(k + remaining_.size() - 1), at(k), at(k + 1));
    remaining_.erase(remaining_.begin() + static_cast<std::ptrdiff_t>(k));
    return triangle;
  }

  // The last three vertices, R0, R1, R2 in index order, counter-clockwise.
  triag_2d last() const {
    const pnt_2d& r0 = points_[remaining_[0]];
    const pnt_2d& r1 = points_[remaining_[1]];
    const pnt_2d& r2 = points_[remaining_[2]];
    return kv::twiceTriangleArea(r2, r0, r1) > eps ? triangleOf(r2, r0, r1)
                                                   : triangleOf(r1, r0, r2);
  }

 private:
  static triag_2d triangleOf(const pnt_2d& a, const pnt_2d& b, const pnt_2d& c) {
    return {a, b, c};
  }

  pnt_2d& at(std::size_t k) { return points_[remaining_[k % remaining_.size()]]; }

  // No other remaining vertex lies in the triangle: first whether any lies in
  // its box at all (points equal to a corner aside), then whether any lies left
  // of or on all three edges (there a point equal to a corner counts).
  bool isEar(std::size_t k) {
    const std::size_t n = remaining_.size();
    const pnt_2d p = at(k + n - 1), v = at(k), q = at(k + 1);
    const line_2d box{{std::min({p.x, v.x, q.x}), std::min({p.y, v.y, q.y})},
                      {std::max({p.x, v.x, q.x}), std::max({p.y, v.y, q.y})}};
    const auto others = [&](auto test) {
      for (std::size_t m = 0; m < n; ++m)
        if (m != k && m != (k + n - 1) % n && m != (k + 1) % n && test(at(m))) return true;
      return false;
    };
    const auto inBox = [&](const pnt_2d& r) {
      return kv_inrectangle(&box, &r) && !kv_samepnt(&r, &p) && !kv_samepnt(&r, &v) &&
             !kv_samepnt(&r, &q);
    };
    if (!others(inBox)) return true;
    return !others([&](const pnt_2d& r) {
      return leftOfOrOn(p, v, r) && leftOfOrOn(v, q, r) && leftOfOrOn(q, p, r);
    });
  }

  pnt_2d* points_;
  std::vector<int32_t> remaining_;
};

}  // namespace

extern "C" {

// A triangle that cannot be made takes back this call's triangles; what the
// caller had in the list stays.
int32_t kv_decomposepoly(pnt_2d* points, int32_t n, double limit, list_hdr* out) {
  if (!out) return -40;
  if (!points || n < 2) return -1;
  if (n == 2) return 0;
  return kv::orMemoryFailure("kv_decomposepoly - 6", -80, [&] {
    EarClipper polygon(points, n);
    kv::TailAppends triangles(out);
    const auto append = [&](const triag_2d& t) {
      triag_2d* record = kv_create_triag_2d();
      if (record) *record = t;
      return triangles.add(record, LL_TRIAG_2D);
    };
    while (polygon.remaining() > 3) {
      const std::optional<std::size_t> ear = polygon.shortestEar(limit);
      if (!ear) return -2;
      if (!append(polygon.cut(*ear))) {
        triangles.takeBack();
        return -80;
      }
    }
    if (!append(polygon.last())) {
      triangles.takeBack();
      return -80;
    }
    return triangles.added();
  });
}

int32_t kv_decomposepolyl(const list_hdr* polygon, double limit, list_hdr* out) {
  if (!polygon || !out) return -40;
  const int32_t datatype = ll_get_datatype(polygon);
  if (!kv::holdsPoint(datatype)) return -40;
  return kv::orMemoryFailure("kv_decomposepolyl - aPnts", -80, [&] {
    std::vector<pnt_3d> records;
    kv::forEachItemFrom(polygon, polygon->head, [&](const list_item& item) {
      if (item.data) records.push_back(kv::pointOf(item.data, datatype));
    });
    if (records.size() > 1 && kv_samepnt3d(&records.front(), &records.back())) records.pop_back();
    if (records.size() < 3) return -40;
    std::vector<pnt_2d> points;
    for (const pnt_3d& p : records) points.push_back({p.x, p.y});
    return kv_decomposepoly(points.data(), static_cast<int32_t>(points.size()), limit, out);
  });
}

}  // extern "C"
