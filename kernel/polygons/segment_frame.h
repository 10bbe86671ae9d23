#pragma once
// The frame of a directed segment: its start at the origin and its end on the
// positive x axis (a translation, then a rotation by minus the segment's
// direction in degrees), and the way back.

#include "kernel/kvrecord.h"

namespace kv {

class SegmentFrame {
 public:
  explicit SegmentFrame(const line_2d& segment);

  pnt_2d into(const pnt_2d& p) const;
  pnt_2d outOf(const pnt_2d& p) const;

 private:
  double forward_[9];
  double back_[9];
};

}  // namespace kv
