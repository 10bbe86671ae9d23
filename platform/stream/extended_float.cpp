/*
 * Decodes the ten little-endian bytes with integer arithmetic alone, so neither the host's long
 * double nor its rounding mode matters. Special encodings are answered first, then the significand
 * is normalised and the exponent picks overflow, normal or subnormal packing. Both packings share
 * one rounding helper, and a value passes through it at most once, which avoids double rounding.
 */
#include "platform/stream/extended_float.h"

#include <bit>
#include <limits>

namespace vstream {
namespace {

constexpr int kExtendedBias = 16383;
constexpr int kDoubleBias = 1023;
constexpr int kDoubleFractionBits = 52;

// significand >> shift, rounded to nearest with ties to even.
std::uint64_t shiftRounded(std::uint64_t significand, int shift) {
  // C++ leaves a 64-bit shift by 64 or more undefined, so these cases are answered apart. At 64
  // the kept part is 0, which is even, so an exact half stays 0.
  if (shift > 64) return 0;
  if (shift == 64) {
    std::uint64_t half = std::uint64_t{1} << 63;
    return significand > half ? 1 : 0;
  }
  std::uint64_t kept = significand >> shift;
  std::uint64_t rest = significand & ((std::uint64_t{1} << shift) - 1);
  std::uint64_t half = std::uint64_t{1} << (shift - 1);
  // With shift 2, 0b1010 is a tie on the even 2 and stays 2, while 0b1110 is a tie on the odd 3
  // and becomes 4.
  if (rest > half || (rest == half && (kept & 1))) ++kept;
  return kept;
}

}  // namespace

double extendedToDouble(std::span<const std::uint8_t, 10> bytes) {
  std::uint64_t significand = 0;
  for (int i = 7; i >= 0; --i)
    significand = (significand << 8) | bytes[static_cast<std::size_t>(i)];
  unsigned exponentField = (static_cast<unsigned>(bytes[9] & 0x7F) << 8) | bytes[8];
  std::uint64_t sign = static_cast<std::uint64_t>(bytes[9] >> 7) << 63;
  constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

  auto withSign = [sign](std::uint64_t bits) { return std::bit_cast<double>(bits | sign); };
  if (exponentField == 0x7FFF) {
    if (significand == kIntegerBit) return withSign(0x7FF0000000000000);
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (exponentField != 0 && !(significand & kIntegerBit))
    return std::numeric_limits<double>::quiet_NaN();
  if (significand == 0) return withSign(0);

  // value = significand * 2^(exponent - 63); normalise so that the top bit is set.
  int exponent = (exponentField == 0 ? 1 : static_cast<int>(exponentField)) - kExtendedBias;
  int leading = std::countl_zero(significand);
  significand <<= leading;
  exponent -= leading;

  if (exponent > kDoubleBias) return withSign(0x7FF0000000000000);
  if (exponent >= 1 - kDoubleBias) {
    std::uint64_t kept = shiftRounded(significand, 63 - kDoubleFractionBits);
    // Rounding 53 one bits up gives 2^53, one bit too wide; halving it loses nothing, since its
    // low bit is 0.
    if (kept >> (kDoubleFractionBits + 1)) {
      kept >>= 1;
      ++exponent;
    }
    if (exponent > kDoubleBias) return withSign(0x7FF0000000000000);
    std::uint64_t biased = static_cast<std::uint64_t>(exponent + kDoubleBias);
    return withSign((biased << kDoubleFractionBits) |
                    (kept & ((std::uint64_t{1} << kDoubleFractionBits) - 1)));
  }
  // Subnormal: a carry into bit 52 lands on the smallest normal number by itself.
  int shift = 63 - kDoubleFractionBits + (1 - kDoubleBias - exponent);
  // Exponent -1074 gives shift 63, so a lone top bit becomes 1, the smallest subnormal; -1075
  // gives shift 64, a tie that goes to 0.
  return withSign(shiftRounded(significand, shift));
}

}  // namespace vstream
