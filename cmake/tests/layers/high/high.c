/*
 * Builds on the low folder: low() returns 1, so high() returns 2.
 */
#include "cmake/tests/layers/high/high.h"

#include "cmake/tests/layers/low/low.h"

int high(void) { return low() + 1; }
