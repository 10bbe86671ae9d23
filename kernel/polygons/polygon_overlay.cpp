// The overlay as a graph of edges with two sides. The boundaries are cut at
// every meeting point; cut pieces that both polygons run along become one
// edge. Around each vertex the edges are sorted by direction, which makes the
// boundary of every face of the overlay a cycle of directed edges with the
// face on their left. A face's membership comes from the polygon edges on its
// boundary and the way each polygon runs round; a face bounded by no edge of
// a polygon (one polygon lies wholly within a face of the other) is placed by
// the crossing rule.

#include "kernel/polygons/polygon_overlay.h"

#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/polygons/edge_pairs.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/polygons/number_groups.h"
#include "kernel/polygons/point_index.h"
#include "kernel/polygons/polygon_boundary.h"
#include "kernel/polygons/polygon_points.h"
#include "kernel/polygons/self_intersection.h"
#include "kernel/polygons/working_memory.h"
#include "kernel/analytic/segment_crossing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>

namespace kv {
namespace {

constexpr std::size_t kNoEdge = SIZE_MAX;

// Whether the point lies in the segment's box widened by twice the most that
// kv_pointonline allows on either axis: every point on the segment does, and
// most others are told apart here without the exact test.
inline bool nearBox(const line_2d& segment, const pnt_2d& p) {
  // A value within the segment's own range is within the widened one, so
  // the slack is worked out only for a value beyond it: most ends tested
  // lie within the range on one axis, as the far end of a neighbouring edge
  // along the same line does.
  const auto within = [](double v, double a, double b) {
    const double low = std::min(a, b), high = std::max(a, b);
    if (v >= low && v <= high) return true;
    const double slack = 2.0 * (std::max(std::fabs(a), std::fabs(b)) + 1.0) * eps;
    return v >= low - slack && v <= high + slack;
  };
  return within(p.x, segment.start.x, segment.end.x) && within(p.y, segment.start.y, segment.end.y);
}

// One of the two polygons: its bit, its points (the caller's, which outlive
// the overlay) and the way it runs round.
struct Ring {
  unsigned bit;
  std::span<const pnt_2d> points;
  bool counterClockwise;

  Ring(unsigned bit, std::span<const pnt_2d> polygon)
      : bit(bit), points(polygon), counterClockwise(twiceSignedArea(polygon) > 0.0) {}

  bool holds(const pnt_2d& p) const {
    if (points.size() < 3) return false;
    // Most overlays never place a face by crossings: the largest x is found
    // when one first does.
    if (!xmax) xmax = points[largestXIndex(points)].x;
    return insideByCrossings(points, p, *xmax);
  }

 private:
  mutable std::optional<double> xmax;
};

// An edge of a polygon between two vertices of the overlay, directed as the
// polygon runs. Vertices and edges are numbered within 32 bits, as the point
// index numbers its points, so that the sweep's look-ups over the edges
// read fewer cache lines.
struct PolygonEdge {
  uint32_t from, to;
  const Ring* ring;
};

// A vertex within a polygon edge, which cuts it.
struct Cut {
  uint32_t edge, vertex;
  auto operator<=>(const Cut&) const = default;
};

// An edge of the overlay between vertices a < b. A polygon whose boundary runs
// along it an odd number of times has its bit in `polygons`, and in
// `insideLeft` when its inside lies left of a->b. Vertices are numbered
// within 32 bits (the point index holds no more), and the small record keeps
// the walks round faces within the cache.
struct Link {
  uint32_t a, b;
  uint8_t polygons = 0;
  uint8_t insideLeft = 0;
};

// Sorts the numbers in place, stably. Most groups round a vertex hold a few:
// those are sorted by insertion, without the buffer a stable sort takes.
template <class Before>
void sortStably(std::span<std::size_t> numbers, Before before) {
  if (numbers.size() > 8) {
    std::stable_sort(numbers.begin(), numbers.end(), before);
  } else {
    for (auto k = numbers.begin(); k != numbers.end(); ++k)
      std::rotate(std::upper_bound(numbers.begin(), k, *k, before), k, k + 1);
  }
}

// Puts the cuts of each edge together, the edges in order. Filing them by
// edge takes a pass over every edge: where they are few, as where the
// polygons seldom cross, they are sorted instead.
void groupByEdge(std::pmr::vector<Cut>& cuts, std::size_t edges) {
  constexpr std::size_t kEdgesAFewCutsOutweigh = 8;
  if (cuts.size() * kEdgesAFewCutsOutweigh < edges) {
    std::sort(cuts.begin(), cuts.end());
    return;
  }
  std::pmr::vector<uint32_t> next = workingList<uint32_t>(edges + 1);  // of each edge's cuts
  for (const Cut& cut : cuts) ++next[cut.edge + 1];
  std::partial_sum(next.begin(), next.end(), next.begin());
  std::pmr::vector<Cut> grouped = workingList<Cut>(cuts.size());
  for (const Cut& cut : cuts) grouped[next[cut.edge]++] = cut;
  cuts.swap(grouped);
}

class Overlay {
 public:
  // `points` holds nothing, the subject's points, or the subject's and then
  // the clip polygon's, in order and each apart from the others: then each
  // is its own vertex, numbered as filed. Asked to check the polygons, the
  // overlay stops as soon as it finds one crossing itself.
  Overlay(PointIndex points, std::span<const pnt_2d> subject, std::span<const pnt_2d> clip,
          bool checkPolygons)
      : rings_{Ring(kInSubject, subject), Ring(kInClip, clip)}, points_(std::move(points)) {
    if (subject.size() + clip.size() > UINT32_MAX)
      throw std::length_error("too many edges to number");
    const std::size_t filed = points_.size();
    std::pmr::vector<PolygonEdge> edges = workingList<PolygonEdge>();
    edges.reserve(subject.size() + clip.size());
    points_.reserve(overlayVertexRoom(subject.size() + clip.size()));
    for (const Ring& ring : rings_) {
      const auto first = static_cast<uint32_t>(ring.bit == kInSubject ? 0 : subject.size());
      const bool ringFiled = filed >= first + ring.points.size();
      if (checkPolygons) {
        // A polygon taken as filed has its edges numbered as its vertices
        // from here on, and the sweep checks them; another is checked alone.
        const std::optional<bool> byEnds = selfIntersectingByEnds(ring.points, false);
        if (!byEnds && ringFiled)
          checkedEdges_[ring.bit - 1] = {edges.size(), edges.size() + ring.points.size()};
        else if (byEnds ? *byEnds : selfIntersecting(ring.points, false))
          crossingItself_ = static_cast<Membership>(ring.bit);
        if (crossingItself_ != kInNeither) return;
      }
      // Filed, the ring's vertices are numbered on from the first, each
      // apart from the others: a lone vertex makes no edge.
      const auto count = static_cast<uint32_t>(ring.points.size());
      if (ringFiled) {
        if (count > 1)
          for (uint32_t i = 0; i < count; ++i)
            edges.push_back({first + i, i + 1 < count ? first + i + 1 : first, &ring});
        continue;
      }
      const std::pmr::vector<uint32_t> numbers = points_.addAll(ring.points);
      for (std::size_t i = 0; i < count; ++i) {
        // Not by the remainder, a division for every edge.
        const uint32_t to = i + 1 < count ? numbers[i + 1] : numbers[0];
        if (numbers[i] != to) edges.push_back({numbers[i], to, &ring});
      }
    }
    const std::pmr::vector<Cut> cuts = cutsOf(edges);
    if (crossingItself_ != kInNeither) return;
    linkPieces(edges, cuts);
    sortRoundVertices();
    labelFaces();
  }

  Membership crossingItself() const { return crossingItself_; }
  // The outlines, made from `memory`.
  std::vector<Outline> outlines(Selection selection, std::pmr::memory_resource* memory) const;

 private:
  std::size_t origin(std::size_t half) const {
    return half % 2 ? links_[half / 2].b : links_[half / 2].a;
  }
  std::size_t destination(std::size_t half) const { return origin(half ^ 1); }
  const pnt_2d& at(std::size_t vertex) const { return points_[vertex]; }

  // The next edge round the face on the left: at the end vertex, the first
  // edge clockwise from the way back.
  uint32_t nextRoundFace(std::size_t half) const { return next_[half]; }
  // The edge after `leaving` clockwise round the vertex it leaves.
  uint32_t nextClockwise(std::size_t leaving) const { return next_[leaving ^ 1]; }

  std::pmr::vector<Cut> cutsOf(std::span<const PolygonEdge> edges);
  void linkPieces(std::span<const PolygonEdge> edges, std::span<const Cut> cuts);
  void sortRoundVertices();
  void labelFaces();
  unsigned membershipOf(std::span<const uint32_t> face) const;

  std::array<Ring, 2> rings_;
  PointIndex points_;
  // Of each polygon, the edges the sweep checks for crossing one another:
  // from the first to before the second.
  std::array<std::pair<std::size_t, std::size_t>, 2> checkedEdges_{};
  Membership crossingItself_ = kInNeither;
  std::pmr::vector<Link> links_{workingMemory()};  // half-edges 2k (a->b) and 2k+1 (b->a)
  // Of each half-edge, the next round the face on its left: one look-up a
  // step, where finding it among the edges round the vertex takes four.
  // Numbered within 32 bits, as the vertices are.
  std::pmr::vector<uint32_t> next_{workingMemory()};
  std::pmr::vector<uint8_t> leftOf_{workingMemory()};  // the membership left of each half-edge
};

// For each edge, the vertices within it where another edge meets it: an end of
// the other lying on it, or a crossing. A crossing within the tolerance of an
// edge's end is that end, so that meeting edges share their vertex; an end
// cuts nothing, and most crossings are ends, where neighbours round a polygon
// meet.
std::pmr::vector<Cut> Overlay::cutsOf(std::span<const PolygonEdge> edges) {
  std::pmr::vector<line_2d> segments = workingList<line_2d>();
  segments.reserve(edges.size());
  for (const PolygonEdge& e : edges) segments.push_back({at(e.from), at(e.to)});
  std::pmr::vector<Cut> cuts = workingList<Cut>();
  // The vertex's point is taken from the other edge's segment, at hand
  // already, rather than from the vertices, which the sweep visits out of
  // order.
  const auto cut = [&](std::size_t e, std::size_t vertex, pnt_2d p) {
    if (vertex == edges[e].from || vertex == edges[e].to) return;
    if (nearBox(segments[e], p) && kv_pointonline(&segments[e], &p))
      cuts.push_back({static_cast<uint32_t>(e), static_cast<uint32_t>(vertex)});
  };
  const auto endNear = [&](std::size_t e, double t) -> std::optional<std::size_t> {
    if (t <= eps) return edges[e].from;
    if (t >= 1.0 - eps) return edges[e].to;
    return std::nullopt;
  };
  // A checked polygon's edges are its own points as it was filed, numbered
  // in its order, so its pairs meet the test selfIntersecting makes, with the
  // same numbers in the same order, neighbours included, and give the same
  // answer. They are the pairs its own sweep visits: a pair whose lower low x
  // is met first is visited when the other's low x lies within the first's
  // high x (all edges between them in the order have lower low x) or the
  // high x is no number, whatever edges are swept with them. Only edges whose
  // low x is no number sort apart, at the ends, and those have a coordinate
  // that is no number, which no crossing is found with.
  const auto checkedIn = [&](std::size_t i, std::size_t j) {
    for (const Membership ring : {kInSubject, kInClip}) {
      const auto [from, to] = checkedEdges_[ring - 1];
      if (i >= from && j < to) return ring;
    }
    return kInNeither;
  };
  forEachOverlappingPair(segments, [&](std::size_t i, std::size_t j) {
    if (crossingItself_ != kInNeither) return;
    const auto cutByEnds = [&] {
      cut(i, edges[j].from, segments[j].start);
      cut(i, edges[j].to, segments[j].end);
      cut(j, edges[i].from, segments[i].start);
      cut(j, edges[i].to, segments[i].end);
    };
    // Where one edge begins at the very point where the other ends, the
    // crossing's arithmetic gives exactly that end (along the first edge 1
    // or 0), or no crossing: the shared vertex, which cuts neither.
    const bool neighbours = edges[j].from == edges[i].to || edges[j].to == edges[i].from;
    const Membership checked = checkedIn(i, j);
    if (neighbours && checked == kInNeither) {
      cutByEnds();
      return;
    }
    const SegmentCrossing crossing = crossSegments(segments[i], segments[j]);
    if (checked != kInNeither && crossesItselfAt(crossing, segments[i], segments[j])) {
      crossingItself_ = checked;
      return;
    }
    cutByEnds();
    if (neighbours || crossing.kind != SegmentCrossing::kFound) return;
    std::optional<std::size_t> vertex = endNear(i, crossing.along_first);
    if (!vertex) vertex = endNear(j, crossing.along_second);
    if (!vertex) vertex = points_.add(crossing.point);
    for (const std::size_t e : {i, j})
      if (*vertex != edges[e].from && *vertex != edges[e].to)
        cuts.push_back({static_cast<uint32_t>(e), static_cast<uint32_t>(*vertex)});
  });
  groupByEdge(cuts, edges.size());
  return cuts;
}

// Cuts each polygon edge into pieces between the vertices on it, in order
// along it, and joins the pieces of both polygons that share their two ends.
// Each piece is made a link as it comes; one alike an earlier piece is then
// folded into that piece's link, in the order they came, and left empty.
// Pieces alike share their lower end, so only the pieces whose lower end is
// shared are compared: ordered by both ends, each run of pieces with the same
// two ends in the order they came, so that it begins with the first.
void Overlay::linkPieces(std::span<const PolygonEdge> edges, std::span<const Cut> cuts) {
  links_.reserve(edges.size() + cuts.size());  // each cut makes one piece more
  // Of each vertex, the pieces whose lower end it is, at most 2 counted.
  std::pmr::vector<uint32_t> lowerEndOf = workingList<uint32_t>(points_.size());
  const auto addPiece = [&](std::size_t from, std::size_t to, const Ring& ring) {
    const std::size_t a = std::min(from, to);
    links_.push_back({static_cast<uint32_t>(a), static_cast<uint32_t>(std::max(from, to)),
                      static_cast<uint8_t>(ring.bit),
                      static_cast<uint8_t>(ring.counterClockwise == (from < to) ? ring.bit : 0u)});
    lowerEndOf[a] = std::min(lowerEndOf[a] + 1, 2u);
  };
  std::pmr::vector<std::pair<double, std::size_t>> stops =
      workingList<std::pair<double, std::size_t>>();
  auto cut = cuts.begin();
  for (std::size_t e = 0; e < edges.size(); ++e) {
    if (cut == cuts.end() || cut->edge != e) {  // most edges: one piece
      addPiece(edges[e].from, edges[e].to, *edges[e].ring);
      continue;
    }
    const line_2d segment{at(edges[e].from), at(edges[e].to)};
    stops.assign({{0.0, edges[e].from}, {1.0, edges[e].to}});
    for (; cut != cuts.end() && cut->edge == e; ++cut) {
      const double t = parameterAlong(segment, at(cut->vertex));
      if (t > 0.0 && t < 1.0) stops.push_back({t, cut->vertex});
    }
    std::sort(stops.begin(), stops.end());
    std::size_t from = stops.front().second;
    for (const auto& [t, vertex] : stops) {
      if (vertex == from) continue;
      addPiece(from, vertex, *edges[e].ring);
      from = vertex;
    }
  }

  std::pmr::vector<std::size_t> shared = workingList<std::size_t>();
  for (std::size_t k = 0; k < links_.size(); ++k)
    if (lowerEndOf[links_[k].a] > 1) shared.push_back(k);
  // Folds each run of pieces with the same two ends into its first; the
  // pieces come by both ends, each run in the order they came.
  const auto fold = [&](std::span<const std::size_t> byEnds) {
    if (byEnds.empty()) return;
    Link* first = &links_[byEnds[0]];
    for (const std::size_t k : byEnds.subspan(1)) {
      Link& piece = links_[k];
      if (piece.a != first->a || piece.b != first->b) {
        first = &piece;
        continue;
      }
      const uint8_t bit = std::exchange(piece.polygons, uint8_t{0});
      first->polygons ^= bit;
      first->insideLeft = (first->insideLeft & ~bit) | piece.insideLeft;
    }
  };
  // Filing the pieces by lower end takes a pass over every vertex: where
  // they are few, as where the polygons seldom meet, they are sorted instead.
  constexpr std::size_t kVerticesAFewPiecesOutweigh = 8;
  if (shared.size() * kVerticesAFewPiecesOutweigh < points_.size()) {
    std::sort(shared.begin(), shared.end(), [&](std::size_t m, std::size_t n) {
      const Link &p = links_[m], &q = links_[n];
      return p.a != q.a ? p.a < q.a : p.b != q.b ? p.b < q.b : m < n;
    });
    fold(shared);
  } else if (!shared.empty()) {
    Groups byLowerEnd(
        points_.size(), shared.size(), [&](std::size_t m) { return links_[shared[m]].a; },
        [&](std::size_t m) { return shared[m]; });
    for (const std::size_t k : shared) {
      const std::size_t vertex = links_[k].a;
      if (lowerEndOf[vertex] == 0) continue;  // its group is done
      lowerEndOf[vertex] = 0;
      const std::span<std::size_t> alike = byLowerEnd[vertex];
      sortStably(alike, [&](std::size_t m, std::size_t n) { return links_[m].b < links_[n].b; });
      fold(alike);
    }
  }
  // Stretches a polygon runs along twice (there and back) are no boundary.
  std::erase_if(links_, [](const Link& link) { return link.polygons == 0; });
}

// Two edges round a vertex follow each other either way, and most vertices
// have two: those are paired as their edges come. Only the edges round the
// other vertices are filed by vertex, in the order they come, and sorted by
// direction.
void Overlay::sortRoundVertices() {
  if (links_.size() > UINT32_MAX / 2) throw std::length_error("too many edges to number");
  constexpr uint32_t kOneCame = UINT32_MAX;  // of a vertex of two edges, once the first has come
  std::pmr::vector<uint32_t> degree = workingList<uint32_t>(points_.size());
  for (const Link& link : links_) {
    ++degree[link.a];
    ++degree[link.b];
  }
  // Of a vertex of two edges, the first edge leaving it; of another, where
  // its next edge is filed.
  std::pmr::vector<uint32_t> slot = workingList<uint32_t>(points_.size());
  uint32_t crowded = 0;
  for (std::size_t vertex = 0; vertex < degree.size(); ++vertex)
    if (degree[vertex] != 2) slot[vertex] = std::exchange(crowded, crowded + degree[vertex]);
  // An edge coming in is followed round its face by the edge before its
  // way back, counter-clockwise.
  next_.resize(2 * links_.size());
  const auto follow = [&](std::span<const uint32_t> around) {
    for (std::size_t k = 0; k < around.size(); ++k)
      next_[around[k] ^ 1] = around[k > 0 ? k - 1 : around.size() - 1];
  };
  std::pmr::vector<uint32_t> filed = workingList<uint32_t>(crowded);
  for (uint32_t half = 0; half < next_.size(); ++half) {
    const std::size_t vertex = origin(half);
    if (degree[vertex] == 2) {
      slot[vertex] = half;
      degree[vertex] = kOneCame;
    } else if (degree[vertex] == kOneCame) {
      follow(std::array{slot[vertex], half});
    } else {
      filed[slot[vertex]++] = half;
    }
  }
  std::pmr::vector<double> direction = workingList<double>();  // of the edges round one vertex
  std::pmr::vector<std::size_t> position = workingList<std::size_t>();  // of each, before sorting
  for (std::size_t first = 0; first < filed.size();) {
    const std::size_t vertex = origin(filed[first]);
    // Counter-clockwise once sorted.
    const std::span<uint32_t> around{filed.data() + first, degree[vertex]};
    first += around.size();
    if (around.size() > 2) {
      const pnt_2d& p = at(vertex);
      direction.clear();
      for (const uint32_t half : around) {
        const pnt_2d& q = at(destination(half));
        direction.push_back(std::atan2(q.y - p.y, q.x - p.x));
      }
      // Sorted as positions in the group, so that the directions need no
      // lookup by edge.
      position.resize(around.size());
      std::iota(position.begin(), position.end(), std::size_t{0});
      sortStably(position,
                 [&](std::size_t g, std::size_t h) { return direction[g] < direction[h]; });
      for (std::size_t k = 0; k < around.size(); ++k) position[k] = around[position[k]];
      std::copy(position.begin(), position.end(), around.begin());
    }
    follow(around);
  }
}

unsigned Overlay::membershipOf(std::span<const uint32_t> face) const {
  unsigned membership = 0;
  for (const Ring& ring : rings_) {
    const auto edge = std::find_if(face.begin(), face.end(), [&](uint32_t half) {
      return links_[half / 2].polygons & ring.bit;
    });
    bool inside;
    if (edge != face.end()) {
      const bool leftOfAB = links_[*edge / 2].insideLeft & ring.bit;
      inside = *edge % 2 ? !leftOfAB : leftOfAB;
    } else {
      const pnt_2d &p = at(origin(face.front())), &q = at(destination(face.front()));
      inside = ring.holds({(p.x + q.x) / 2, (p.y + q.y) / 2});
    }
    if (inside) membership |= ring.bit;
  }
  return membership;
}

void Overlay::labelFaces() {
  // Memberships take values below these.
  constexpr uint8_t kUnlabelled = 0xff, kOnFace = 0xfe;
  leftOf_.assign(2 * links_.size(), kUnlabelled);
  // Room for the largest face at once: grown by doubling, it would be
  // copied, and take working memory, again and again.
  std::pmr::vector<uint32_t> face = workingList<uint32_t>();
  face.reserve(leftOf_.size());
  // A byte's store may change anything as far as the compiler knows: the
  // labels and the steps round the faces (nextRoundFace's) are read through
  // spans of this function's own, which no store can move, so that a step
  // does not read the lists' bounds again.
  const std::span<uint8_t> left(leftOf_);
  const std::span<const uint32_t> next(next_);
  for (uint32_t start = 0; start < left.size(); ++start) {
    if (left[start] != kUnlabelled) continue;
    face.clear();
    for (uint32_t half = start; left[half] == kUnlabelled; half = next[half]) {
      left[half] = kOnFace;
      face.push_back(half);
    }
    const auto membership = static_cast<uint8_t>(membershipOf(face));
    for (const uint32_t half : face) left[half] = membership;
  }
}

// The boundary of the region runs along the edges with the region on their
// left only. From each such edge the next is the first one clockwise round
// the end vertex, so a region that touches itself at a vertex leaves it by
// separate outlines.
std::vector<Outline> Overlay::outlines(Selection selection,
                                       std::pmr::memory_resource* memory) const {
  const auto inRegion = [&](std::size_t half) { return (selection >> leftOf_[half]) & 1u; };
  const auto onBoundary = [&](std::size_t half) { return inRegion(half) && !inRegion(half ^ 1); };
  const auto nextOnBoundary = [&](std::size_t half) {
    for (std::size_t candidate = nextRoundFace(half); candidate != (half ^ 1);
         candidate = nextClockwise(candidate))
      if (onBoundary(candidate)) return candidate;
    return kNoEdge;
  };

  std::vector<Outline> result;
  std::pmr::vector<char> seen(2 * links_.size(), false,
                              workingMemory());  // bytes: no bit twiddling
  // Walked in working memory, with room for the longest outline, and made
  // once at its size: growing it vertex by vertex would copy it again and
  // again. Of an edge's two halves at most one is on the boundary, so no
  // outline is longer than the edges.
  std::pmr::vector<pnt_2d> walked = workingList<pnt_2d>();
  walked.reserve(links_.size());
  for (std::size_t start = 0; start < seen.size(); ++start) {
    if (seen[start] || !onBoundary(start)) continue;
    walked.clear();
    std::size_t half = start;
    while (half != kNoEdge && !seen[half]) {
      seen[half] = true;
      walked.push_back(at(origin(half)));
      half = nextOnBoundary(half);
    }
    if (half != start || walked.size() < 3) continue;  // labels that do not close: no outline
    const auto first = std::min_element(
        walked.begin(), walked.end(),
        [](const pnt_2d& p, const pnt_2d& q) { return p.y < q.y || (p.y == q.y && p.x < q.x); });
    Outline& outline = result.emplace_back(memory);
    outline.reserve(walked.size());
    outline.insert(outline.end(), first, walked.end());
    outline.insert(outline.end(), walked.begin(), first);
  }
  return result;
}

}  // namespace

std::vector<Outline> regionOutlines(std::span<const pnt_2d> subject, std::span<const pnt_2d> clip,
                                    Selection selection) {
  std::pmr::memory_resource* const caller = workingMemory();
  const WorkingMemoryScope scope;
  return Overlay(PointIndex(workingMemory()), subject, clip, false).outlines(selection, caller);
}

CheckedOutlines checkedRegionOutlines(PointIndex filed, std::span<const pnt_2d> subject,
                                      std::span<const pnt_2d> clip, Selection selection) {
  std::pmr::memory_resource* const caller = workingMemory();
  const WorkingMemoryScope scope;
  const Overlay overlay(std::move(filed), subject, clip, true);
  if (overlay.crossingItself() != kInNeither) return {{}, overlay.crossingItself()};
  return {overlay.outlines(selection, caller), kInNeither};
}

}  // namespace kv
