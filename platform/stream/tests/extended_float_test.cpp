#include "platform/stream/extended_float.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <random>

namespace vstream {
namespace {

using Extended = std::array<std::uint8_t, 10>;

Extended encode(std::uint16_t signAndExponent, std::uint64_t significand) {
  Extended bytes{};
  for (int i = 0; i < 8; ++i)
    bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(significand >> (8 * i));
  bytes[8] = static_cast<std::uint8_t>(signAndExponent);
  bytes[9] = static_cast<std::uint8_t>(signAndExponent >> 8);
  return bytes;
}

// The conversion of the machine's own 80-bit long double, which the format comes from.
double machine(const Extended& bytes) {
  long double value = 0;
  std::memcpy(&value, bytes.data(), bytes.size());
  return static_cast<double>(value);
}

void expectSameAsMachine(const Extended& bytes) {
  double expected = machine(bytes);
  double actual = extendedToDouble(bytes);
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual));
  } else {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
        << std::hex << "exponent " << (bytes[9] << 8 | bytes[8]);
  }
}

TEST(ExtendedFloat, AgreesWithTheMachineOnEdges) {
  constexpr std::uint64_t one = std::uint64_t{1} << 63;
  const Extended cases[] = {
      encode(0x3FFF, one),                 // 1
      encode(0x8000, 0),                   // -0
      encode(0x3FFF, one | 0x400),         // tie, even below: stays
      encode(0x3FFF, one | 0xC00),         // tie, odd below: rounds up
      encode(0x3FFF, one | 0x401),         // above the tie
      encode(0x3FFF, ~std::uint64_t{0}),   // carries into the exponent
      encode(0x43FE, ~std::uint64_t{0}),   // rounds up to infinity
      encode(0x43FE, one),                 // largest binade of double
      encode(0x4400, one),                 // overflows
      encode(0x3C01, one),                 // smallest normal double
      encode(0x3C00, one),                 // largest subnormal binade
      encode(0x3BCD, one),                 // smallest subnormal
      encode(0x3BCC, one),                 // half of it: tie to zero
      encode(0x3BCC, one | 1),             // just above the half
      encode(0x3BCB, ~std::uint64_t{0}),   // below the half
      encode(0x3C00, ~std::uint64_t{0}),   // subnormal rounding to smallest normal
      encode(0x0000, 12345),               // extended subnormal
      encode(0x0000, one),                 // pseudo-denormal
      encode(0x7FFF, one),                 // infinity
      encode(0xFFFF, one),                 // -infinity
      encode(0x7FFF, one | 1),             // signalling NaN
      encode(0x7FFF, one | (one >> 1)),    // quiet NaN
      encode(0x3FFF, 0x7FFFFFFFFFFFFFFF),  // unnormal
  };
  for (const Extended& bytes : cases) expectSameAsMachine(bytes);
}

TEST(ExtendedFloat, AgreesWithTheMachineOnRandomValues) {
  std::mt19937_64 random(27);
  for (int i = 0; i < 20000; ++i) {
    std::uint16_t exponent = static_cast<std::uint16_t>(random());
    if (i % 2)
      exponent = static_cast<std::uint16_t>((exponent & 0x8000) | (0x3BC0 + (random() % 0x900)));
    expectSameAsMachine(encode(exponent, random() | (std::uint64_t{1} << 63)));
  }
}

}  // namespace
}  // namespace vstream
