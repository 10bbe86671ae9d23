#include "breakdown/cut_search.h"

#include "breakdown/polygon_measures.h"
#include "breakdown/slope.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvpolygon.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

namespace areasplit {
namespace {

// Cut-scoring flags.
constexpr int32_t kFavourVertexEnds = 0x01;
constexpr int32_t kFavourRightAngles = 0x02;
constexpr int32_t kFavourLargeParts = 0x04;
constexpr int32_t kDampLargeParts = 0x08;
constexpr int32_t kRightAngleBonus = 0x10;

// Scores that are no cut: none found; drop every cut of this vertex; drop
// them and stop the search.
constexpr int32_t kNoCut = -1;
constexpr int32_t kDropVertex = -2;
constexpr int32_t kStopSearch = -3;

// Perpendicular into the polygon from the side before or after the vertex (1,
// -1), prolongation of that side (2, -2); in the order they are evaluated.
constexpr std::array<int32_t, 4> kDirections{1, -1, 2, -2};

struct CutLine {
  pnt_2d end;
  std::size_t side_start;
  bool at_vertex;
  bool right_angle;
};

// A cut is made only once it has won: along the line from the vertex, or,
// by the four-vertex rule, taking off the corner at the vertex.
struct Candidate {
  int32_t score = kNoCut;
  std::size_t vertex = 0;
  bool corner = false;
  CutLine line{};
};

std::optional<std::size_t> lastVertexAt(const Ring& ring, const pnt_2d& point,
                                        const vorn::Tolerance& tol) {
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < ring.size(); ++i)
    if (tol.samePoint(ring.point(i), point)) found = i;
  return found;
}

// What the search asks of each side for every cut line: its slope, and the
// reach of its ends along x and y that a crossing must lie within.
struct SideFacts {
  Slope slope;
  vorn::Tolerance::Reach x;
  vorn::Tolerance::Reach y;
};

std::vector<SideFacts> factsOfSides(const Ring& polygon, const vorn::Tolerance& tol) {
  std::vector<SideFacts> facts;
  facts.reserve(polygon.size());
  for (std::size_t e = 0; e < polygon.size(); ++e) {
    const pnt_2d& p = polygon.point(e);
    const pnt_2d& q = polygon.point(polygon.next(e));
    facts.push_back({slopeOf(p, q, tol), tol.reachOf(p.x, q.x), tol.reachOf(p.y, q.y)});
  }
  return facts;
}

class CutSearch {
 public:
  CutSearch(const Ring& polygon, int32_t flags, const vorn::Tolerance& tol)
      : polygon_(polygon),
        flags_(flags),
        tol_(tol),
        orientation_(orientationOf(polygon.vertices())),
        sides_(factsOfSides(polygon, tol)) {}

  std::optional<Cut> best() {
    Candidate best;
    for (std::size_t v = 0; v < polygon_.size(); ++v) {
      // The first of the vertex's highest scores, kept only while none of
      // its cuts is dropped. Only a cut that scores is copied.
      Candidate ofVertex;
      bool dropped = false, stop = false;
      for (std::size_t k = 0; k < kDirections.size() && !dropped; ++k) {
        const Candidate candidate = evaluate(v, kDirections[k]);
        stop = k == 0 && candidate.score == kStopSearch;
        dropped = candidate.score <= kDropVertex;
        if (candidate.score > ofVertex.score) ofVertex = candidate;
      }
      if (stop) break;
      if (!dropped && ofVertex.score > best.score) best = ofVertex;
    }
    if (best.score < 0) return std::nullopt;
    return best.corner ? cornerCut(best.vertex) : cutAlong(best.vertex, best.line);
  }

 private:
  const pnt_2d& at(std::size_t i) const { return polygon_.point(i); }

  Candidate evaluate(std::size_t v, int32_t direction) {
    Candidate candidate;
    if (std::abs(direction) == 2 && !inwardCorner_) return candidate;
    const std::size_t n = polygon_.size();
    if (n <= 3) {
      candidate.score = kDropVertex;
      return candidate;
    }
    const pnt_2d toward = directionPoint(v, direction);
    if (direction == 1 && !cornerAdmitsCut(v, toward)) {
      candidate.score = kDropVertex;
    } else {
      const std::optional<CutLine> line = buildCut(v, toward);
      if (!line) return candidate;
      candidate.score = lineScore(*line);
      std::size_t m = 0;
      forEachCutOffPoint(v, *line, [&](const pnt_2d&) { ++m; });
      if (m < 3) {
        candidate.score = kDropVertex;
        return candidate;
      }
      candidate.score += partsScore(m, n - m + (line->at_vertex ? 2 : 3));
      candidate.vertex = v;
      candidate.line = *line;
    }
    if (n == 4 && candidate.score < 3) applyFourVertexRule(v, candidate);
    return candidate;
  }

  // Prolongations run on along the side from the neighbour through the
  // vertex; perpendiculars turn from it into the polygon.
  pnt_2d directionPoint(std::size_t v, int32_t direction) const {
    const pnt_2d& vertex = at(v);
    const pnt_2d& neighbour = at(direction > 0 ? polygon_.prev(v) : polygon_.next(v));
    const double dx = vertex.x - neighbour.x, dy = vertex.y - neighbour.y;
    const bool sameX = tol_.eq(vertex.x, neighbour.x), sameY = tol_.eq(vertex.y, neighbour.y);
    if (std::abs(direction) == 2)
      return {sameX ? vertex.x : vertex.x + dx, sameY ? vertex.y : vertex.y + dy};
    const double k = orientation_ * direction;
    if (sameX) return {vertex.x + k * dy, vertex.y};
    if (sameY) return {vertex.x, vertex.y - k * dx};
    return {vertex.x + k * dy, vertex.y - k * dx};
  }

  // A perpendicular at a convex corner of 90 degrees or sharper runs along
  // or outside the next side: no cut there. Notes for the prolongations at
  // the same vertex whether the corner turns inward.
  bool cornerAdmitsCut(std::size_t v, const pnt_2d& toward) {
    const std::size_t next = polygon_.next(v);
    const std::array<RingVertex, 3> corner{{{at(polygon_.prev(v))}, {at(v)}, {at(next)}}};
    inwardCorner_ = orientationOf(corner) != orientation_;
    if (inwardCorner_) return true;
    const std::array<RingVertex, 3> turn{{{at(v)}, {toward}, {at(next)}}};
    const int32_t turnOrientation = orientationOf(turn);
    return turnOrientation != orientation_ && turnOrientation != 0;
  }

  // The nearest crossing of the line from the vertex towards the direction
  // point with a side not at the vertex, on the direction point's side of the
  // vertex; refused when it is a neighbour of the vertex.
  std::optional<CutLine> buildCut(std::size_t v, const pnt_2d& toward) {
    const pnt_2d& vertex = at(v);
    const Slope cutSlope = slopeOf(vertex, toward, tol_);
    std::optional<CutLine> nearest;
    double nearestDistance = 0.0;
    const std::size_t n = polygon_.size();
    // Every side but the two at the vertex, from the one after them on, that
    // the cut may cross.
    std::size_t count = 0;
    for (std::size_t k = 1; k + 1 < n; ++k) {
      const std::size_t e = v + k < n ? v + k : v + k - n;
      crossable_[count] = e;
      count += mayCross(sides_[e], cutSlope, vertex, toward) ? 1 : 0;
    }
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t e = crossable_[i];
      const pnt_2d& sideStart = at(e);
      const pnt_2d& sideEnd = at(e + 1 < n ? e + 1 : 0);
      const Slope& sideSlope = sides_[e].slope;
      pnt_2d crossing;
      bool rightAngle;
      if (cutSlope.vertical) {
        crossing = {toward.x, sideStart.y + sideSlope.value * (toward.x - sideStart.x)};
        rightAngle = tol_.eq(sideSlope.value, 0.0);
      } else if (sideSlope.vertical) {
        crossing = {sideStart.x, vertex.y + cutSlope.value * (sideStart.x - vertex.x)};
        rightAngle = tol_.eq(cutSlope.value, 0.0);
      } else {
        const ple_2d cutLine{vertex.x, vertex.y, 1.0, cutSlope.value};
        const ple_2d sideLine{sideStart.x, sideStart.y, 1.0, sideSlope.value};
        if (kv_intersect_ple(&cutLine, &sideLine, &crossing) == 0) continue;
        const double normal = cutSlope.value == 0.0 ? 0.0 : -1.0 / cutSlope.value;
        rightAngle = tol_.eq(sideSlope.value, normal);
      }
      if (!onSideOf(vertex, toward, crossing) || !tol_.within(crossing.x, sideStart.x, sideEnd.x) ||
          !tol_.within(crossing.y, sideStart.y, sideEnd.y))
        continue;
      const double distance = kv_distance(&vertex, &crossing);
      if (nearest && distance >= nearestDistance) continue;
      nearestDistance = distance;
      nearest = CutLine{crossing, e,
                        tol_.samePoint(crossing, sideStart) || tol_.samePoint(crossing, sideEnd),
                        rightAngle};
    }
    if (nearest && (tol_.samePoint(nearest->end, at(polygon_.prev(v))) ||
                    tol_.samePoint(nearest->end, at(polygon_.next(v)))))
      return std::nullopt;
    return nearest;
  }

  // What the side's facts alone tell of a crossing, asked of every side in
  // one short walk before any crossing is worked out: a vertical cut crosses
  // no vertical side, and lies at toward.x, which the side's reach must hold;
  // a level cut crosses a vertical side at vertex.y, which that side's reach
  // must hold; a sloped side of the cut's slope is not crossed.
  bool mayCross(const SideFacts& side, const Slope& cutSlope, const pnt_2d& vertex,
                const pnt_2d& toward) const {
    const bool sideVertical = side.slope.vertical;
    const bool holdsX = side.x.holds(toward.x), holdsY = side.y.holds(vertex.y);
    const bool parallel = tol_.eq(cutSlope.value, side.slope.value);
    if (cutSlope.vertical) return !sideVertical & holdsX;
    return sideVertical ? (cutSlope.value != 0.0) | holdsY : !parallel;
  }

  // The point lies on the same side of the vertex as the direction point, in
  // x and in y.
  bool onSideOf(const pnt_2d& vertex, const pnt_2d& toward, const pnt_2d& point) const {
    const auto notAbove = [this](double difference) { return tol_.le(difference, 0.0); };
    return notAbove(toward.x - vertex.x) == notAbove(point.x - vertex.x) &&
           notAbove(toward.y - vertex.y) == notAbove(point.y - vertex.y);
  }

  int32_t lineScore(const CutLine& line) const {
    int32_t score = 0;
    if (line.at_vertex) score += (flags_ & kFavourVertexEnds) ? 4 : 3;
    if (line.right_angle) {
      if ((flags_ & kFavourRightAngles) || !(flags_ & kFavourVertexEnds))
        score += 4;
      else
        score = 3;
      if (flags_ & kRightAngleBonus) score += 3;
    }
    return score;
  }

  // m vertices cut off, o left; parts of three vertices or fewer are done.
  int32_t partsScore(std::size_t m, std::size_t o) const {
    const bool smallCutOff = m <= 3, smallRest = o <= 3;
    if (!smallCutOff && !smallRest)
      return (flags_ & kFavourLargeParts) && !(flags_ & kDampLargeParts) ? 3 : 2;
    return smallCutOff != smallRest ? 3 : 0;
  }

  // The part the cut takes off: the vertex, the cut's end, then back from the
  // start of the side the cut ends on to the vertex's next, without the
  // vertices at the cut's end.
  template <typename Visit>
  void forEachCutOffPoint(std::size_t v, const CutLine& line, Visit visit) const {
    const auto add = [&](const pnt_2d& point) {
      if (!tol_.samePoint(point, line.end)) visit(point);
    };
    add(at(v));
    visit(line.end);
    const std::size_t last = polygon_.next(v);
    for (std::size_t i = line.side_start;; i = polygon_.prev(i)) {
      add(at(i));
      if (i == last) break;
    }
  }

  Cut cutAlong(std::size_t v, const CutLine& line) const {
    Ring cutOff;
    forEachCutOffPoint(v, line, [&](const pnt_2d& point) { cutOff.append(point); });
    removeRedundantHeadPair(cutOff, tol_);
    return {at(v), at(line.side_start), line.end, std::move(cutOff)};
  }

  // A four-corner polygon whose diagonal's middle lies inside it: a
  // parallelogram of mirrored sides is left whole, and a corner between two
  // level sides is cut off as a triangle.
  void applyFourVertexRule(std::size_t v, Candidate& candidate) const {
    const std::size_t next = polygon_.next(v), prev = polygon_.prev(v);
    const std::size_t opposite = polygon_.next(next);
    pnt_2d middle;
    kv_midpoint(&at(v), &at(opposite), &middle);
    if (!insideFourCorners({at(v), at(next), at(opposite), at(prev)}, middle)) return;

    const Slope s1 = slopeOf(at(v), at(prev), tol_), s2 = slopeOf(at(v), at(next), tol_);
    const Slope s3 = slopeOf(at(next), at(opposite), tol_);
    const Slope s4 = slopeOf(at(prev), at(opposite), tol_);
    const bool parallelSides = tol_.eq(s2.value, s4.value) && tol_.eq(s1.value, s3.value);
    if (s2.value != 0.0 || s1.value != 0.0) {
      const bool mirrored =
          s2.value != 0.0 ? tol_.eq(s1.value, 1.0 / s2.value) : tol_.eq(s2.value, 1.0 / s1.value);
      if (parallelSides && mirrored) candidate = {kStopSearch, v, false, {}};
      return;
    }
    candidate = {3, v, true, {}};
  }

  // The triangle of a four-corner polygon's vertex, its next and its opposite.
  Cut cornerCut(std::size_t v) const {
    const std::size_t next = polygon_.next(v), opposite = polygon_.next(next);
    Ring triangle;
    for (const std::size_t i : {v, next, opposite}) triangle.append(at(i));
    return {at(v), at(opposite), at(opposite), std::move(triangle)};
  }

  bool insideFourCorners(std::array<pnt_2d, 4> corners, const pnt_2d& point) const {
    kv_orderpolygon(0, corners.data(), static_cast<int32_t>(corners.size()));
    double minX = 9e8, maxX = -9e8, minY = 9e9, maxY = -9e9;
    for (const pnt_2d& c : corners) {
      minX = std::min(minX, c.x);
      maxX = std::max(maxX, c.x);
      minY = std::min(minY, c.y);
      maxY = std::max(maxY, c.y);
    }
    if (tol_.eq(maxX, minX))
      return tol_.eq(point.x, minX) && tol_.le(minY, point.y) && tol_.le(point.y, maxY);
    if (tol_.eq(maxY, minY))
      return tol_.eq(point.y, minY) && tol_.le(minX, point.x) && tol_.le(point.x, maxX);
    const int32_t count = static_cast<int32_t>(corners.size());
    int32_t start = 0;
    return kv_inpolygon(&point, corners.data(), &count, &start) != 0;
  }

  const Ring& polygon_;
  const int32_t flags_;
  const vorn::Tolerance tol_;
  const int32_t orientation_;
  const std::vector<SideFacts> sides_;
  // The sides that one cut may cross, in the order they are tried.
  std::vector<std::size_t> crossable_ = std::vector<std::size_t>(polygon_.size());
  // Only an inward corner has prolongations; its perpendicular decides.
  bool inwardCorner_ = false;
};

}  // namespace

std::optional<Cut> findBestCut(const Ring& polygon, int32_t flags, const vorn::Tolerance& tol) {
  return CutSearch(polygon, flags, tol).best();
}

void applyCut(Ring& polygon, const Cut& cut, const vorn::Tolerance& tol) {
  const std::optional<std::size_t> start = lastVertexAt(polygon, cut.start, tol);
  const std::optional<std::size_t> sideStart = lastVertexAt(polygon, cut.side_start, tol);
  if (!start || !sideStart) return;
  const std::size_t n = polygon.size();
  polygon.makeHead(*start);
  const std::size_t through = (*sideStart + n - *start) % n;
  polygon.removeAfterHeadThrough(through == 0 ? n - 1 : through);
  if (!lastVertexAt(polygon, cut.end, tol)) polygon.insertAfter(0, {cut.end, 0.0});
  removeRedundantHeadPair(polygon, tol);
}

}  // namespace areasplit
