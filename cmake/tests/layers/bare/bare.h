#pragma once
// A helper of the bottom folder that uses a header above it.
#include "cmake/tests/layers/high/high.h"

static inline int bare(void) { return high(); }
