#pragma once
// The kernel's scratch storage lives in standard containers. A failed
// allocation there is reported like every other in the kernel and becomes the
// call's failure result, so that no exception leaves an exported function.

#include "kernel/kvlist.h"
#include "support/guarded.h"

#include <utility>

namespace kv {

// The body's result, or the failure result after the memory-error box naming
// the location (no box for a null location: the caller reports on its own).
template <class Result, class Body>
Result orMemoryFailure(const char* location, Result failure, Body&& body) noexcept {
  return vorn::guarded(failure, std::forward<Body>(body), [location] {
    if (location) kv_memerr(location);
  });
}

}  // namespace kv
