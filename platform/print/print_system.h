#pragma once
// The print system's library, opened at the first question put to it rather than at the
// program's start: what it answered a job, which Qt keeps to itself, and what is wrong
// with a printer. Its functions are asked for by their header's declarations.

#include "platform/win/late_library.h"

namespace print {

win::LateLibrary& printSystem();

}  // namespace print
