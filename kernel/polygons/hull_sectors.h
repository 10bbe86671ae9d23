#pragma once
// The points a gift-wrapping step has to weigh, found in a sector of directions
// about a point inside the points' hull: the points sorted by their direction
// from that centre, and the hull's vertices in the same order, found by one
// scan of that order. A step that
// turns less than half a turn can only reach points in the cap that the line
// of its widest direction cuts off the hull; that cap's sector is a run of
// the sorted points, so a step costs a search and the points near its edge,
// where a tree of boxes visits some root of the number of points.

#include "kernel/kvrecord.h"
#include "kernel/polygons/working_memory.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace kv {

// Beyond the rounding of the pseudo-angles worked out for the hull.
inline constexpr double kAngleRounding = 1e-9;

// kv_pseudo_angdist's angle without its tolerances: it grows with the true
// angle from 0 on the positive x axis to below 360.
inline double pseudoAngle(double dx, double dy) {
  const double r = dy / (std::fabs(dx) + std::fabs(dy));
  if (dx < 0) return 90.0 * (2.0 - r);
  return 90.0 * (dy < 0 ? r + 4.0 : r);
}

// The squared distance between two points, without hypot's care for
// overflow, which the sectors never meet: they serve coordinates far below it.
inline double squaredDistance(const pnt_2d& a, const pnt_2d& b) {
  return (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
}

// A vector whose pseudo-angle is the one given, taken round a whole turn: no
// longer than a unit, and longer than a unit over the root of two.
pnt_2d towards(double pseudo);
// The unit vector of `towards`.
pnt_2d directionOf(double pseudo);

class HullSectors {
 public:
  HullSectors(std::span<const pnt_2d> points, std::span<const std::size_t> numbers);

  // As HullCandidates::findWithin: the numbers of every point whose
  // pseudo-angle from `from` may lie in [low, high], and maybe others. False,
  // with `found` untouched, when no sector can be vouched for: the points
  // have no inside, the range below a whole turn spans half a turn or more,
  // the cap comes near the centre, or its sector holds many points once
  // long sectors have added up to half the points.
  bool findWithin(const pnt_2d& from, double low, double high, std::vector<std::size_t>& found);

  // The hull's first corner after `from` counter-clockwise about the centre,
  // or nothing when the hull is not known.
  std::optional<pnt_2d> cornerAfter(const pnt_2d& from);
  std::size_t cornerCount() const { return hull_.size(); }

  // The points filed: all of them, or none where they are fewer than three.
  std::size_t pointCount() const { return entries_.size(); }
  // Calls visit(number) for each point filed, in order of direction from the
  // centre.
  template <class Visit>
  void forEachNumber(Visit visit) const {
    for (const Entry& e : entries_) visit(e.number);
  }

  // The side of the hull from its last corner before `from` (or at it) to
  // the next, counter-clockwise about the centre, or nothing when the hull
  // is not known. Rounding may put `from` one side off.
  struct Side {
    std::size_t index;
    pnt_2d start, end;
  };
  std::optional<Side> sideFrom(const pnt_2d& from);
  // The number of points filed in the side's sector, from its first corner
  // up to its last, that lie on its line within the slack.
  std::size_t filedOn(const Side& side) const;
  // More than the rounding of a distance from a line through two of the
  // points to a third.
  double rounding() const { return rounding_; }
  // 1 + the largest magnitude of a coordinate.
  double extent() const { return extent_; }

  // Calls visit(point, number) for every point filed within `radius` of
  // `from`, and for some others near it: a run of the order by direction
  // that a disc about `from` spans, or two where it spans the direction 0.
  // False, visiting none, where `from` lies too near the centre for that, or
  // the run is long, as where a long thin hull's side is seen at a slant.
  template <class Visit>
  bool visitNear(const pnt_2d& from, double radius, Visit visit);

 private:
  struct Entry {
    double key;  // the pseudo-angle from the centre
    std::size_t number;
  };

  // The longest run searched for points near a point: a tree of boxes sorts
  // out longer ones faster.
  static constexpr std::ptrdiff_t kNearRun = 32;

  using Run =
      std::pair<std::pmr::vector<Entry>::const_iterator, std::pmr::vector<Entry>::const_iterator>;

  double keyOf(const pnt_2d& p) const;
  // keyOf, kept for the last point asked about: a step asks about its point
  // more than once.
  double keyOfAsked(const pnt_2d& from);
  const pnt_2d& pointAt(std::uint32_t position) const { return points_[entries_[position].number]; }
  const pnt_2d& corner(std::size_t k) const { return pointAt(hull_[k]); }
  // The corners either side of one, without the division of a remainder: the
  // steps ask for them many times.
  std::size_t nextCorner(std::size_t k) const { return k + 1 == hull_.size() ? 0 : k + 1; }
  std::size_t previousCorner(std::size_t k) const { return (k == 0 ? hull_.size() : k) - 1; }
  double cornerKey(std::size_t k) const { return entries_[hull_[k]].key; }
  // The first corner whose key is above the one given, or the first of all.
  std::size_t cornerAfter(double key);
  // Entries of one key put nearer first.
  void orderTiesByDistance();
  // The hull's corners from the sorted entries, as rounding lets a scan find
  // them; empty when fewer than three.
  std::pmr::vector<std::uint32_t> hullOfEntries() const;
  // Whether the corners found can be vouched for: no sector is searched
  // otherwise.
  bool holdsEveryEntry() const;
  // The entries whose keys lie in [first, last], searched for from `hint`,
  // which is left where the run begins; only the first longest + 1 of them
  // where there are more, as a caller that takes no longer run need not
  // search for its end.
  Run runOf(double first, double last, std::size_t& hint, std::ptrdiff_t longest) const;
  // The entries whose keys lie in [first, last] taken round the turn, where
  // first > -360 and last < first + 360: two runs where the range passes 0,
  // each cut short as runOf cuts it.
  std::pair<Run, Run> runsBetween(double first, double last, std::ptrdiff_t longest);

  std::span<const pnt_2d> points_;
  pnt_2d centre_{};
  std::pmr::vector<Entry> entries_{workingMemory()};  // by key
  // Entries' positions, counter-clockwise from the smallest key.
  std::pmr::vector<std::uint32_t> hull_{workingMemory()};
  double slack_ = 0.0;  // distance within which rounding may move a point or the hull
  double rounding_ = 0.0;
  double extent_ = 1.0;  // 1 + the largest magnitude of a coordinate
  std::size_t longRunAllowance_ = 0;
  std::size_t after_ = 0;       // where the last search for a corner ended
  std::size_t runHint_ = 0;     // where the last run began
  pnt_2d keyAsked_{NAN, NAN};   // the point the last key was asked for
  double askedKey_ = 0.0;       // and its key
  pnt_2d sideAsked_{NAN, NAN};  // the point the last side was asked for from
  std::size_t sideEnd_ = 0;     // and the corner that ends it
};

// A point within the radius lies less than asin(radius / distance) off the
// direction of `from` from the centre, which is below 1.02 radius / distance
// as the radius is below a quarter of the distance, and pseudo-angles grow
// by at most 90 for each radian. Both keys are out by less than 1e-13 times
// the extent over their points' distances from the centre, which are above
// three quarters of from's.
template <class Visit>
bool HullSectors::visitNear(const pnt_2d& from, double radius, Visit visit) {
  const double dx = from.x - centre_.x, dy = from.y - centre_.y;
  const double distance = std::sqrt(dx * dx + dy * dy);
  if (entries_.empty() || !(distance > 4 * radius)) return false;
  const double spread = (92.0 * radius + 2e-13 * extent_) / distance + 2 * kAngleRounding;
  const double key = keyOfAsked(from);
  const auto [run, wrapped] = runsBetween(key - spread, key + spread, kNearRun);
  if ((run.second - run.first) + (wrapped.second - wrapped.first) > kNearRun) return false;
  for (const Run& r : {run, wrapped})
    for (auto e = r.first; e != r.second; ++e) visit(points_[e->number], e->number);
  return true;
}

}  // namespace kv
