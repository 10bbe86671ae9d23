// Sectors of a point set's hull about a point inside it.

#include "kernel/polygons/hull_sectors.h"

#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/polygons/polygon_points.h"
#include "kernel/polygons/radix_order.h"

#include <algorithm>

namespace kv {
namespace {

// A longer run holds points deep inside the hull, as where the cap runs along
// a long edge: then the tree of boxes sorts those out faster, once it is
// built. Long runs are taken until they have added up to half the points:
// the memory that longer lists of candidates take costs more than the tree.
constexpr std::size_t kLongRun = 64;

}  // namespace

pnt_2d towards(double pseudo) {
  // Most lie within the turn, where fmod leaves them as they are.
  double turn = pseudo >= 0.0 && pseudo < 360.0 ? pseudo : std::fmod(pseudo, 360.0);
  if (turn < 0) turn += 360.0;
  // Truncation is the floor of a number at least 0; each quarter turns the
  // vector by a right angle, which is exact.
  const int quarter = static_cast<int>(turn / 90.0);
  const double r = turn / 90.0 - quarter;
  const pnt_2d d{1.0 - r, r};
  switch (quarter % 4) {
    case 1: return {-d.y, d.x};
    case 2: return {-d.x, -d.y};
    case 3: return {d.y, -d.x};
    default: return d;
  }
}

pnt_2d directionOf(double pseudo) {
  const pnt_2d d = towards(pseudo);
  const double length = std::sqrt(d.x * d.x + d.y * d.y);
  return {d.x / length, d.y / length};
}

// The centre is the mean of the points of smallest and largest x and y: inside
// the hull unless the points have no inside, and not near its edge unless the
// hull is thin.
HullSectors::HullSectors(std::span<const pnt_2d> points, std::span<const std::size_t> numbers)
    : points_(points) {
  if (numbers.size() < 3) return;
  std::size_t left = numbers.front(), right = left, bottom = left, top = left;
  double scale = 0.0;
  for (const std::size_t i : numbers) {
    const pnt_2d& p = points[i];
    if (p.x < points[left].x) left = i;
    if (p.x > points[right].x) right = i;
    if (p.y < points[bottom].y) bottom = i;
    if (p.y > points[top].y) top = i;
    scale = std::max({scale, std::fabs(p.x), std::fabs(p.y)});
  }
  centre_ = {(points[left].x + points[right].x + points[bottom].x + points[top].x) / 4,
             (points[left].y + points[right].y + points[bottom].y + points[top].y) / 4};
  // Points within kv_pseudo_angdist's tolerance of an axis through the step's
  // point take that axis's angle, so a point it finds lies within two
  // tolerances of the cone of its range; the rest covers the rounding of the
  // hull and of the distances to a line.
  slack_ = 4 * eps + 1e-10 * (1.0 + scale);
  // A distance from a line through two points to a third is out by a few
  // units in the last place of the distance between them, which is below
  // 3 * scale.
  rounding_ = 1e-14 * (1.0 + scale);
  extent_ = 1.0 + scale;

  // By radix: a sort by comparison of the keys takes several times as long.
  // Points that come in order round the centre, as an outline's vertices do,
  // are turned round instead.
  // Filled by index: a push through the polymorphic allocator costs more than
  // the key.
  std::pmr::vector<KeyedNumber> keyed = workingList<KeyedNumber>(numbers.size());
  for (std::size_t k = 0; k < numbers.size(); ++k)
    keyed[k] = {orderedKey(keyOf(points[numbers[k]])), numbers[k]};
  sortRoundByRadix(keyed);
  entries_.resize(keyed.size());
  for (std::size_t k = 0; k < keyed.size(); ++k)
    entries_[k] = {valueOfKey(keyed[k].key), keyed[k].number};
  orderTiesByDistance();
  hull_ = hullOfEntries();
  if (!holdsEveryEntry()) hull_.clear();
  longRunAllowance_ = entries_.size() / 2;
}

double HullSectors::keyOf(const pnt_2d& p) const {
  const double dx = p.x - centre_.x, dy = p.y - centre_.y;
  return dx == 0 && dy == 0 ? 0.0 : pseudoAngle(dx, dy);
}

double HullSectors::keyOfAsked(const pnt_2d& from) {
  if (!(from.x == keyAsked_.x && from.y == keyAsked_.y)) {
    keyAsked_ = from;
    askedKey_ = keyOf(from);
  }
  return askedKey_;
}

// Points on one ray from the centre share a key; the scan below drops the
// nearer ones only where they come first.
void HullSectors::orderTiesByDistance() {
  const auto distance = [&](const Entry& e) {
    const pnt_2d& p = points_[e.number];
    return (p.x - centre_.x) * (p.x - centre_.x) + (p.y - centre_.y) * (p.y - centre_.y);
  };
  for (auto run = entries_.begin(); run != entries_.end();) {
    const auto end =
        std::find_if(run, entries_.end(), [&](const Entry& e) { return e.key != run->key; });
    if (end - run > 1)
      std::stable_sort(run, end,
                       [&](const Entry& a, const Entry& b) { return distance(a) < distance(b); });
    run = end;
  }
}

// A scan of the points in the order of their keys, from the point of smallest
// x (and then y), which is a corner however the keys are rounded: each point
// drops the corners before it that it does not leave on its left.
std::pmr::vector<std::uint32_t> HullSectors::hullOfEntries() const {
  const auto n = static_cast<std::uint32_t>(entries_.size());
  std::uint32_t start = 0;
  for (std::uint32_t k = 1; k < n; ++k) {
    const pnt_2d &p = pointAt(k), &s = pointAt(start);
    if (p.x < s.x || (p.x == s.x && p.y < s.y)) start = k;
  }
  // Room for every point, which a hull of points on a circle takes.
  std::pmr::vector<std::uint32_t> hull = workingList<std::uint32_t>();
  hull.reserve(n + 1);
  // The last point taken is the start again, which closes the chain.
  for (std::uint32_t k = 0; k <= n; ++k) {
    const std::uint32_t q = start + k < n ? start + k : start + k - n;
    while (hull.size() >= 2 &&
           twiceTriangleArea(pointAt(hull[hull.size() - 2]), pointAt(hull.back()), pointAt(q)) <= 0)
      hull.pop_back();
    hull.push_back(q);
  }
  hull.pop_back();
  if (hull.size() < 3) return {};
  const auto smallest = std::min_element(
      hull.begin(), hull.end(),
      [this](std::uint32_t a, std::uint32_t b) { return entries_[a].key < entries_[b].key; });
  std::rotate(hull.begin(), smallest, hull.end());
  return hull;
}

// Whether the corners turn left throughout, each one lies clearly further
// counter-clockwise round the centre than the one before, their keys grow
// strictly, and every point lies within a quarter of the slack of the side
// that spans its key. Turns that rounding takes for left ones can make a
// chain that runs out along a ray from the centre and back, round points
// that lie on that ray: its corners do not go round the centre.
bool HullSectors::holdsEveryEntry() const {
  const std::size_t m = hull_.size();
  if (m < 3) return false;
  for (std::size_t k = 0; k < m; ++k) {
    if (k + 1 < m && !(cornerKey(k + 1) > cornerKey(k))) return false;
    const std::size_t next = nextCorner(k);
    if (twiceTriangleArea(corner(k), corner(next), corner(nextCorner(next))) <= 0) return false;
    const pnt_2d &a = corner(k), &b = corner(next);
    // No overflow, as below: hypot's care costs more than the rest of the test.
    const double fromCentre =
        std::sqrt(squaredDistance(a, centre_)) * std::sqrt(squaredDistance(b, centre_));
    if (!(twiceTriangleArea(centre_, a, b) > kAngleRounding * fromCentre + rounding_ * extent_))
      return false;
  }
  std::size_t passed = 0;  // the corners whose keys are at most the entry's
  std::size_t side = m;    // the side whose allowance is worked out
  double allowance = 0.0;
  for (const Entry& e : entries_) {
    while (passed < m && cornerKey(passed) <= e.key) ++passed;
    const std::size_t j = previousCorner(passed);
    const pnt_2d &a = corner(j), &b = corner(nextCorner(j));
    if (j != side) {
      // No overflow: the sectors are only used for coordinates far below it.
      side = j;
      allowance = slack_ / 4 * std::sqrt(squaredDistance(a, b));
    }
    if (twiceTriangleArea(a, b, points_[e.number]) < -allowance) return false;
  }
  return true;
}

// Every point the range can reach lies within the slack of the half-plane to
// the right of the line from `from` in the range's widest direction (the
// range turns less than half a turn), and within the slack of the hull: in a
// cap of the hull. The hull's corners from the last one before the cap to
// the first one after it bound the cap's sector about the centre, once the
// centre is clear of the cap.
bool HullSectors::findWithin(const pnt_2d& from, double low, double high,
                             std::vector<std::size_t>& found) {
  // No pseudo-angle reaches a whole turn.
  const double widest = std::min(high, 360.0);
  if (hull_.empty() || !(widest - low < 180.0 - 1e-6)) return false;
  // How far left of that line a point lies, times the length of d. That is
  // at most a unit: the distances are taken short, which stops the sector
  // no sooner, the clearance short, which widens it, and a clearance taken
  // short still exceeds what the sector needs.
  const pnt_2d d = towards(widest + kAngleRounding);
  const auto leftOf = [&](const pnt_2d& v) { return d.x * (v.y - from.y) - d.y * (v.x - from.x); };
  const double reach = 2 * slack_;
  const double clearance = leftOf(centre_) - reach - slack_;
  if (!(clearance > 1e3 * slack_)) return false;

  // Two corners either side of the one before `from`, as rounding may put
  // `from` one corner off.
  const std::size_t m = hull_.size();
  const std::size_t before = previousCorner(cornerAfter(keyOfAsked(from)));
  std::size_t first = previousCorner(before), last = nextCorner(nextCorner(before)), spanned = 4;
  while (leftOf(corner(first)) <= reach) {
    first = previousCorner(first);
    if (++spanned > m) return false;
  }
  while (leftOf(corner(last)) <= reach) {
    last = nextCorner(last);
    if (++spanned > m) return false;
  }
  if (spanned > m) return false;

  // The hull's rounding widens the sector by at most this angle seen from
  // the centre.
  const double widening = kAngleRounding + 200.0 * slack_ / clearance;
  const double from_key = cornerKey(first) - widening;
  double to_key = cornerKey(last) + widening;
  if (last <= first) to_key += 360.0;
  if (to_key - from_key >= 360.0) return false;
  const auto [run, wrapped] = runsBetween(from_key, to_key, PTRDIFF_MAX);
  const auto length =
      static_cast<std::size_t>((run.second - run.first) + (wrapped.second - wrapped.first));
  if (length > kLongRun) {
    if (length > longRunAllowance_) return false;
    longRunAllowance_ -= length;
  }
  for (const Run& r : {run, wrapped})
    for (auto k = r.first; k != r.second; ++k) found.push_back(k->number);
  return true;
}

std::optional<HullSectors::Side> HullSectors::sideFrom(const pnt_2d& from) {
  if (hull_.empty()) return std::nullopt;
  // A step asks for the side's direction and then for its reach, from one point.
  if (!(from.x == sideAsked_.x && from.y == sideAsked_.y)) {
    sideAsked_ = from;
    sideEnd_ = cornerAfter(keyOfAsked(from));
  }
  const std::size_t end = sideEnd_, start = previousCorner(end);
  return Side{start, corner(start), corner(end)};
}

std::size_t HullSectors::filedOn(const Side& side) const {
  const std::size_t first = hull_[side.index], last = hull_[nextCorner(side.index)];
  const pnt_2d &a = side.start, &b = side.end;
  const double allowance = slack_ * std::sqrt(squaredDistance(a, b));
  std::size_t on = 0;
  for (std::size_t k = first; k != last; k = k + 1 == entries_.size() ? 0 : k + 1)
    if (std::fabs(twiceTriangleArea(a, b, pointAt(static_cast<std::uint32_t>(k)))) <= allowance)
      ++on;
  return on;
}

std::optional<pnt_2d> HullSectors::cornerAfter(const pnt_2d& from) {
  if (hull_.empty()) return std::nullopt;
  return corner(cornerAfter(keyOfAsked(from)));
}

// The wrap asks about points in turn round the hull, so the corner after the
// last one asked about, or the next, is mostly the answer.
std::size_t HullSectors::cornerAfter(double key) {
  const std::size_t m = hull_.size();
  const auto isAfter = [&](std::size_t k) {
    return (k == m || key < cornerKey(k)) && (k == 0 || !(key < cornerKey(k - 1)));
  };
  const auto below = [this](double k, std::uint32_t position) {
    return k < entries_[position].key;
  };
  if (!isAfter(after_)) {
    if (after_ < m && isAfter(after_ + 1))
      ++after_;
    else
      after_ = static_cast<std::size_t>(std::upper_bound(hull_.begin(), hull_.end(), key, below) -
                                        hull_.begin());
  }
  return after_ == m ? 0 : after_;
}

// The wrap asks about runs in turn round the hull, so the run's beginning is
// searched for from the hint in strides that double, and so is its end from
// there, as most runs are short.
HullSectors::Run HullSectors::runOf(double first, double last, std::size_t& hint,
                                    std::ptrdiff_t longest) const {
  const auto end = entries_.end();
  const auto below = [](const Entry& e, double value) { return e.key < value; };
  const auto after = [](double value, const Entry& e) { return value < e.key; };
  auto low = entries_.begin(), high = end;  // the beginning lies in [low, high]
  const auto near = low + static_cast<std::ptrdiff_t>(std::min(hint, entries_.size()));
  std::ptrdiff_t stride = 1;
  if (near != end && below(*near, first)) {
    low = near + 1;
    for (; stride <= end - low && below(low[stride - 1], first); stride *= 2) low += stride;
    high = low + std::min(end - low, stride - 1);
  } else {
    high = near;
    for (; stride <= high - low && !below(high[-stride], first); stride *= 2) high -= stride;
    low = high - std::min(high - low, stride);
  }
  const auto begin = std::lower_bound(low, high, first, below);
  hint = static_cast<std::size_t>(begin - entries_.begin());
  if (longest < end - begin && !after(last, begin[longest])) return {begin, begin + longest + 1};
  auto from = begin;
  for (stride = 1; stride < end - from && !after(last, from[stride]); stride *= 2) from += stride;
  const auto to = from + std::min(end - from, stride + 1);
  return {begin, std::upper_bound(from, to, last, after)};
}

std::pair<HullSectors::Run, HullSectors::Run> HullSectors::runsBetween(double first, double last,
                                                                       std::ptrdiff_t longest) {
  if (first < 0) {
    first += 360.0;
    last += 360.0;
  }
  std::size_t fromStart = 0;
  const Run run = runOf(first, std::min(last, 360.0), runHint_, longest);
  const Run wrapped = last > 360.0 ? runOf(0.0, last - 360.0, fromStart, longest)
                                   : Run{entries_.end(), entries_.end()};
  return {run, wrapped};
}

}  // namespace kv
