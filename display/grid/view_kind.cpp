// The view kind of a viewing direction.

#include "display/grid/view_kind.h"
#include "kernel/kvmath.h"

#include <cmath>

namespace kvview {

// Names a view only when exactly one component exceeds the tolerance, its sign choosing the side:
// (0, 0, 1) is top, while (1, 1, 1) and the zero vector are other.
ViewKind viewKind(const pnt_3d& d) {
  const auto zero = [](double value) { return std::fabs(value) <= KV_TOLERANCE; };
  if (zero(d.x) && zero(d.y) && !zero(d.z)) return d.z > 0 ? ViewKind::top : ViewKind::bottom;
  if (zero(d.x) && zero(d.z) && !zero(d.y)) return d.y < 0 ? ViewKind::front : ViewKind::back;
  if (zero(d.y) && zero(d.z) && !zero(d.x)) return d.x > 0 ? ViewKind::right : ViewKind::left;
  return ViewKind::other;
}

}  // namespace kvview
