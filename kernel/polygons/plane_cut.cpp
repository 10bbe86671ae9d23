// A planar polygon B cut along the plane of a polygon A, where B's boundary
// crosses that plane within A.

#include "kernel/kvanalytic.h"
#include "kernel/kvclip.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/polygons/polygon_boundary.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using kv::eps;

enum class Side { kBelow, kOn, kAbove };

Side sideOf(const pnt_3d& p) {
  return p.z > eps ? Side::kAbove : (p.z < -eps ? Side::kBelow : Side::kOn);
}

std::vector<pnt_3d> pointsFrom(const double* x, const double* y, const double* z, int32_t n) {
  std::vector<pnt_3d> points;
  for (int32_t i = 0; i < n; ++i) points.push_back({x[i], y[i], z[i]});
  return points;
}

std::vector<pnt_3d> transformed(const double matrix[16], const std::vector<pnt_3d>& points) {
  std::vector<pnt_3d> out(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) kv_transformpnt3d(matrix, &points[i], &out[i]);
  return out;
}

// B's vertices in their counter-clockwise order in B's own plane, from its
// start vertex (kv_orderpolygon mode 2).
std::optional<std::vector<pnt_3d>> orderedInOwnPlane(const std::vector<pnt_3d>& b) {
  double toPlane[16], back[16];
  if (kv_plane_to_xy(b.data(), static_cast<int32_t>(b.size()), toPlane, back) != 0)
    return std::nullopt;
  std::vector<pnt_2d> flat, ordered;
  for (const pnt_3d& p : transformed(toPlane, b)) flat.push_back({p.x, p.y});
  ordered = flat;
  if (kv_orderpolygon(2, ordered.data(), static_cast<int32_t>(ordered.size())) != 0)
    return std::nullopt;
  // The ordering only rotates and perhaps reverses: find which.
  const std::size_t n = flat.size();
  const auto same = [](const pnt_2d& p, const pnt_2d& q) { return p.x == q.x && p.y == q.y; };
  for (std::size_t start = 0; start < n; ++start)
    for (const bool reversed : {false, true}) {
      const auto from = [&](std::size_t k) { return (start + (reversed ? n - k : k)) % n; };
      bool matches = true;
      for (std::size_t k = 0; k < n && matches; ++k) matches = same(ordered[k], flat[from(k)]);
      if (!matches) continue;
      std::vector<pnt_3d> result;
      for (std::size_t k = 0; k < n; ++k) result.push_back(b[from(k)]);
      return result;
    }
  return b;
}

// B's boundary with its crossings of the plane z = 0 in order along it: the
// point where an edge passes from one side to the other, and the last vertex
// of a run on the plane that the boundary passes through.
struct Node {
  pnt_3d at;
  bool crossing;
};

std::vector<Node> boundaryWithCrossings(const std::vector<pnt_3d>& b) {
  const std::size_t n = b.size();
  std::vector<Node> nodes;
  for (const pnt_3d& p : b) nodes.push_back({p, false});
  const auto firstOff =
      std::find_if(b.begin(), b.end(), [](const pnt_3d& p) { return sideOf(p) != Side::kOn; });
  if (firstOff == b.end()) return nodes;

  std::vector<std::optional<pnt_3d>> crossingAfter(n);  // on the edge from vertex i
  const planeeq plane{0.0, 0.0, 1.0, 0.0};
  const std::size_t first = static_cast<std::size_t>(firstOff - b.begin());
  std::size_t offPlane = first;
  std::optional<std::size_t> runEnd;
  for (std::size_t k = 1; k <= n; ++k) {
    const std::size_t i = (first + k) % n;
    const Side side = sideOf(b[i]);
    if (side == Side::kOn) {
      runEnd = i;
      continue;
    }
    if (side != sideOf(b[offPlane])) {
      if (runEnd) {
        nodes[*runEnd].crossing = true;
      } else {
        const line_3d edge{b[offPlane], b[i]};
        pnt_3d at;
        kv_intlineplane_ls(&edge, &plane, &at);
        crossingAfter[offPlane] = at;
      }
    }
    offPlane = i;
    runEnd.reset();
  }
  std::vector<Node> withCrossings;
  for (std::size_t i = 0; i < n; ++i) {
    withCrossings.push_back(nodes[i]);
    if (crossingAfter[i]) withCrossings.push_back({*crossingAfter[i], true});
  }
  return withCrossings;
}

// The pieces: from each crossing, forwards along the boundary to the next
// crossing, then across the cut to that crossing's partner (crossings pair up
// in their order along the planes' line: first with second, third with
// fourth), and on until the piece closes.
std::vector<std::vector<pnt_3d>> piecesOf(const std::vector<Node>& nodes,
                                          const std::vector<std::size_t>& sorted) {
  std::vector<std::size_t> partner(nodes.size()), rank(nodes.size());
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    rank[sorted[k]] = k;
    partner[sorted[k]] = sorted[k ^ 1];
  }
  std::vector<bool> used(nodes.size(), false);  // the way on from a crossing
  std::vector<std::vector<pnt_3d>> pieces;
  for (const std::size_t start : sorted) {
    if (used[start]) continue;
    std::vector<pnt_3d> piece;
    std::size_t at = start;
    bool closed = false;
    while (!used[at]) {
      used[at] = true;
      piece.push_back(nodes[at].at);
      std::size_t next = (at + 1) % nodes.size();
      for (; !nodes[next].crossing; next = (next + 1) % nodes.size())
        piece.push_back(nodes[next].at);
      piece.push_back(nodes[next].at);
      at = partner[next];
      if (at == start) {
        closed = true;
        break;
      }
    }
    if (closed) pieces.push_back(std::move(piece));
  }
  return pieces;
}

}  // namespace

extern "C" int32_t kv_clippoly_3d(const double* ax, const double* ay, const double* az,
                                  int32_t a_count, const double* bx, const double* by,
                                  const double* bz, int32_t b_count, double* out_x, double* out_y,
                                  double* out_z, int32_t* out_counts) {
  if (!ax || !ay || !az || !bx || !by || !bz || !out_x || !out_y || !out_z || !out_counts ||
      a_count < 3 || b_count < 3)
    return 0;
  return kv::orMemoryFailure("kv_clippoly_3d", 0, [&]() -> int32_t {
    const std::vector<pnt_3d> a = pointsFrom(ax, ay, az, a_count);
    double toA[16], fromA[16];
    if (kv_plane_to_xy(a.data(), a_count, toA, fromA) != 0) return 0;
    std::vector<pnt_2d> aFlat;
    for (const pnt_3d& p : transformed(toA, a)) aFlat.push_back({p.x, p.y});

    const std::optional<std::vector<pnt_3d>> b = orderedInOwnPlane(pointsFrom(bx, by, bz, b_count));
    if (!b) return 0;
    const std::vector<Node> nodes = boundaryWithCrossings(transformed(toA, *b));
    std::vector<std::size_t> sorted;
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].crossing) sorted.push_back(i);
    if (sorted.size() < 2 || sorted.size() % 2 != 0) return 0;

    // Along the line where the planes meet: by x, or by y when it runs along y.
    const bool alongY = std::all_of(sorted.begin(), sorted.end(), [&](std::size_t i) {
      return kv_parmeq(nodes[i].at.x, nodes[sorted.front()].at.x, eps);
    });
    std::stable_sort(sorted.begin(), sorted.end(), [&](std::size_t i, std::size_t j) {
      return alongY ? nodes[i].at.y < nodes[j].at.y : nodes[i].at.x < nodes[j].at.x;
    });
    const auto withinA = std::count_if(sorted.begin(), sorted.end(), [&](std::size_t i) {
      return kv::placeIn(aFlat, {nodes[i].at.x, nodes[i].at.y}) != kv::Place::kOutside;
    });
    if (withinA < 2) return 0;

    int32_t written = 0, pieceCount = 0;
    for (const std::vector<pnt_3d>& piece : piecesOf(nodes, sorted)) {
      const bool above =
          std::any_of(piece.begin(), piece.end(), [](const pnt_3d& p) { return p.z > eps; });
      for (const pnt_3d& p : piece) {
        pnt_3d world;
        kv_transformpnt3d(fromA, &p, &world);
        out_x[written] = world.x;
        out_y[written] = world.y;
        out_z[written] = world.z;
        ++written;
      }
      const auto size = static_cast<int32_t>(piece.size());
      out_counts[pieceCount++] = above ? size : -size;
    }
    return pieceCount;
  });
}
