/*
 * Ends the call chain: low() calls nothing, and high() and unlinked() add to it.
 */
#include "cmake/tests/layers/low/low.h"

int low(void) { return 1; }
