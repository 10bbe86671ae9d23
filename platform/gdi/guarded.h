#pragma once
// No exception leaves a call of the platform layer: a failure inside becomes the call's
// failure result.

namespace gdi {

template <class Result, class Body>
Result guarded(Result failure, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return failure;
  }
}

}  // namespace gdi
