/*
 * Reaches high.h by a path that starts from this file's own folder.
 */
#include "../high/high.h"

int relative(void) { return 2; }
