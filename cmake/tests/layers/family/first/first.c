#include "cmake/tests/layers/family/family.h"

// The family below calls the one above it.
int first(void) { return second() + 1; }
