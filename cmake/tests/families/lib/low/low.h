#pragma once
#include "cmake/tests/families/lib/high/high.h"
#include "cmake/tests/families/lib/root.h"
