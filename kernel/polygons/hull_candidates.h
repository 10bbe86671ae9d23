#pragma once
// The points a gift-wrapping step has to weigh: those seen from a point within
// a range of pseudo-angles (kv_pseudo_angdist), found through a k-d tree of
// boxes instead of by trying every point.

#include "kernel/kvmath.h"
#include "kernel/kvrecord.h"

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace kv {

class HullCandidates {
 public:
  HullCandidates(std::span<const pnt_2d> points, const std::vector<std::size_t>& numbers);

  // Whether every point is visited each time: far out, or where a coordinate
  // is no number, the angles cannot be bounded.
  bool visitsAll() const { return scanAll_; }

  // Calls visit(number) for every point whose pseudo-angle from `from`, as
  // kv_pseudo_angdist gives it, may lie in [low, high], and for no point
  // whose angle surely lies outside; the caller weighs the point itself.
  template <class Visit>
  void forEachWithin(const pnt_2d& from, double low, double high, Visit visit) const {
    if (scanAll_) {
      for (const Entry& e : entries_)
        if (mayLieWithin(e.point, from, low, high)) visit(e.number);
      return;
    }
    std::vector<std::size_t>& pending = pending_;
    pending.assign(1, 0);
    while (!pending.empty()) {
      const Node& node = nodes_[pending.back()];
      pending.pop_back();
      if (!mayHold(node, from, low, high)) continue;
      if (node.left == 0) {
        for (std::size_t k = node.begin; k < node.end; ++k)
          if (mayLieWithin(entries_[k].point, from, low, high)) visit(entries_[k].number);
      } else {
        pending.push_back(node.left);
        pending.push_back(node.left + 1);
      }
    }
  }

 private:
  // Beyond the rounding of the pseudo-angles worked out here.
  static constexpr double kAngleRounding = 1e-9;

  // kv_pseudo_angdist's angle without its tolerances: it grows with the true
  // angle from 0 on the positive x axis to below 360.
  static double pseudoAngle(double dx, double dy) {
    const double r = dy / (std::fabs(dx) + std::fabs(dy));
    if (dx < 0) return 90.0 * (2.0 - r);
    return 90.0 * (dy < 0 ? r + 4.0 : r);
  }

  // A point and its number, kept together so that the walks read no other
  // array.
  struct Entry {
    pnt_2d point;
    std::size_t number;
  };
  // A box of points entries_[begin, end); its children are nodes left and
  // left + 1, or none when left is 0.
  struct Node {
    pnt_2d low, high;
    std::size_t begin, end, left;
  };

  void split(std::size_t node, int axis);
  static bool mayHold(const Node& node, const pnt_2d& from, double low, double high);
  // As mayHold, for a single point: the test of every point in a leaf, kept
  // inline.
  static bool mayLieWithin(const pnt_2d& p, const pnt_2d& from, double low, double high) {
    const double margin = 2 * KV_TOLERANCE;
    const double dx = p.x - from.x, dy = p.y - from.y;
    if (std::fabs(dy) <= margin && dx >= -margin) return true;
    const double angle = pseudoAngle(dx, dy);
    const double slack = kAngleRounding + (std::fabs(dx) <= margin ? 180.0 * KV_TOLERANCE / std::fabs(dy) : 0.0);
    return angle + slack >= low && angle - slack <= high;
  }

  std::vector<Entry> entries_;
  std::vector<Node> nodes_;
  bool scanAll_;  // a coordinate is far out or no number: no box can be trusted
  mutable std::vector<std::size_t> pending_;
};

}  // namespace kv
