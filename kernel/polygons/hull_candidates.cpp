// A k-d tree of points, asked for the points in a cone of directions.

#include "kernel/polygons/hull_candidates.h"

#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/polygons/polygon_points.h"

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

constexpr std::size_t kLeafSize = 16;
// Coordinates beyond this, or no numbers, could make differences overflow:
// then every point is weighed.
constexpr double kFar = 1e150;

}  // namespace

HullCandidates::HullCandidates(std::span<const pnt_2d> points, std::span<const std::size_t> numbers)
    : points_(points), numbers_(numbers) {
  scanAll_ = std::any_of(numbers.begin(), numbers.end(), [&](std::size_t i) {
    return !(std::fabs(points[i].x) < kFar && std::fabs(points[i].y) < kFar);
  });
  if (!scanAll_) sectors_.emplace(points, numbers);
}

// The entries, and unless every point is visited the tree's root, the first
// time they are needed. They are taken in order of direction from the
// sectors' centre where the sectors hold them: points near one another round
// the hull then lie near one another in the list, and the splits of the
// boxes, which put their halves in order, find them mostly in order already.
void HullCandidates::prepare() {
  if (!entries_.empty() || numbers_.empty()) return;
  // Filled by index: a push through the polymorphic allocator costs more than
  // the copy.
  entries_.resize(numbers_.size());
  std::size_t k = 0;
  if (sectors_ && sectors_->pointCount() == numbers_.size()) {
    sectors_->forEachNumber([&](std::size_t i) { entries_[k++] = {points_[i], i}; });
  } else {
    for (const std::size_t i : numbers_) entries_[k++] = {points_[i], i};
  }
  if (scanAll_) return;
  addNode(0, entries_.size(), 0);
}

// The axes alternate, but a box without width along its axis, as one of
// points on a hull's edge, is split across the other: else its halves would
// overlap along the edge.
void HullCandidates::addNode(std::size_t begin, std::size_t end, int axis) {
  pnt_2d low{HUGE_VAL, HUGE_VAL}, high{-HUGE_VAL, -HUGE_VAL};
  for (std::size_t k = begin; k < end; ++k) {
    const pnt_2d& p = entries_[k].point;
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  if (axis == 0 ? low.x == high.x : low.y == high.y) axis = 1 - axis;
  nodes_.push_back({low, high, begin, end, 0, axis});
}

// A node is split the first time a walk enters it, so that boxes deep inside
// the points, which no step reaches, are never sorted.
void HullCandidates::split(std::size_t node) {
  const Node whole = nodes_[node];  // a copy, as adding nodes may move them
  const auto first = entries_.begin() + static_cast<std::ptrdiff_t>(whole.begin);
  const auto last = entries_.begin() + static_cast<std::ptrdiff_t>(whole.end);
  const auto middle = first + (last - first) / 2;
  std::nth_element(first, middle, last, [axis = whole.axis](const Entry& a, const Entry& b) {
    return axis == 0 ? a.point.x < b.point.x : a.point.y < b.point.y;
  });
  const auto split_at = whole.begin + static_cast<std::size_t>(middle - first);
  nodes_[node].left = nodes_.size();
  addNode(whole.begin, split_at, 1 - whole.axis);
  addNode(split_at, whole.end, 1 - whole.axis);
}

// The angles of a box's points lie between those of its corners, unless the
// box holds `from`, or meets the positive x axis from it, where the angles
// start again at 0: then those above the axis run from 0 to the angle of an
// upper corner and those below from the angle of a lower corner to 360. Both
// are taken within twice the tolerance, within which kv_pseudo_angdist counts
// a coordinate difference as none. That count moves the angle of a point
// whose x is within the tolerance of from's by at most 180 * tolerance / |dy|,
// and puts a point within the tolerance below the axis at an angle just
// below 0, by at most 90 * tolerance / dx. The box and point tests are
// inline, so that the walk below does not call them through the library's
// symbol table.
inline bool HullCandidates::mayHold(const Node& node, const pnt_2d& from, double low, double high) {
  const double margin = 2 * eps;
  const bool acrossY = node.low.y - margin <= from.y && from.y <= node.high.y + margin;
  const bool acrossX = node.low.x - margin <= from.x && from.x <= node.high.x + margin;
  if (acrossX && acrossY) return true;
  const auto angleTo = [&](double x, double y) { return pseudoAngle(x - from.x, y - from.y); };
  if (acrossY && node.low.x > from.x) {
    const double dx = node.low.x - from.x;
    const double above = node.high.y > from.y ? std::max(angleTo(node.low.x, node.high.y),
                                                         angleTo(node.high.x, node.high.y))
                                              : 0.0;
    if (low <= above + kAngleRounding && high >= -90.0 * eps / dx - kAngleRounding) return true;
    if (node.low.y >= from.y - eps) return false;
    const double below =
        std::min(angleTo(node.low.x, node.low.y), angleTo(node.high.x, node.low.y));
    return high >= below - kAngleRounding;
  }
  // A box clear of both axes through `from` lies within one quadrant of
  // angles, which mostly settles it without working out any angle; else its
  // angles run from one corner to the opposite one.
  const bool right = node.low.x - from.x > margin, left = from.x - node.high.x > margin;
  const bool up = node.low.y - from.y > margin, down = from.y - node.high.y > margin;
  if ((right || left) && (up || down)) {
    const double quadrant = 90.0 * (up ? (right ? 0 : 1) : (left ? 2 : 3));
    if (quadrant + 90.0 + kAngleRounding < low || quadrant - kAngleRounding > high) return false;
    const double smallest =
        angleTo(up ? node.high.x : node.low.x, right ? node.low.y : node.high.y);
    const double largest = angleTo(up ? node.low.x : node.high.x, right ? node.high.y : node.low.y);
    return largest + kAngleRounding >= low && smallest - kAngleRounding <= high;
  }
  double smallest = HUGE_VAL, largest = -HUGE_VAL;
  for (const double x : {node.low.x, node.high.x})
    for (const double y : {node.low.y, node.high.y}) {
      smallest = std::min(smallest, angleTo(x, y));
      largest = std::max(largest, angleTo(x, y));
    }
  double slack = kAngleRounding;
  if (acrossX) slack += 180.0 * eps / std::max(node.low.y - from.y, from.y - node.high.y);
  return largest + slack >= low && smallest - slack <= high;
}

// As for a box, with one angle to work out.
inline bool HullCandidates::mayLieWithin(const pnt_2d& p, const pnt_2d& from, double low,
                                         double high) {
  const double margin = 2 * eps;
  const double dx = p.x - from.x, dy = p.y - from.y;
  if (std::fabs(dy) <= margin && dx >= -margin) return true;
  const double angle = pseudoAngle(dx, dy);
  const double slack =
      kAngleRounding + (std::fabs(dx) <= margin ? 180.0 * eps / std::fabs(dy) : 0.0);
  return angle + slack >= low && angle - slack <= high;
}

std::optional<double> HullCandidates::sideDirection(const pnt_2d& from) {
  const std::optional<HullSectors::Side> side = sectors_ ? sectors_->sideFrom(from) : std::nullopt;
  if (!side) return std::nullopt;
  // The steps along a side ask about it in turn.
  if (side->index != direction_.side)
    direction_ = {side->index,
                  pseudoAngle(side->end.x - side->start.x, side->end.y - side->start.y)};
  return direction_.angle;
}

std::optional<double> HullCandidates::spacingAlongSide(const pnt_2d& from, std::size_t many) {
  const std::optional<HullSectors::Side> side = sectors_ ? sectors_->sideFrom(from) : std::nullopt;
  if (!side) return std::nullopt;
  const std::size_t filed = sectors_->filedOn(*side);
  if (filed <= many) return std::nullopt;
  const pnt_2d &a = side->start, &b = side->end;
  return std::sqrt(squaredDistance(a, b)) / static_cast<double>(filed);
}

// The directions whose pseudo-angles lie in [low, below], widened by their
// rounding, turn clockwise from the side's by angles whose sines are at
// least `sine`, as they span less than half a turn. A point that lies at
// distance d in such a direction lies d * sine further outside the side's
// line than `from` does, and no point lies further outside it than
// `outward`: so d is at most (inside + outward) / sine, with `from` lying
// `inside` within that line.
// kv_pseudo_angdist takes a point whose x lies within the tolerance below
// from's as if it lay as far above: that image lies two tolerances at most
// from the point, and further out only on a side whose inside lies towards
// smaller x. Where no such point lies within the reach that allows for
// that, none in those directions lies beyond the reach that does not. A
// point within the tolerance of `from` in both coordinates, at angle 0,
// lies within two.
std::optional<double> HullCandidates::reachBelow(const pnt_2d& from, double low, double below) {
  if (!(below > low)) return 0.0;
  if (!(below - low < 90.0)) return std::nullopt;
  const std::optional<HullSectors::Side> side = sectors_ ? sectors_->sideFrom(from) : std::nullopt;
  if (!side) return std::nullopt;
  const pnt_2d &a = side->start, &b = side->end;
  // The steps along a side mostly ask with the same bounds.
  if (side->index != reach_.side || low != reach_.low || below != reach_.below) {
    const double length = std::sqrt(squaredDistance(a, b));
    const pnt_2d along{(b.x - a.x) / length, (b.y - a.y) / length};
    const auto clockwiseSine = [&](const pnt_2d& w) { return w.x * along.y - w.y * along.x; };
    // Less the rounding of the unit vectors.
    const double sine = std::min(clockwiseSine(directionOf(low - kAngleRounding)),
                                 clockwiseSine(directionOf(below + kAngleRounding))) -
                        1e-15;
    reach_ = {side->index, low, below, length, along, sine};
  }
  const double length = reach_.length, sine = reach_.sine;
  const pnt_2d along = reach_.along;
  if (!(sine > 0)) return std::nullopt;
  const double outward = outwardOf(*side);
  const double inside = twiceTriangleArea(a, b, from) / length + sectors_->rounding();
  if (std::isnan(inside + outward)) return std::nullopt;
  const auto reachFor = [&](double mirrored) {
    return std::max(inside + outward + mirrored, 0.0) / sine * (1 + 1e-6) + 4 * eps;
  };
  if (along.y > 0 && anyMirroredWithin(from, reachFor(2.5 * eps * along.y)))
    return reachFor(2.5 * eps * along.y);
  return reachFor(0.0);
}

// The first sides asked about scan every point: a scan costs less than the
// walk below, which splits the boxes on its way down to the side, so long as
// the scans add up to a few times the points. After that the walk: a box's
// points lie no further out than its furthest corner, so boxes that cannot
// hold a point further out than one found are passed over. Either way the
// rounding of each distance worked out is added once.
double HullCandidates::outwardOf(const HullSectors::Side& side) {
  if (outward_.empty()) outward_.assign(sectors_->cornerCount(), NAN);
  if (!std::isnan(outward_[side.index])) return outward_[side.index];
  const pnt_2d &a = side.start, &b = side.end;
  const auto outside = [&](const pnt_2d& p) { return -twiceTriangleArea(a, b, p); };
  const double length = std::sqrt(squaredDistance(a, b));
  if (scansLeft_ > 0) {
    --scansLeft_;
    double furthest = -HUGE_VAL;
    for (const std::size_t i : numbers_) furthest = std::max(furthest, outside(points_[i]));
    outward_[side.index] = furthest / length + 2 * sectors_->rounding();
    return outward_[side.index];
  }
  prepare();
  double furthest = -HUGE_VAL;
  pending_.assign(1, 0);
  while (!pending_.empty()) {
    const std::size_t node = pending_.back();
    pending_.pop_back();
    const pnt_2d low = nodes_[node].low, high = nodes_[node].high;
    const double corner =
        std::max({outside(low), outside(high), outside({low.x, high.y}), outside({high.x, low.y})});
    if (corner <= furthest) continue;
    if (nodes_[node].end - nodes_[node].begin <= kLeafSize) {
      for (std::size_t k = nodes_[node].begin; k < nodes_[node].end; ++k)
        furthest = std::max(furthest, outside(entries_[k].point));
    } else {
      if (nodes_[node].left == 0) split(node);
      pending_.push_back(nodes_[node].left);
      pending_.push_back(nodes_[node].left + 1);
    }
  }
  outward_[side.index] = furthest / length + 2 * sectors_->rounding();
  return outward_[side.index];
}

// Walks the boxes within `reach` of `centre` that `keep` accepts, splitting
// them on the way, and hands `visit` the entries of their leaves that lie
// within the reach, until it returns true; whether it did.
template <class Keep, class Visit>
bool HullCandidates::walkWithin(const pnt_2d& centre, double reach, Keep keep, Visit visit) {
  const double reachSquared = reach * reach;
  const auto tooFar = [&](double dx, double dy) { return dx * dx + dy * dy > reachSquared; };
  pending_.assign(1, 0);
  while (!pending_.empty()) {
    const std::size_t node = pending_.back();
    pending_.pop_back();
    const Node& box = nodes_[node];
    const double dx = std::max({box.low.x - centre.x, centre.x - box.high.x, 0.0});
    const double dy = std::max({box.low.y - centre.y, centre.y - box.high.y, 0.0});
    if (tooFar(dx, dy) || !keep(box)) continue;
    if (box.end - box.begin <= kLeafSize) {
      for (std::size_t k = box.begin; k < box.end; ++k) {
        const Entry& e = entries_[k];
        if (!tooFar(e.point.x - centre.x, e.point.y - centre.y) && visit(e)) return true;
      }
    } else {
      if (box.left == 0) split(node);
      pending_.push_back(nodes_[node].left);
      pending_.push_back(nodes_[node].left + 1);
    }
  }
  return false;
}

// The difference in x as kv_pseudo_angdist takes it: within the tolerance
// below 0. The steps up a side parallel to the y axis ask from one x: there
// a disc four times as wide is walked, and kept where it is clear, so that
// the next steps, whose discs lie within it, walk none.
bool HullCandidates::anyMirroredWithin(const pnt_2d& from, double radius) {
  prepare();
  if (nodes_.empty()) return false;
  const double reach = radius * (1 + 1e-9);
  const bool sameX = from.x == clear_.centre.x;
  if (sameX && std::fabs(from.y - clear_.centre.y) + reach <= clear_.reach * (1 - 1e-9))
    return false;
  const auto mirroredWithin = [&](double within) {
    return walkWithin(
        from, within,
        [&](const Node& box) { return box.low.x < from.x && box.high.x - from.x >= -2 * eps; },
        [&](const Entry& e) { return e.point.x - from.x < 0 && e.point.x - from.x >= -eps; });
  };
  clear_ = {from, -1.0};
  if (!sameX) return mirroredWithin(reach);
  if (!mirroredWithin(4 * reach)) {
    clear_.reach = 4 * reach;
    return false;
  }
  return mirroredWithin(reach);
}

// The sectors hand the points near `from` where they find them in a short run
// of their order. Else the points within a wider disc are kept, so that the
// next steps, whose discs mostly lie within it, read them instead of walking
// the tree. They are kept in order along the axis they spread most along, as
// that of a hull's edge through the disc: a step reads only those whose
// coordinate on it lies within a hair more than its radius of its own. A
// point further off along the axis lies beyond the radius however the
// differences round, as the square of a difference larger by a relative 1e-6
// rounds to more than the radius squared.
void HullCandidates::findNear(const pnt_2d& from, double low, double high, double radius,
                              std::vector<Entry>& found) {
  found.clear();
  // A hair wider, so that rounding leaves out no point within the radius.
  const double reach = radius * (1 + 1e-9), reachSquared = reach * reach;
  const auto take = [&](const pnt_2d& p, std::size_t number) {
    const double dx = p.x - from.x, dy = p.y - from.y;
    if (dx * dx + dy * dy <= reachSquared && mayLieWithin(p, from, low, high))
      found.push_back({p, number});
  };
  if (sectors_ && sectors_->visitNear(from, reach, take)) return;
  prepare();
  if (nodes_.empty()) return;
  // Where the square overflows, the offset is infinite and the search starts afresh
  // about `from`, as it would for a point far off.
  const double offsetX = from.x - near_.centre.x, offsetY = from.y - near_.centre.y;
  const double offset = std::sqrt(offsetX * offsetX + offsetY * offsetY);
  if (!(offset + reach <= near_.reach * (1 - 1e-9))) {
    near_.centre = from;
    near_.reach = 4 * reach;
    near_.entries.clear();
    walkWithin(
        from, near_.reach, [](const Node&) { return true; },
        [this](const Entry& e) {
          near_.entries.push_back(e);
          return false;
        });
    pnt_2d lowest{HUGE_VAL, HUGE_VAL}, highest{-HUGE_VAL, -HUGE_VAL};
    for (const Entry& e : near_.entries) {
      lowest = {std::min(lowest.x, e.point.x), std::min(lowest.y, e.point.y)};
      highest = {std::max(highest.x, e.point.x), std::max(highest.y, e.point.y)};
    }
    near_.alongX = highest.x - lowest.x >= highest.y - lowest.y;
    std::sort(near_.entries.begin(), near_.entries.end(), [&](const Entry& a, const Entry& b) {
      return near_.alongX ? a.point.x < b.point.x : a.point.y < b.point.y;
    });
  }
  const auto along = [&](const Entry& e) {
    return near_.alongX ? e.point.x - from.x : e.point.y - from.y;
  };
  const double band = reach * (1 + 1e-6);
  for (auto e = std::partition_point(near_.entries.begin(), near_.entries.end(),
                                     [&](const Entry& e) { return along(e) < -band; });
       e != near_.entries.end() && along(*e) <= band; ++e)
    take(e->point, e->number);
}

void HullCandidates::findWithin(const pnt_2d& from, double low, double high,
                                std::vector<std::size_t>& found) {
  found.clear();
  if (sectors_ && sectors_->findWithin(from, low, high, found)) return;
  prepare();
  if (entries_.empty()) return;
  // Far out a difference may overflow and an angle be no number, which the
  // step weighs as the plain wrap does: every point is handed over.
  if (scanAll_) {
    for (const Entry& e : entries_) found.push_back(e.number);
    return;
  }
  pending_.assign(1, 0);
  while (!pending_.empty()) {
    const std::size_t node = pending_.back();
    pending_.pop_back();
    if (!mayHold(nodes_[node], from, low, high)) continue;
    if (nodes_[node].end - nodes_[node].begin <= kLeafSize) {
      for (std::size_t k = nodes_[node].begin; k < nodes_[node].end; ++k)
        if (mayLieWithin(entries_[k].point, from, low, high)) found.push_back(entries_[k].number);
    } else {
      if (nodes_[node].left == 0) split(node);
      pending_.push_back(nodes_[node].left);
      pending_.push_back(nodes_[node].left + 1);
    }
  }
}

}  // namespace kv
