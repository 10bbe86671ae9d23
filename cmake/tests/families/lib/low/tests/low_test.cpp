#include "cmake/tests/families/lib/high/high.h"
