#pragma once
// The rubber primitives as far as the status read-outs look at them: the first anchor
// ever given, the fixed and moving ends, and a circle's radius. Drawing comes with the
// rubber-band feedback.

#include "kernel/kvanalytic.h"

namespace vorn {

class TRubberBase {
 public:
  virtual ~TRubberBase() = default;
  pnt_2d Origin{};
};

class TRubberPrimative : public TRubberBase {
 public:
  pnt_2d Previous{};
  pnt_2d Anchor{};
  pnt_2d Current{};
};

class TRubberCircle : public TRubberPrimative {
 public:
  double Radius = 0;
};

}  // namespace vorn
