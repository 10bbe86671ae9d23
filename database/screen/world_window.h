#pragma once
// The view of a viewport set from a world rectangle x1, y1, x2, y2.

#include "database/kvtable.h"

#include <cmath>

namespace kv {

// A rectangle without height has no aspect ratio: the view stays as it was
// and the result is false.
inline bool showWorld(vport_tbl* record, const double* rect) {
  const double height = std::fabs(rect[3] - rect[1]);
  const double aspect = std::fabs(rect[2] - rect[0]) / height;
  if (!(height > 0.0) || !std::isfinite(aspect)) return false;
  record->view_center = {(rect[0] + rect[2]) / 2.0, (rect[1] + rect[3]) / 2.0};
  record->view_height = height;
  record->aspect_ratio = aspect;
  return true;
}

}  // namespace kv
