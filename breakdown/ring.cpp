/*
 * Rotates the vertices in place, keeping their cyclic order and bulges.
 */
#include "breakdown/ring.h"

#include <algorithm>

namespace areasplit {

void Ring::makeHead(std::size_t i) {
  std::rotate(vertices_.begin(), vertices_.begin() + i, vertices_.end());
}

}  // namespace areasplit
