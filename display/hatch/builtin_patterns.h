#pragma once
// The built-in fill patterns of fill styles 9000 to 9066.

#include "database/kventtypes.h"

#include <cstdint>
#include <vector>

namespace kvview {

// The pattern lines of the style, lengths multiplied by the style's scale;
// empty for a style without a pattern.
std::vector<fill_pattern> builtinPattern(int32_t style);

}  // namespace kvview
