#pragma once
// The 80-bit extended float of the stream format (64-bit significand with an explicit
// integer bit, 15-bit exponent, sign), turned into the nearest double.

#include <cstdint>
#include <span>

namespace vstream {

// Rounds to nearest, ties to even, through the double's subnormals; too large gives
// infinity; NaNs and the encodings x87 rejects (unnormals, pseudo-NaNs) give NaN.
double extendedToDouble(std::span<const std::uint8_t, 10> bytes);

}  // namespace vstream
