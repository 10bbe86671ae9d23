#pragma once
#include "cmake/tests/families/lib/low/low.h"
#include "cmake/tests/families/lib/high/high_parts.h"
