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

}  // namespace vndraw
