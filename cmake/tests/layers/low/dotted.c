/*
 * Includes high.h through a leading "./" but calls nothing that it declares.
 */
#include "./cmake/tests/layers/high/high.h"

int dotted(void) { return 3; }
