/* Includes high.h through a macro, so the include line itself shows no path. */
#define HIGH_HEADER "cmake/tests/layers/high/high.h"
#include HIGH_HEADER

int macro(void) { return 4; }
