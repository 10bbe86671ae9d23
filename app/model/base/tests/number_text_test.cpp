// Fixed notation: the decimals asked for within 0 to 15, and values of any size whole.

#include <gtest/gtest.h>

#include <string>

#include "app/model/number_text.h"

namespace vorn {
namespace {

TEST(NumberText, FixedWithTheDecimalsAskedFor) {
  struct Case {
    double value;
    std::int32_t decimals;
    std::string text;
  };
  const Case cases[] = {{1234.5678, 2, "1234.57"},
                        {0.1, 3, "0.100"},
                        {-3, 1, "-3.0"},
                        {7.25, -1, "7"},
                        {0.5, 20, "0.500000000000000"}};
  for (const Case& c : cases)
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

// Halves go away from zero, as figures checked by hand do; a value typed as a half is
// one though its double lies a little below it.
TEST(NumberText, HalvesRoundAwayFromZero) {
  struct Case {
    double value;
    std::int32_t decimals;
    std::string text;
  };
  const Case cases[] = {{128.625, 2, "128.63"},  {-128.625, 2, "-128.63"},
                        {150.25, 1, "150.3"},    {0.125, 2, "0.13"},
                        {2.5, 0, "3"},           {-0.5, 0, "-1"},
                        {1.005, 2, "1.01"},      {128.6249, 2, "128.62"},
                        {128.6251, 2, "128.63"}, {150.25, 3, "150.250"},
                        {0.0625, 3, "0.063"},    {1e15 + 0.5, 0, "1000000000000001"}};
  for (const Case& c : cases)
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

// A recalculation leaves a half a hair below itself, 100.12499999994179 for 100.125: taken to
// the eight decimals a breakdown keeps, it is the half again and rounds as one. What lies
// beyond the noise still counts, and a carry runs through every digit.
TEST(NumberText, ARecalculatedHalfRoundsAsTheHalf) {
  struct Case {
    double value;
    std::int32_t decimals;
    std::string text;
  };
  const Case cases[] = {{100.12499999994179, 2, "100.13"},
                        {-100.12499999994179, 2, "-100.13"},
                        {100.12499999994179, 8, "100.12500000"},
                        {202.49999999997, 0, "203"},
                        {100.124999995, 2, "100.13"},
                        {100.12499999, 2, "100.12"},
                        {100.1249, 3, "100.125"},
                        {9.995, 2, "10.00"},
                        {-99.9999999999, 2, "-100.00"},
                        {999.5, 0, "1000"},
                        {0.00000000499, 2, "0.00"},
                        {1e-20, 15, "0.000000000000000"}};
  for (const Case& c : cases)
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
}

// A record that carries the figure as a number carries what its text says.
TEST(NumberText, RoundFixedIsTheNumberOfTheText) {
  EXPECT_EQ(RoundFixed(100.12499999994179, 2), 100.13);
  EXPECT_EQ(RoundFixed(-100.125, 2), -100.13);
  EXPECT_EQ(RoundFixed(1200, 2), 1200.0);
  EXPECT_EQ(RoundFixed(202.5, 0), 203.0);
  EXPECT_EQ(RoundFixed(1e300, 2), 1e300);
}

TEST(NumberText, LargeValueKeepsAllItsDigits) {
  const std::string text = FormatFixed(1e300, 2);
  EXPECT_EQ(text.size(), 301u + 3u);
  EXPECT_EQ(text.substr(0, 17), "10000000000000000");
  EXPECT_EQ(text.substr(text.size() - 3), ".00");
}

}  // namespace
}  // namespace vorn
