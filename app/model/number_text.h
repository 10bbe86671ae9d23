#pragma once
// Numbers as text whatever the process locale: a period as decimal point, no grouping.

#include <cstdint>
#include <string>

namespace vorn {

// Fixed notation with exactly `decimals` decimals (0 to 15), rounded to nearest, halves
// away from zero.
std::string FormatFixed(double value, std::int32_t decimals);

}  // namespace vorn
