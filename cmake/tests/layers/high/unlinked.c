/*
 * A second caller of low() beside high(), adding 2 to give 3.
 */
#include "cmake/tests/layers/low/low.h"

int unlinked(void) { return low() + 2; }
