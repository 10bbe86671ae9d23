/*
 * Adds both subfolders' results: first() gives 3 and second() 2, so 5.
 */
#include "cmake/tests/layers/family/family.h"

int family(void) { return first() + second(); }
