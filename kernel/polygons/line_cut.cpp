// The pieces of a polygon on the right of a directed line: the overlay of the
// polygon with the half-plane, read in the line's frame, where the right side
// lies below the x axis.

#include "kernel/kvclip.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/polygons/outline_lists.h"
#include "kernel/polygons/point_index.h"
#include "kernel/polygons/polygon_overlay.h"
#include "kernel/polygons/polygon_points.h"
#include "kernel/polygons/segment_frame.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

using kv::eps;

bool below(const pnt_2d& p) { return p.y < -eps; }

// A piece as the walk along the polygon meets it: beginning at its first
// vertex below the line in the polygon's order and running the polygon's way
// round. `first` is that vertex's index in the polygon.
struct Piece {
  std::size_t first;
  kv::Outline points;  // in the frame
};

Piece pieceOf(kv::Outline outline, const kv::PointIndex& vertices, bool counterClockwise) {
  if (!counterClockwise) std::reverse(outline.begin() + 1, outline.end());
  Piece piece{SIZE_MAX, {}};
  std::size_t start = 0;
  for (std::size_t k = 0; k < outline.size(); ++k) {
    const std::optional<std::size_t> index = vertices.find(outline[k]);
    if (index && below(outline[k]) && *index < piece.first) {
      piece.first = *index;
      start = k;
    }
  }
  std::rotate(outline.begin(), outline.begin() + static_cast<std::ptrdiff_t>(start), outline.end());
  piece.points = std::move(outline);
  return piece;
}

// The pieces below the x axis of the polygon (in the frame, its vertices held
// by the index), ordered as the walk along the polygon meets them.
std::vector<Piece> piecesBelow(const std::vector<pnt_2d>& polygon, const kv::PointIndex& vertices) {
  double xlo = polygon[0].x, xhi = xlo, ylo = polygon[0].y;
  for (const pnt_2d& p : polygon) {
    xlo = std::min(xlo, p.x);
    xhi = std::max(xhi, p.x);
    ylo = std::min(ylo, p.y);
  }
  const std::vector<pnt_2d> halfPlane{
      {xlo - 10, ylo - 10}, {xhi + 10, ylo - 10}, {xhi + 10, 0.0}, {xlo - 10, 0.0}};
  const bool counterClockwise = kv::twiceSignedArea(polygon) >= 0.0;
  std::vector<Piece> pieces;
  for (kv::Outline& outline : kv::regionOutlines(polygon, halfPlane, kv::only(kv::kInBoth)))
    pieces.push_back(pieceOf(std::move(outline), vertices, counterClockwise));
  std::stable_sort(pieces.begin(), pieces.end(),
                   [](const Piece& a, const Piece& b) { return a.first < b.first; });
  return pieces;
}

}  // namespace

// The polygon's own vertices keep their coordinates; the points where it
// crosses the line are turned back from the frame.
extern "C" list_hdr* kv_clip_poly_line(const pnt_2d* points, int32_t count, const line_2d* line) {
  if (!line) return nullptr;
  list_hdr* result = ll_create_list();
  if (!result) return nullptr;
  const std::span<const pnt_2d> given = kv::polygonOf(points, count);
  try {
    const kv::SegmentFrame frame(*line);
    std::vector<pnt_2d> inFrame;
    for (const pnt_2d& p : given) inFrame.push_back(frame.into(p));
    const auto belowCount = std::count_if(inFrame.begin(), inFrame.end(), below);
    const auto notAboveCount =
        std::count_if(inFrame.begin(), inFrame.end(), [](const pnt_2d& p) { return p.y <= eps; });
    if (belowCount == 0) return result;

    if (static_cast<std::size_t>(notAboveCount) == inFrame.size()) {
      if (kv::appendOutline(result, given, LL_POLY_2D, 0)) return result;
      kv::purgeOutlineLists(result);
      return nullptr;
    }
    const std::span<const pnt_2d> ring = kv::withoutClosingVertex(given);
    inFrame.resize(ring.size());
    kv::PointIndex original;
    for (const pnt_2d& p : inFrame) original.add(p);
    int32_t seqnr = 0;
    for (const Piece& piece : piecesBelow(inFrame, original)) {
      std::vector<pnt_2d> world;
      for (const pnt_2d& p : piece.points) {
        const std::optional<std::size_t> vertex = original.find(p);
        world.push_back(vertex ? ring[*vertex] : frame.outOf(p));
      }
      if (!kv::appendOutline(result, world, LL_POLY_2D, seqnr)) {
        kv::purgeOutlineLists(result);
        return nullptr;
      }
      seqnr += static_cast<int32_t>(world.size());
    }
    return result;
  } catch (...) {
    kv_memerr("kv_clip_poly_line");
    kv::purgeOutlineLists(result);
    return nullptr;
  }
}
