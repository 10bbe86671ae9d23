#include "breakdown/ring.h"

#include <algorithm>
#include <iterator>

namespace areasplit {

void Ring::insertAfter(std::size_t i, const RingVertex& vertex) {
  vertices_.insert(std::next(vertices_.begin(), static_cast<std::ptrdiff_t>(i) + 1), vertex);
}

void Ring::remove(std::size_t i) {
  vertices_.erase(std::next(vertices_.begin(), static_cast<std::ptrdiff_t>(i)));
}

void Ring::makeHead(std::size_t i) {
  std::rotate(vertices_.begin(), std::next(vertices_.begin(), static_cast<std::ptrdiff_t>(i)),
              vertices_.end());
}

void Ring::removeAfterHeadThrough(std::size_t i) {
  const auto first = std::next(vertices_.begin());
  vertices_.erase(first, std::next(first, static_cast<std::ptrdiff_t>(i)));
}

}  // namespace areasplit
