#pragma once
// No C++ exception leaves an exported function: whatever escapes the body
// becomes the call's failure result, after the failure is reported where the
// caller asks for it.

namespace vorn {

struct NoReport {
  void operator()() const noexcept {}
};

template <class Result, class Body, class Report = NoReport>
Result guarded(Result failure, Body&& body, Report report = {}) noexcept {
  try {
    return body();
  } catch (...) {
    report();
    return failure;
  }
}

// A body without a result simply ends where the exception left it.
template <class Body>
void guarded(Body&& body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

}  // namespace vorn
