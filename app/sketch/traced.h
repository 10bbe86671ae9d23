#pragma once
// The two ways the sketch window's code passes exceptions to the trace procedure:
// traced and raised again, or traced as handled and stopped.

#include <exception>
#include <string>

#include "app/model/trace.h"

namespace vorn {

inline std::string ExceptionText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

// `where` names unit, class and method: "Command.TCommandSet.PushActiveCommand".
template <typename Body>
decltype(auto) Traced(const char* where, Body&& body) {
  try {
    return body();
  } catch (...) {
    DebugMessage(std::string("Exception in ") + where + ": " +
                 ExceptionText(std::current_exception()));
    throw;
  }
}

// True when the body ran to its end.
template <typename Body>
bool Handled(const char* where, Body&& body) {
  try {
    body();
    return true;
  } catch (...) {
    DebugMessage(std::string("Exception handled in ") + where + ": " +
                 ExceptionText(std::current_exception()));
    return false;
  }
}

}  // namespace vorn
