// Sectors of a point set's hull about a point inside it.

#include "kernel/polygons/hull_sectors.h"

#include "kernel/kvmath.h"

#include <algorithm>

namespace kv {
namespace {

constexpr double eps = KV_TOLERANCE;
// Beyond the rounding of the pseudo-angles worked out here.
constexpr double kAngleRounding = 1e-9;
// A longer run holds points deep inside the hull, as where the cap runs along
// a long edge: then the tree of boxes sorts those out faster, once it is
// built. Long runs are taken until they have added up to twice the points.
constexpr std::size_t kLongRun = 64;

double cross(const pnt_2d& o, const pnt_2d& a, const pnt_2d& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The hull's corners counter-clockwise, without points on its edges; one
// rounded turn may take a point that lies a rounding outside.
std::vector<pnt_2d> hullCorners(std::vector<pnt_2d> p) {
  std::sort(p.begin(), p.end(), [](const pnt_2d& a, const pnt_2d& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // The lower chain left to right, then the upper one back; the last point
  // is the first again.
  std::vector<pnt_2d> hull;
  hull.reserve(p.size() + 1);
  const auto append = [&hull](const pnt_2d& q, std::size_t keep) {
    while (hull.size() >= keep && cross(hull[hull.size() - 2], hull.back(), q) <= 0) hull.pop_back();
    hull.push_back(q);
  };
  for (const pnt_2d& q : p) append(q, 2);
  const std::size_t lower = hull.size() + 1;
  for (std::size_t i = p.size() - 1; i-- > 0;) append(p[i], lower);
  hull.pop_back();
  return hull;
}

// A unit vector whose pseudo-angle is the one given.
pnt_2d directionOf(double pseudo) {
  double turn = std::fmod(pseudo, 360.0);
  if (turn < 0) turn += 360.0;
  const double quarters = std::floor(turn / 90.0);
  const double r = turn / 90.0 - quarters;
  pnt_2d d{1.0 - r, r};
  for (int q = 0; q < static_cast<int>(quarters) % 4; ++q) d = {-d.y, d.x};
  const double length = std::hypot(d.x, d.y);
  return {d.x / length, d.y / length};
}

}  // namespace

HullSectors::HullSectors(std::span<const pnt_2d> points, const std::vector<std::size_t>& numbers) {
  std::vector<pnt_2d> kept;
  kept.reserve(numbers.size());
  double scale = 0.0;
  for (const std::size_t i : numbers) {
    kept.push_back(points[i]);
    scale = std::max({scale, std::fabs(points[i].x), std::fabs(points[i].y)});
  }
  if (kept.size() < 3) return;
  hull_ = hullCorners(std::move(kept));
  const std::size_t m = hull_.size();
  if (m < 3) return;
  const pnt_2d &a = hull_[0], &b = hull_[m / 3], &c = hull_[2 * m / 3];
  centre_ = {(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3};
  // Points within kv_pseudo_angdist's tolerance of an axis through the step's
  // point take that axis's angle, so a point it finds lies within two
  // tolerances of the cone of its range; the rest covers the rounding of the
  // hull and of the distances to a line.
  slack_ = 4 * eps + 1e-10 * (1.0 + scale);

  entries_.reserve(numbers.size());
  for (const std::size_t i : numbers) entries_.push_back({keyOf(points[i]), i});
  std::sort(entries_.begin(), entries_.end(), [](const Entry& x, const Entry& y) { return x.key < y.key; });
  hullKeys_.reserve(m);
  for (const pnt_2d& p : hull_) hullKeys_.push_back(keyOf(p));
  const auto first = std::min_element(hullKeys_.begin(), hullKeys_.end()) - hullKeys_.begin();
  std::rotate(hull_.begin(), hull_.begin() + first, hull_.end());
  std::rotate(hullKeys_.begin(), hullKeys_.begin() + first, hullKeys_.end());
  usable_ = std::is_sorted(hullKeys_.begin(), hullKeys_.end());
  longRunAllowance_ = 2 * entries_.size();
}

double HullSectors::keyOf(const pnt_2d& p) const {
  const double dx = p.x - centre_.x, dy = p.y - centre_.y;
  return dx == 0 && dy == 0 ? 0.0 : pseudoAngle(dx, dy);
}

// Every point the range can reach lies within the slack of the half-plane to
// the right of the line from `from` in the range's widest direction (the
// range turns less than half a turn), and within the slack of the hull: in a
// cap of the hull. The hull's corners from the last one before the cap to
// the first one after it bound the cap's sector about the centre, once the
// centre is clear of the cap.
bool HullSectors::findWithin(const pnt_2d& from, double low, double high, std::vector<std::size_t>& found) {
  // No pseudo-angle reaches a whole turn.
  const double widest = std::min(high, 360.0);
  if (!usable_ || !(widest - low < 180.0 - 1e-6)) return false;
  const pnt_2d d = directionOf(widest + kAngleRounding);
  // How far left of that line a point lies.
  const auto leftOf = [&](const pnt_2d& v) { return d.x * (v.y - from.y) - d.y * (v.x - from.x); };
  const double reach = 2 * slack_;
  const double clearance = leftOf(centre_) - reach - slack_;
  if (!(clearance > 1e3 * slack_)) return false;

  // Two corners either side of the one before `from`, as rounding may put
  // `from` one corner off.
  const std::size_t m = hull_.size();
  const double key = keyOf(from);
  const auto after = std::upper_bound(hullKeys_.begin(), hullKeys_.end(), key) - hullKeys_.begin();
  const std::size_t before = (static_cast<std::size_t>(after) + m - 1) % m;
  std::size_t first = (before + m - 1) % m, last = (before + 2) % m, spanned = 4;
  while (leftOf(hull_[first]) <= reach) {
    first = (first + m - 1) % m;
    if (++spanned > m) return false;
  }
  while (leftOf(hull_[last]) <= reach) {
    last = (last + 1) % m;
    if (++spanned > m) return false;
  }
  if (spanned > m) return false;

  // The hull's rounding widens the sector by at most this angle seen from
  // the centre.
  const double widening = kAngleRounding + 200.0 * slack_ / clearance;
  double from_key = hullKeys_[first] - widening, to_key = hullKeys_[last] + widening;
  if (last <= first) to_key += 360.0;
  if (to_key - from_key >= 360.0) return false;
  if (from_key < 0) {
    from_key += 360.0;
    to_key += 360.0;
  }
  const Run run = runOf(from_key, std::min(to_key, 360.0));
  const Run wrapped = to_key > 360.0 ? runOf(0.0, to_key - 360.0) : Run{entries_.end(), entries_.end()};
  const auto length = static_cast<std::size_t>((run.second - run.first) + (wrapped.second - wrapped.first));
  if (length > kLongRun) {
    if (length > longRunAllowance_) return false;
    longRunAllowance_ -= length;
  }
  for (const Run& r : {run, wrapped})
    for (auto k = r.first; k != r.second; ++k) found.push_back(k->number);
  return true;
}

HullSectors::Run HullSectors::runOf(double first, double last) const {
  const auto begin = std::lower_bound(entries_.begin(), entries_.end(), first,
                                      [](const Entry& e, double value) { return e.key < value; });
  const auto end = std::upper_bound(begin, entries_.end(), last,
                                    [](double value, const Entry& e) { return value < e.key; });
  return {begin, end};
}

}  // namespace kv
