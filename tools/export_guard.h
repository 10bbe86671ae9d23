#pragma once
// No C++ exception leaves an export: one that escapes a tool step gives the
// export's failure value.

#include <exception>

namespace kvtools {

template <typename Result, typename Body>
Result guarded(Result failure, Body&& body) noexcept {
  try {
    return body();
  } catch (const std::exception&) {
    return failure;
  } catch (...) {
    return failure;
  }
}

}  // namespace kvtools
