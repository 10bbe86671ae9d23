#pragma once
// The renderers keep their points in standard containers; when memory runs
// out the figure is left undrawn, and no exception leaves the library.

#include <new>

namespace kvview {

template <typename Body>
void unlessMemoryFails(Body&& body) noexcept {
  try {
    body();
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace kvview
