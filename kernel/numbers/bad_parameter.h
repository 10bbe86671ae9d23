#pragma once
// The report of an argument outside a function's domain, shared by the scalar
// functions that check their domain.

#include "kernel/kvlist.h"

namespace kv {

// Shows the BADPARMS message with the function's name as location; the function
// then returns 0.
inline double badParameter(const char* location) {
  kv_display_msg("BADPARMS", 23, location);
  return 0.0;
}

}  // namespace kv
