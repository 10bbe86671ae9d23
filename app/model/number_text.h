#pragma once
// Numbers as text whatever the process locale: a period as decimal point, no grouping.

#include <cstdint>
#include <string>

namespace vorn {

// The decimals a breakdown keeps of every figure; what lies beyond them is the noise of the
// arithmetic that calculated it, 100.12499999994179 for 100.125.
inline constexpr std::int32_t kFigureDecimals = 8;

// Fixed notation with exactly `decimals` decimals (0 to 15), rounded to nearest, halves
// away from zero. With fewer than kFigureDecimals the value is first taken to those, so that a
// figure recalculated a hair below a half rounds as the half it stands for.
std::string FormatFixed(double value, std::int32_t decimals);

// The number that FormatFixed writes: what a reader of its text gets.
double RoundFixed(double value, std::int32_t decimals);

}  // namespace vorn
