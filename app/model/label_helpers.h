#pragma once
// Small numeric helpers of the side labels and the breakdown pieces.

#include <cstdint>
#include <string>

#include "breakdown/areasplit.h"
#include "kernel/kvanalytic.h"

namespace vorn {

class TVornwinRegistry;

double ArcLengthOfBulge(double chord, double bulge);
// 9999 for a vertical side.
double SideSlope(const pnt_2d& p, const pnt_2d& q);
// For a right-angled triangle piece puts its two legs into base and height.
bool RightTriangleLegs(BreakdownTriangle& triangle);
void StripDimensionZeros(const std::string& text, std::string& result,
                         const TVornwinRegistry& settings);
void PrefixBlankIfLetter(const std::string& text, std::string& result);

}  // namespace vorn
