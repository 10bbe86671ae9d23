/*
 * Supplies the constant 2 that both first() and family() build on.
 */
#include "cmake/tests/layers/family/family.h"

int second(void) { return 2; }
