// How two polygons lie against each other. Each boundary is cut where the
// other meets it, and every piece is placed against the other polygon:
// inside, outside, or along its boundary with the two interiors on the same or
// on opposite sides. The relations follow from the kinds of pieces found, so
// boundaries that cross between vertices are seen as crossing.

#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/polygons/edge_pairs.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/polygons/polygon_boundary.h"
#include "kernel/polygons/polygon_points.h"
#include "kernel/analytic/segment_crossing.h"

#include <algorithm>
#include <vector>

namespace {

using kv::eps;

enum PieceKind : unsigned {
  kInside = 1,
  kOutside = 2,
  kAlongSameSide = 4,      // along the other boundary, the interiors on one side
  kAlongOppositeSide = 8,  // along it, the interiors on either side
};

struct Outline {
  std::vector<pnt_2d> points;
  std::vector<line_2d> edges;
  bool counterClockwise;
};

Outline outlineOf(const list_hdr* list) {
  Outline outline;
  const std::vector<pnt_2d> points = kv::polygonOf(list);
  const std::span<const pnt_2d> polygon = kv::withoutClosingVertex(points);
  outline.points.assign(polygon.begin(), polygon.end());
  for (std::size_t i = 0; i < polygon.size(); ++i) outline.edges.push_back(kv::edgeOf(polygon, i));
  outline.counterClockwise = kv::twiceSignedArea(polygon) >= 0.0;
  return outline;
}

// The kind of a piece of the edge of `own` running through the point. A
// polygon of fewer than 3 vertices holds no point.
PieceKind kindOf(const Outline& own, const line_2d& edge, const pnt_2d& point,
                 const Outline& other) {
  if (other.points.size() < 3) return kOutside;
  const auto alongEdge =
      std::find_if(other.edges.begin(), other.edges.end(),
                   [&](const line_2d& e) { return kv_pointonline(&e, &point) == 1; });
  if (alongEdge == other.edges.end()) {
    const double xmax = other.points[kv::largestXIndex(other.points)].x;
    return kv::insideByCrossings(other.points, point, xmax) ? kInside : kOutside;
  }
  const double dot = (edge.end.x - edge.start.x) * (alongEdge->end.x - alongEdge->start.x) +
                     (edge.end.y - edge.start.y) * (alongEdge->end.y - alongEdge->start.y);
  const bool sameWay = dot > 0.0;
  return sameWay == (own.counterClockwise == other.counterClockwise) ? kAlongSameSide
                                                                     : kAlongOppositeSide;
}

// The kinds of the pieces of each boundary against the other polygon.
struct Pieces {
  unsigned ofFirst = 0;
  unsigned ofSecond = 0;
};

Pieces piecesOf(const Outline& first, const Outline& second) {
  const std::size_t n = first.edges.size();
  std::vector<line_2d> edges = first.edges;
  edges.insert(edges.end(), second.edges.begin(), second.edges.end());
  // Where the other boundary meets each edge, as parameters along it.
  std::vector<std::vector<double>> cuts(edges.size());
  const auto cutAt = [&](std::size_t edge, const pnt_2d& p) {
    if (kv_pointonline(&edges[edge], &p)) cuts[edge].push_back(kv::parameterAlong(edges[edge], p));
  };
  kv::forEachOverlappingPair(edges, [&](std::size_t i, std::size_t j) {
    if ((i < n) == (j < n)) return;
    const kv::SegmentCrossing crossing = kv::crossSegments(edges[i], edges[j]);
    if (crossing.kind == kv::SegmentCrossing::kFound) {
      cuts[i].push_back(crossing.along_first);
      cuts[j].push_back(crossing.along_second);
    }
    for (const auto& [edge, end] : {std::pair{i, edges[j].start}, std::pair{i, edges[j].end},
                                    std::pair{j, edges[i].start}, std::pair{j, edges[i].end}})
      cutAt(edge, end);
  });

  Pieces pieces;
  for (std::size_t e = 0; e < edges.size(); ++e) {
    const bool ofFirst = e < n;
    const line_2d& edge = edges[e];
    std::vector<double>& at = cuts[e];
    at.push_back(0.0);
    at.push_back(1.0);
    std::sort(at.begin(), at.end());
    for (std::size_t k = 0; k + 1 < at.size(); ++k) {
      if (at[k + 1] - at[k] <= eps) continue;
      const double t = std::clamp((at[k] + at[k + 1]) / 2, 0.0, 1.0);
      const pnt_2d middle{edge.start.x + t * (edge.end.x - edge.start.x),
                          edge.start.y + t * (edge.end.y - edge.start.y)};
      if (ofFirst)
        pieces.ofFirst |= kindOf(first, edge, middle, second);
      else
        pieces.ofSecond |= kindOf(second, edge, middle, first);
    }
  }
  return pieces;
}

enum Relation : unsigned { kSame = 1, kApart = 2, kInsideOf = 4 };

unsigned relationsOf(const list_hdr* first, const list_hdr* second) {
  return kv::orMemoryFailure(nullptr, 0u, [&] {
    const Outline a = outlineOf(first), b = outlineOf(second);
    const Pieces pieces = piecesOf(a, b);
    const unsigned along = kAlongSameSide | kAlongOppositeSide;
    const unsigned outward = kOutside | kAlongOppositeSide;
    unsigned relations = 0;
    if (a.points.size() >= 3 && b.points.size() >= 3 && (pieces.ofFirst & ~along) == 0 &&
        (pieces.ofSecond & ~along) == 0)
      relations |= kSame;
    if ((pieces.ofFirst & ~outward) == 0 && (pieces.ofSecond & ~outward) == 0) relations |= kApart;
    if ((pieces.ofFirst & ~(kInside | kAlongSameSide)) == 0 && (pieces.ofSecond & kInside) == 0)
      relations |= kInsideOf;
    return relations;
  });
}

}  // namespace

extern "C" {

int32_t kv_check_poly(const list_hdr* first, const list_hdr* second) {
  if (!first || !second) return -1;
  const unsigned relations = relationsOf(first, second);
  if (relations & kSame) return 1;
  if (relations & kApart) return 2;
  if (relations & kInsideOf) return 3;
  return 0;
}

int32_t kv_same_poly(const list_hdr* first, const list_hdr* second) {
  return first && second && (relationsOf(first, second) & kSame);
}

int32_t kv_inside_poly(const list_hdr* first, const list_hdr* second) {
  return first && second && (relationsOf(first, second) & kInsideOf);
}

int32_t kv_outside_poly(const list_hdr* first, const list_hdr* second) {
  return first && second && (relationsOf(first, second) & kApart);
}

// Both polygons are closed, so the second's closing edge is tried as well.
int32_t kv_intersect_poly(const list_hdr* first, const list_hdr* second) {
  if (!first || !second) return 0;
  return kv::orMemoryFailure(nullptr, 0, [&] {
    const Outline a = outlineOf(first), b = outlineOf(second);
    std::vector<line_2d> edges = a.edges;
    edges.insert(edges.end(), b.edges.begin(), b.edges.end());
    bool met = false;
    kv::forEachOverlappingPair(edges, [&](std::size_t i, std::size_t j) {
      if (!met && (i < a.edges.size()) != (j < a.edges.size()))
        met = kv::crossSegments(edges[i], edges[j]).kind == kv::SegmentCrossing::kFound;
    });
    return met ? 1 : 0;
  });
}

}  // extern "C"
