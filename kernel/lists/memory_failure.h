#pragma once
// The kernel's scratch storage lives in standard containers. A failed
// allocation there is reported like every other in the kernel and becomes the
// call's failure result, so that no exception leaves an exported function.

#include "kernel/kvlist.h"

namespace kv {

// The body's result, or the failure result after the memory-error box naming
// the location (no box for a null location: the caller reports on its own).
template <class Result, class Body>
Result orMemoryFailure(const char* location, Result failure, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    if (location) kv_memerr(location);
    return failure;
  }
}

}  // namespace kv
