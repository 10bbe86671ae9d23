#pragma once
// No exception leaves an export: a host callback or draw procedure that throws ends the
// call where it stands.

namespace vndraw {

template <class Body>
void guarded(Body&& body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

template <class Result, class Body>
Result guarded(Result failure, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return failure;
  }
}

}  // namespace vndraw
