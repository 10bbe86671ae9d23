// The regions between a counter-clockwise polygon and its bounding box.

#include "kernel/kvanalytic.h"
#include "kernel/kvclip.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/polygons/outline_lists.h"
#include "kernel/polygons/polygon_points.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

using kv::eps;

// The box, each bound moved only by a value beyond it by more than its
// tolerance. Its corners c0 (xmin, ymin), c1 (xmax, ymin), c2 (xmax, ymax) and
// c3 (xmin, ymax) start the sides 0 bottom, 1 right, 2 top and 3 left, which
// run counter-clockwise.
struct Box {
  double xmin = 1.7e200, ymin = 1.7e200, xmax = -1.7e200, ymax = -1.7e200;

  explicit Box(std::span<const pnt_2d> points) {
    for (const pnt_2d& p : points) {
      if (kv_parmlt(p.x, xmin, eps)) xmin = p.x;
      if (kv_parmlt(p.y, ymin, eps)) ymin = p.y;
      if (kv_parmgt(p.x, xmax, eps)) xmax = p.x;
      if (kv_parmgt(p.y, ymax, eps)) ymax = p.y;
    }
  }

  pnt_2d corner(int k) const {
    switch ((k % 4 + 4) % 4) {
      case 0: return {xmin, ymin};
      case 1: return {xmax, ymin};
      case 2: return {xmax, ymax};
      default: return {xmin, ymax};
    }
  }

  // The side a point on the box belongs to (a corner to the side that starts
  // there); none for a point inside by more than the tolerance.
  std::optional<int> sideOf(const pnt_2d& p) const {
    const auto at = [](double v, double b) { return kv_parmeq(v, b, eps) == 1; };
    const auto from = [](double v, double b) { return kv_parmge(v, b, eps) == 1; };
    const auto before = [](double v, double b) { return kv_parmlt(v, b, eps) == 1; };
    const auto after = [](double v, double b) { return kv_parmgt(v, b, eps) == 1; };
    const auto upTo = [](double v, double b) { return kv_parmle(v, b, eps) == 1; };
    if (at(p.y, ymin) && from(p.x, xmin) && before(p.x, xmax)) return 0;
    if (at(p.x, xmax) && from(p.y, ymin) && before(p.y, ymax)) return 1;
    if (at(p.y, ymax) && after(p.x, xmin) && upTo(p.x, xmax)) return 2;
    if (at(p.x, xmin) && after(p.y, ymin) && upTo(p.y, ymax)) return 3;
    return std::nullopt;
  }
};

// Every corner of the box lies on an edge of the polygon.
bool fillsBox(std::span<const pnt_2d> polygon, const Box& box) {
  for (int k = 0; k < 4; ++k) {
    const pnt_2d c = box.corner(k);
    const pnt_3d corner{c.x, c.y, 0.0};
    bool onEdge = false;
    for (std::size_t i = 0; i < polygon.size() && !onEdge; ++i) {
      const line_2d e = kv::edgeOf(polygon, i);
      const pnt_3d from{e.start.x, e.start.y, 0.0}, to{e.end.x, e.end.y, 0.0};
      ple_3d line;
      onEdge = kv_lineeqspace(&from, &to, &line) == 0 && kv_point_on_line(&line, &corner);
    }
    if (!onEdge) return false;
  }
  return true;
}

// Walks the edges once round from a vertex on the box, so that no run of
// interior vertices is cut in two. A run of interior vertices between two
// vertices on the box closes along the box backwards, through the corners
// between the side it ends on and the side it began on; an edge from one
// side to another that is not the corner ending the first cuts off the
// corners between them.
std::vector<std::vector<pnt_2d>> protrusionsOf(std::span<const pnt_2d> p, const Box& box) {
  const std::size_t n = p.size();
  std::vector<std::optional<int>> side(n);
  for (std::size_t i = 0; i < n; ++i) side[i] = box.sideOf(p[i]);
  const std::size_t first = static_cast<std::size_t>(
      std::find_if(side.begin(), side.end(), [](auto s) { return s.has_value(); }) - side.begin());

  std::vector<std::vector<pnt_2d>> pieces;
  std::optional<std::vector<pnt_2d>> run;
  int runSide = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = (first + k) % n, j = (i + 1) % n;
    if (run) {
      run->push_back(p[i]);
      if (!side[j]) continue;
      run->push_back(p[j]);
      for (int t = *side[j]; (t - runSide) % 4 != 0; --t) run->push_back(box.corner(t));
      pieces.push_back(std::move(*run));
      run.reset();
    } else if (side[i] && !side[j]) {
      run = std::vector<pnt_2d>{p[i]};
      runSide = *side[i];
    } else if (side[i] && side[j] && *side[i] != *side[j]) {
      const int s = *side[i], t = *side[j];
      const pnt_2d ending = box.corner(s + 1);
      if (kv_samepnt(&p[j], &ending)) continue;
      std::vector<pnt_2d> piece{p[i]};
      for (int c = s + 1;; ++c) {
        piece.push_back(box.corner(c));
        if ((c - t) % 4 == 0) break;
      }
      const pnt_2d last = box.corner(t);
      if (!kv_samepnt(&p[j], &last)) piece.push_back(p[j]);
      pieces.push_back(std::move(piece));
    }
  }
  return pieces;
}

}  // namespace

extern "C" list_hdr* kv_clip_protrusions(const pnt_2d* points, int32_t count) {
  const std::span<const pnt_2d> polygon = kv::polygonOf(points, count);
  if (polygon.size() < 3) return nullptr;
  const Box box(polygon);
  const bool anyInterior =
      std::any_of(polygon.begin(), polygon.end(), [&](const pnt_2d& p) { return !box.sideOf(p); });
  if (!anyInterior && fillsBox(polygon, box)) return nullptr;
  return kv::orMemoryFailure(
      "kv_clip_protrusions", static_cast<list_hdr*>(nullptr), [&]() -> list_hdr* {
        const std::vector<std::vector<pnt_2d>> pieces = protrusionsOf(polygon, box);
        list_hdr* result = ll_create_list();
        if (!result) return nullptr;
        for (const std::vector<pnt_2d>& piece : pieces) {
          if (!kv::appendOutline(result, piece, LL_POLY_2D, 0)) {
            kv::purgeOutlineLists(result);
            return nullptr;
          }
        }
        return result;
      });
}
