/*
 * Judges a vertex by the slopes of its two sides; a slope is the same in either direction, so both
 * are measured outward from the vertex.
 */
#include "breakdown/slope.h"

namespace areasplit {

Slope slopeOf(const pnt_2d& p, const pnt_2d& q, const vorn::Tolerance& tol) {
  if (tol.eq(p.x, q.x)) return {9999.0, true};
  return {(p.y - q.y) / (p.x - q.x), false};
}

bool isRedundant(const Ring& ring, std::size_t i, const vorn::Tolerance& tol) {
  const Slope back = slopeOf(ring.point(i), ring.point(ring.prev(i)), tol);
  const Slope ahead = slopeOf(ring.point(i), ring.point(ring.next(i)), tol);
  return (back.vertical && ahead.vertical) || tol.eq(back.value, ahead.value);
}

void removeRedundantHeadPair(Ring& ring, const vorn::Tolerance& tol) {
  // Removing the head moves its follower to index 0, where it is tested against its new
  // neighbours.
  std::size_t follower = 1;
  if (!ring.empty() && isRedundant(ring, 0, tol)) {
    ring.remove(0);
    follower = 0;
  }
  if (follower < ring.size() && isRedundant(ring, follower, tol)) ring.remove(follower);
}

}  // namespace areasplit
