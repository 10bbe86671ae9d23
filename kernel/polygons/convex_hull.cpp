// The extreme points of a point set and its convex hull.

#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/polygons/hull_candidates.h"
#include "kernel/polygons/polygon_points.h"
#include "kernel/polygons/working_memory.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace {

using kv::eps;
constexpr vorn::Tolerance kTolerance{eps};

// kv_samepnt and kv_pseudo_angdist, inline: the wrap runs them for every
// candidate of every step.
bool samePoint(const pnt_2d& a, const pnt_2d& b) {
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
}

void pseudoAngleAndDistance(const pnt_2d& from, const pnt_2d& to, double& angle, double& distance) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  double r =
      std::fabs(dx) <= eps && std::fabs(dy) <= eps ? 0.0 : dy / (std::fabs(dx) + std::fabs(dy));
  if (dx < -eps)
    r = 2.0 - r;
  else if (dy < -eps)
    r += 4.0;
  angle = 90.0 * r;
  distance = dx * dx + dy * dy;
}

// The indices of the extremes; ties within the tolerance go to the other
// coordinate's larger value.
struct Extremes {
  std::size_t xmax = 0, ymax = 0, xmin = 0, ymin = 0;

  explicit Extremes(std::span<const pnt_2d> p) {
    const auto beyond = [](double a, double b) { return kTolerance.gt(a, b); };
    const auto tie = [](double a, double b) { return kTolerance.eq(a, b); };
    for (std::size_t i = 1; i < p.size(); ++i) {
      if (beyond(p[i].x, p[xmax].x) || (tie(p[i].x, p[xmax].x) && beyond(p[i].y, p[xmax].y)))
        xmax = i;
      if (beyond(p[i].y, p[ymax].y) || (tie(p[i].y, p[ymax].y) && beyond(p[i].x, p[ymax].x)))
        ymax = i;
      if (beyond(p[xmin].x, p[i].x) || (tie(p[i].x, p[xmin].x) && beyond(p[i].y, p[xmin].y)))
        xmin = i;
      if (beyond(p[ymin].y, p[i].y) || (tie(p[i].y, p[ymin].y) && beyond(p[i].x, p[ymin].x)))
        ymin = i;
    }
  }

  bool distinct() const { return ymax != xmax && ymax != xmin && ymin != xmax && ymin != xmin; }

  // Smallest y, largest x, largest y, smallest x: counter-clockwise.
  std::array<std::size_t, 4> quadrilateral() const { return {ymin, xmax, ymax, xmin}; }
};

// The counter-clockwise quadrilateral of the extremes. A point left of every
// edge by more than the tolerance cannot be on the hull.
class Quadrilateral {
 public:
  Quadrilateral(std::span<const pnt_2d> p, const Extremes& extremes) {
    for (std::size_t k = 0; const std::size_t i : extremes.quadrilateral()) corners_[k++] = p[i];
    for (std::size_t i = 0; i < 4; ++i) {
      const pnt_2d &a = corners_[i], &b = corners_[(i + 1) % 4];
      allowances_[i] = eps * std::hypot(b.x - a.x, b.y - a.y);
    }
  }

  bool strictlyHolds(const pnt_2d& p) const {
    for (std::size_t i = 0; i < 4; ++i)
      if (kv::twiceTriangleArea(corners_[i], corners_[(i + 1) % 4], p) <= allowances_[i])
        return false;
    return true;
  }

 private:
  std::array<pnt_2d, 4> corners_;
  std::array<double, 4> allowances_;
};

// Lower, or as low and further left.
bool lowerThan(const pnt_2d& a, const pnt_2d& b) {
  return kTolerance.lt(a.y, b.y) || (kTolerance.eq(a.y, b.y) && kTolerance.lt(a.x, b.x));
}

// The candidate a step takes: its number, its point, kept so that the next
// step reads it without looking it up among the points, and its angle.
struct Choice {
  std::size_t i;
  pnt_2d point;
  double angle;
};

// The choice of one gift-wrapping step: among the candidates, the one at the
// smallest diamond angle not below the bound, the nearer of two in one
// direction. Each candidate is weighed against the best so far in the order
// of the points, as the comparisons within the tolerance are not transitive.
class WrapStep {
 public:
  // Begins a step from the bound; the vector of candidates is kept, as the
  // wrap takes many steps.
  void restart(double bound) {
    bound_ = bound;
    weighed_.clear();
  }

  // The candidate's angle, or nothing when it lies below the bound or its
  // squared distance beyond `within`.
  std::optional<double> weigh(const pnt_2d& from, std::size_t i, const pnt_2d& p,
                              double within = HUGE_VAL) {
    Candidate c{i, p, 0.0, 0.0};
    pseudoAngleAndDistance(from, p, c.angle, c.distance);
    if (kTolerance.lt(c.angle, bound_) || c.distance > within) return std::nullopt;
    weighed_.push_back(c);
    return c.angle;
  }

  // How many candidates the last choice was made among.
  std::size_t chosenAmong() const { return weighed_.size(); }

  // The largest squared distance of the candidates weighed whose angle is at
  // most `upTo`.
  double farthest(double upTo) const {
    double distance = -HUGE_VAL;
    for (const Candidate& c : weighed_)
      if (c.angle <= upTo) distance = std::max(distance, c.distance);
    return distance;
  }

  // The best of the candidates weighed whose angle is at most `upTo`, and its
  // angle. A candidate that takes the place of every other and whose place
  // no other takes wins in any order: only otherwise are they sorted.
  std::optional<Choice> best(double upTo) {
    std::erase_if(weighed_, [&](const Candidate& c) { return c.angle > upTo; });
    if (weighed_.empty()) return std::nullopt;
    const auto first = std::min_element(
        weighed_.begin(), weighed_.end(), [](const Candidate& a, const Candidate& b) {
          return a.angle < b.angle || (a.angle == b.angle && a.distance < b.distance);
        });
    const bool winsAnyway = std::all_of(weighed_.begin(), weighed_.end(), [&](const Candidate& c) {
      return &c == &*first || (replaces(*first, c) && !replaces(c, *first));
    });
    if (winsAnyway) return Choice{first->i, first->point, first->angle};
    std::sort(weighed_.begin(), weighed_.end(),
              [](const Candidate& a, const Candidate& b) { return a.i < b.i; });
    const Candidate* best = &weighed_.front();
    for (const Candidate& c : weighed_)
      if (replaces(c, *best)) best = &c;
    return Choice{best->i, best->point, best->angle};
  }

 private:
  struct Candidate {
    std::size_t i;
    pnt_2d point;
    double angle, distance;
  };

  // Whether a takes b's place as the best so far.
  static bool replaces(const Candidate& a, const Candidate& b) {
    return kTolerance.lt(a.angle, b.angle) ||
           (kTolerance.eq(a.angle, b.angle) && kTolerance.lt(a.distance, b.distance));
  }
  double bound_ = 0.0;
  std::vector<Candidate> weighed_;
};

// What a step works with, kept from step to step.
struct StepScratch {
  WrapStep step;
  std::vector<std::size_t> found;
  std::vector<kv::HullCandidates::Entry> near;
  std::vector<double> angles, smallest;
};

// Diamond angles lie below 360, so no comparison of two of them within the
// tolerance allows more than this.
constexpr double kAngleAllowance = 361.0 * eps;

// The angle that the first cut above the smallest angle follows (see
// nextVertex), as a sort of all the angles would find it, or nothing. Only
// the smallest angles are sorted: those within a reach of the smallest that
// doubles until the cut is found among them.
std::optional<double> angleBeforeCut(const std::vector<double>& angles, double high,
                                     std::vector<double>& smallest) {
  if (angles.empty()) return std::nullopt;
  const double least = *std::min_element(angles.begin(), angles.end());
  for (double reach = 4 * kAngleAllowance;; reach *= 2) {
    smallest.clear();
    std::optional<double> following;  // the smallest angle beyond the reach
    for (const double angle : angles)
      if (angle <= least + reach)
        smallest.push_back(angle);
      else if (!following || angle < *following)
        following = angle;
    if (smallest.size() > 1) std::sort(smallest.begin(), smallest.end());
    for (std::size_t k = 0; k < smallest.size(); ++k) {
      const double cut = smallest[k] + kAngleAllowance + 1e-12;
      const double next =
          k + 1 < smallest.size() ? smallest[k + 1] : following.value_or(high + kAngleAllowance);
      if (next > cut + kAngleAllowance && cut + kAngleAllowance <= high) return smallest[k];
    }
    if (!following) return std::nullopt;
  }
}

// A step along a side of the hull, as on an edge with many points on it,
// weighs only the candidates within a radius of `current`: from the one that
// reachBelow vouches for, or a little more than twice `lastLength`, the last
// step's length, growing until the choice among them is the choice among all.
//
// Why those beyond the radius cannot matter. Say N are the candidates within
// it up to the cut (see nextVertex), A the largest of their angles, and X
// every other candidate. Where each of N takes the place of each of X as the
// best so far and none of X takes the place of any of N, the choice among
// all is the choice among N, in any order of the points: the first of N
// takes over from whatever of X came before it, and after that only those of
// N take over, as they would among N alone. Candidates past the cut qualify,
// as nextVertex shows. A candidate f beyond the radius lies at an angle of
// at least `below`, as none lies below the bound's `low` and reachBelow
// vouches that no point beyond the radius lies in [low, below). With
// below >= A - allowance(A), no angle of N lies below f's by more than the
// tolerance allows (x - allowance(x) grows with x), so f never takes one's
// place by its angle; with below + allowance(below) >= A, no angle of N lies
// above f's by more than it allows (x + allowance(x) grows with x), so one
// of N takes f's place by its angle or, in a tie, by its distance, as
// every distance in N lies below the radius squared by more than the
// tolerance allows and f's beyond it. Ties by angle never go to f for the
// same reason. Each test keeps a margin for the rounding of its sums.
std::optional<Choice> stepAlongSide(kv::HullCandidates& tree,
                                    const std::pmr::vector<char>& available, double lastLength,
                                    const pnt_2d& from, double bound, StepScratch& scratch) {
  const std::optional<double> side = tree.sideDirection(from);
  if (!side) return std::nullopt;
  // The range reaches the side's direction, which a step from its first
  // corner turns to.
  const double low = bound - kTolerance.allowance(bound);
  const double high = std::max(bound, *side) + 8 * kAngleAllowance;
  if (!(high < 360.0)) return std::nullopt;
  // Far enough below the side's direction that directions to points beyond
  // the radius turn clearly off it, near enough that a step along it passes.
  const double below = std::max(low, *side - 0.75 * kTolerance.allowance(*side));
  // A reach of hundreds of steps, as along an edge whose points lie off its
  // line by about the tolerance, would cost as much as weighing every point
  // ahead, which a step that does not pass must then do again.
  const std::optional<double> reach = tree.reachBelow(from, low, below);
  if (!reach || *reach > 256 * lastLength) return std::nullopt;
  constexpr double margin = 1e-11;
  auto& [step, found, near, angles, smallest] = scratch;
  // One and a half steps: the next of evenly spaced points lies within it,
  // the one after, at twice the step, clearly beyond. The radius doubles
  // while it settles nothing: where the points lie unevenly along the side,
  // the next may lie many times as far as the last. An attempt that finds
  // few points costs little, a search among all costs the points ahead on
  // the side; so after eight attempts the radius goes on growing while the
  // last found no candidate and it falls short of the points' extent, beyond
  // which it would find no more.
  double radius = std::max(*reach, 1.5 * lastLength);
  const double extent = tree.extent();
  for (int attempt = 0; attempt < 8 || (attempt < 40 && angles.empty() && radius < 4 * extent);
       ++attempt) {
    const double within = radius * radius;
    step.restart(bound);
    angles.clear();
    tree.findNear(from, low, high, radius, near);
    for (const auto& [q, i] : near) {
      if (!available[i] || samePoint(q, from)) continue;
      if (const std::optional<double> angle = step.weigh(from, i, q, within);
          angle && *angle <= high)
        angles.push_back(*angle);
    }
    const std::optional<double> upTo = angleBeforeCut(angles, high, smallest);
    if (!upTo) {
      radius *= 2;
      continue;
    }
    if (!(below >= *upTo - kTolerance.allowance(*upTo) + margin &&
          below + kTolerance.allowance(below) >= *upTo + margin))
      return std::nullopt;
    const double farthest = step.farthest(*upTo);
    if (farthest <= within - kTolerance.allowance(within) - margin * (1 + within))
      return step.best(*upTo);
    // A candidate lies at the radius, as where points are evenly spaced: a
    // little further out, none does. Where the points lie closer together
    // than the root of the tolerance, the tolerance that the squared radius
    // allows, at least the tolerance itself, outweighs a thousandth of it:
    // then the radius grows to the least whose square is clear of the
    // farthest candidate by what it allows, and a hair more.
    const double clear = (farthest + eps + margin) / (1 - eps - margin) * (1 + 1e-6);
    radius = std::max(radius * 1.001, std::sqrt(clear));
  }
  return std::nullopt;
}

// A little more than the angle from `from` to the hull's next corner, or
// minus infinity, which no range reaches, where the hull is not known.
double angleToNextCorner(kv::HullCandidates& tree, const pnt_2d& from) {
  const std::optional<pnt_2d> corner = tree.cornerAfter(from);
  if (!corner) return -HUGE_VAL;
  double angle, distance;
  pseudoAngleAndDistance(from, *corner, angle, distance);
  return angle + 8 * kAngleAllowance;
}

// The next vertex of the wrap from `current`. Only candidates at angles up to
// a cut are weighed: the cut lies above the smallest angle, and no candidate's
// angle comes within kAngleAllowance of it. Then a candidate beyond the cut
// can neither beat one below it nor tie with it, nor survive one below it
// that comes later, so the choice among those below the cut is the choice
// among all. The range of angles searched grows until such a cut is found;
// a candidate whose angle is no number is weighed only in a search of all.
// A range that reaches past the hull's next corner is first cut short just
// past it: a step that turns far, as at the corner of a long edge, then
// weighs the points up to that corner, not every point that a range grown
// from the last turn would reach.
std::optional<Choice> nextVertex(std::span<const pnt_2d> p, kv::HullCandidates& tree,
                                 const std::pmr::vector<char>& available, const pnt_2d& from,
                                 double bound, double width, StepScratch& scratch) {
  const double low = bound - kTolerance.allowance(bound);
  if (tree.visitsAll()) width = HUGE_VAL;
  auto& [step, found, near, angles, smallest] = scratch;
  double pastCorner = angleToNextCorner(tree, from);
  for (;;) {
    double high = low + width;
    if (pastCorner > low && pastCorner < high) {
      high = pastCorner;
      pastCorner = -HUGE_VAL;
    } else {
      width *= 4;
    }
    step.restart(bound);
    angles.clear();
    tree.findWithin(from, low, high, found);
    for (const std::size_t i : found) {
      if (!available[i] || samePoint(p[i], from)) continue;
      if (const std::optional<double> angle = step.weigh(from, i, p[i]); angle && *angle <= high)
        angles.push_back(*angle);
    }
    // Past 360 (or where an angle is no number) every candidate is weighed.
    if (!(high < 360.0)) return step.best(high);
    if (const std::optional<double> upTo = angleBeforeCut(angles, high, smallest))
      return step.best(*upTo);
  }
}

// Gift wrapping from the lowest point: each step takes the candidate at the
// smallest diamond angle not below the last one, the nearer of two in one
// direction, so points on the hull's edges are taken in order. The start is a
// candidate again once the walk has left it, and taking it closes the hull.
std::pmr::vector<std::size_t> wrap(std::span<const pnt_2d> p, std::span<const std::size_t> kept) {
  std::size_t start = kept.front();
  for (const std::size_t i : kept)
    if (lowerThan(p[i], p[start])) start = i;
  kv::HullCandidates tree(p, kept);
  std::pmr::vector<char> available(p.size(), false, kv::workingMemory());
  for (const std::size_t i : kept) available[i] = true;
  // As many as the hull has corners, mostly: the wrap adds the points on its
  // edges.
  std::pmr::vector<std::size_t> hull = kv::workingList<std::size_t>();
  hull.reserve(tree.cornerCount());
  hull.push_back(start);
  available[start] = false;
  // The last vertex taken.
  pnt_2d from = p[start];
  // Each search starts from twice the last step's turn.
  double bound = 0.0, width = 1.0;
  // A search by distance builds the tree of boxes along the hull's edges, at
  // about the cost of weighing sqrt(8 n) points at as many steps: it is tried
  // after a step that chose among more candidates than that, as one does
  // where many points lie ahead on an edge, and goes on while it takes the
  // steps. The first step tries it where more than that many points lie on
  // the first side, with their spacing for the last step's length: else it
  // would weigh every one of them.
  const auto crowded = static_cast<std::size_t>(std::sqrt(8.0 * static_cast<double>(kept.size())));
  const std::optional<double> spacing = tree.spacingAlongSide(from, crowded);
  bool searchNear = spacing.has_value();
  double lastLength = spacing.value_or(0.0);
  StepScratch scratch;
  for (;;) {
    std::optional<Choice> best;
    if (searchNear) best = stepAlongSide(tree, available, lastLength, from, bound, scratch);
    if (!best) {
      best = nextVertex(p, tree, available, from, bound, width, scratch);
      searchNear = scratch.step.chosenAmong() > crowded;
    }
    if (!best || best->i == start) return hull;
    hull.push_back(best->i);
    available[best->i] = false;
    available[start] = true;
    // Only a step along a side reads the length. Without hypot's care for
    // overflow: a length that overflows is infinite, and the next step along
    // a side then finds no radius that settles it and leaves the step to the
    // search among all.
    if (searchNear) {
      const double dx = best->point.x - from.x, dy = best->point.y - from.y;
      lastLength = std::sqrt(dx * dx + dy * dy);
    }
    from = best->point;
    width = std::max(2 * (best->angle - bound), 1e-3);
    bound = best->angle;
  }
}

}  // namespace

extern "C" {

// Coinciding extremes are a property of the points, not an error: only an
// array without points is bad input.
int32_t kv_extremepnts(const pnt_2d* points, int32_t last, int32_t* xmax, int32_t* ymax,
                       int32_t* xmin, int32_t* ymin, pnt_2d* out) {
  if (!points || last < 0) {
    kv_display_msg("BADPNTS", 42, "kv_extremepnts");
    return 42;
  }
  const Extremes e(std::span(points, static_cast<std::size_t>(last) + 1));
  if (xmax) *xmax = static_cast<int32_t>(e.xmax);
  if (ymax) *ymax = static_cast<int32_t>(e.ymax);
  if (xmin) *xmin = static_cast<int32_t>(e.xmin);
  if (ymin) *ymin = static_cast<int32_t>(e.ymin);
  if (!e.distinct()) return 42;
  if (out)
    for (std::size_t k = 0; const std::size_t i : e.quadrilateral()) out[k++] = points[i];
  return 0;
}

// The points strictly inside the quadrilateral of the four extremes are set
// aside before the wrap; they follow the hull in the array, and the other
// points that are not on the hull follow them. A coordinate that is no
// finite number has no place on a hull: such points are refused whole.
int32_t kv_convexhull(pnt_2d* points, const int32_t* count, int32_t* hull_count) {
  if (!points || !count) return 0;
  const int32_t n = *count;
  if (n < 3) {
    if (hull_count) *hull_count = n;
    return 0;
  }
  if (!std::all_of(points, points + n,
                   [](const pnt_2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); })) {
    if (hull_count) *hull_count = 0;
    kv_display_msg("BADPNTS", 42, "kv_convexhull");
    return 42;
  }
  return kv::orMemoryFailure("kv_convexhull - rootin", 80, [&] {
    const kv::WorkingMemoryScope scope;
    const std::span<pnt_2d> p(points, static_cast<std::size_t>(n));
    const Extremes extremes(p);
    const Quadrilateral quad(p, extremes);
    // The numbers of the points kept from the front of one array, of those
    // set aside from its back: no more memory than the points need.
    std::pmr::vector<std::size_t> numbers = kv::workingList<std::size_t>(p.size());
    std::size_t front = 0, back = p.size();
    for (std::size_t i = 0; i < p.size(); ++i)
      numbers[extremes.distinct() && quad.strictlyHolds(p[i]) ? --back : front++] = i;
    std::reverse(numbers.begin() + static_cast<std::ptrdiff_t>(back), numbers.end());
    const std::span<const std::size_t> kept(numbers.data(), front);
    const std::span<const std::size_t> setAside(numbers.data() + back, numbers.size() - back);

    const std::pmr::vector<std::size_t> hull = wrap(p, kept);
    // Flags a byte each and the points filled by index: packed bits and
    // pushes through the polymorphic allocator cost more than the copies.
    std::pmr::vector<char> onHull(p.size(), false, kv::workingMemory());
    for (const std::size_t i : hull) onHull[i] = true;
    std::pmr::vector<pnt_2d> ordered = kv::workingList<pnt_2d>(p.size());
    std::size_t next = 0;
    for (const std::size_t i : hull) ordered[next++] = p[i];
    for (const std::size_t i : setAside) ordered[next++] = p[i];
    for (const std::size_t i : kept)
      if (!onHull[i]) ordered[next++] = p[i];
    std::copy(ordered.begin(), ordered.end(), p.begin());
    if (hull_count) *hull_count = static_cast<int32_t>(hull.size());
    return 0;
  });
}

}  // extern "C"
