#pragma once
// The points a gift-wrapping step has to weigh: those seen from a point within
// a range of pseudo-angles (kv_pseudo_angdist), found through a k-d tree of
// boxes instead of by trying every point.

#include "kernel/kvrecord.h"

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

  // Whether the pseudo-angle of p from `from`, as kv_pseudo_angdist gives it,
  // may lie in [low, high]; false only where it surely lies outside.
  static bool mayLieWithin(const pnt_2d& p, const pnt_2d& from, double low, double high);

  // Calls visit(number) for every point in a box whose angles from `from` may
  // lie in [low, high], and never for a point in a box whose angles surely
  // lie outside: the caller weighs the point itself (mayLieWithin first, as
  // the cheaper test).
  template <class Visit>
  void forEachWithin(const pnt_2d& from, double low, double high, Visit visit) const {
    if (scanAll_) {
      for (const Entry& e : entries_) visit(e.number);
      return;
    }
    std::vector<std::size_t>& pending = pending_;
    pending.assign(1, 0);
    while (!pending.empty()) {
      const Node& node = nodes_[pending.back()];
      pending.pop_back();
      if (!mayHold(node, from, low, high)) continue;
      if (node.left == 0) {
        for (std::size_t k = node.begin; k < node.end; ++k) visit(entries_[k].number);
      } else {
        pending.push_back(node.left);
        pending.push_back(node.left + 1);
      }
    }
  }

 private:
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

  std::vector<Entry> entries_;
  std::vector<Node> nodes_;
  bool scanAll_;  // a coordinate is far out or no number: no box can be trusted
  mutable std::vector<std::size_t> pending_;
};

}  // namespace kv
