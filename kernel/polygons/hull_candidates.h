#pragma once
// The points a gift-wrapping step has to weigh: those seen from a point within
// a range of pseudo-angles (kv_pseudo_angdist), found in a sector of the hull
// (HullSectors) where one can be vouched for, else through a k-d tree of boxes,
// instead of by trying every point; and those of them within a distance of
// that point, with the distance beyond which no point lies in a range of
// directions just off a side of the hull.

#include "kernel/kvrecord.h"
#include "kernel/polygons/hull_sectors.h"
#include "kernel/polygons/working_memory.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <span>
#include <vector>

namespace kv {

class HullCandidates {
 public:
  // The points and numbers must outlive this.
  HullCandidates(std::span<const pnt_2d> points, std::span<const std::size_t> numbers);

  // Whether every point is visited each time: far out, or where a coordinate
  // is no number, the angles cannot be bounded.
  bool visitsAll() const { return scanAll_; }

  // The numbers of the points whose pseudo-angle from `from`, as
  // kv_pseudo_angdist gives it, may lie in [low, high], and of no point whose
  // angle surely lies outside, in `found`; the caller weighs the points
  // itself. The tree is begun the first time a sector will not do, and a box
  // is split the first time a walk enters it.
  void findWithin(const pnt_2d& from, double low, double high, std::vector<std::size_t>& found);

  // The first corner of the points' hull after `from` counter-clockwise,
  // where it is known.
  std::optional<pnt_2d> cornerAfter(const pnt_2d& from) {
    return sectors_ ? sectors_->cornerAfter(from) : std::nullopt;
  }
  // More than the largest magnitude of a coordinate where the hull is known,
  // else infinite.
  double extent() const { return sectors_ ? sectors_->extent() : HUGE_VAL; }
  // The number of the hull's corners, or 0 where it is not known.
  std::size_t cornerCount() const { return sectors_ ? sectors_->cornerCount() : 0; }

  // The pseudo-angle of the direction of the side of the points' hull that
  // `from` lies on, where the hull is known.
  std::optional<double> sideDirection(const pnt_2d& from);

  // The length of the side of the points' hull that `from` lies on over the
  // number of points filed with it that lie on it, where they are more than
  // `many`: about their spacing. Nothing where they are fewer or the hull is
  // not known.
  std::optional<double> spacingAlongSide(const pnt_2d& from, std::size_t many);

  // A distance from `from` beyond which no point's pseudo-angle from it, as
  // kv_pseudo_angdist gives it, lies in [low, below), where those angles
  // turn clockwise from that side's direction; nothing where none can be
  // vouched for.
  std::optional<double> reachBelow(const pnt_2d& from, double low, double below);

  // A point and its number, kept together so that the walks, and the steps
  // that weigh what they find, read no other array.
  struct Entry {
    pnt_2d point;
    std::size_t number;
  };

  // As findWithin, but only the points within `radius` of `from`, and others
  // no further than a hair beyond it, with their numbers.
  void findNear(const pnt_2d& from, double low, double high, double radius,
                std::vector<Entry>& found);

 private:
  // A box of points entries_[begin, end), split across its axis; its children
  // are nodes left and left + 1, or none when left is 0.
  struct Node {
    pnt_2d low, high;
    std::size_t begin, end, left;
    int axis;
  };

  void prepare();
  void addNode(std::size_t begin, std::size_t end, int axis);
  void split(std::size_t node);
  static bool mayHold(const Node& node, const pnt_2d& from, double low, double high);
  static bool mayLieWithin(const pnt_2d& p, const pnt_2d& from, double low, double high);
  // How far the furthest point lies outside the line of the side, with its
  // rounding; worked out the first time it is asked for.
  double outwardOf(const HullSectors::Side& side);
  template <class Keep, class Visit>
  bool walkWithin(const pnt_2d& centre, double reach, Keep keep, Visit visit);
  // Whether a point within `radius` of `from` lies where kv_pseudo_angdist
  // takes it as if it lay as far right of from's x as it lies left of it.
  bool anyMirroredWithin(const pnt_2d& from, double radius);

  std::span<const pnt_2d> points_;
  std::span<const std::size_t> numbers_;
  std::pmr::vector<Entry> entries_{workingMemory()};
  std::pmr::vector<Node> nodes_{workingMemory()};
  bool scanAll_;  // a coordinate is far out or no number: no box can be trusted
  std::optional<HullSectors> sectors_;
  std::pmr::vector<std::size_t> pending_{workingMemory()};
  std::pmr::vector<double> outward_{workingMemory()};  // by side, NaN until worked out
  int scansLeft_ = 4;  // the sides whose outward distance a scan of every point finds
  // The last side whose direction was worked out, and that direction.
  struct {
    std::size_t side = SIZE_MAX;
    double angle = 0.0;
  } direction_;
  // The side and bounds of the last reach worked out, the side's length and
  // direction, and the least sine of the bounds' directions against it.
  struct {
    std::size_t side = SIZE_MAX;
    double low = NAN, below = NAN, length = 0.0;
    pnt_2d along{};
    double sine = 0.0;
  } reach_;
  // The last point asked about mirrored points from, and a disc about it
  // that holds none of them, or a negative reach.
  struct {
    pnt_2d centre{NAN, NAN};
    double reach = -1.0;
  } clear_;
  // The entries within a disc, kept for findNear.
  struct {
    pnt_2d centre{};
    double reach = -1.0;
    std::pmr::vector<Entry> entries{workingMemory()};
    bool alongX = true;  // the entries' order: by x, else by y
  } near_;
};

}  // namespace kv
