#include "kernel/kvformat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <span>
#include <string>

namespace {

struct Case {
  int32_t style;
  int32_t precision;
  double value;
  const char* text;
};

std::string lengthText(int32_t style, int32_t precision, double value) {
  char buffer[400];
  const int32_t length = kv_format_length_measure(style, precision, value, buffer);
  EXPECT_EQ(length, static_cast<int32_t>(std::string(buffer).size()));
  return buffer;
}

std::string angleText(int32_t style, int32_t precision, double angle) {
  char buffer[400];
  const int32_t length = kv_format_angle_measure(style, precision, angle, buffer);
  EXPECT_EQ(length, static_cast<int32_t>(std::string(buffer).size()));
  return buffer;
}

const Case lengthCases[] = {
    {1, 2, 1234.5, "1.23E+03"},
    {1, 3, -0.000125, "-1.250E-04"},
    {2, 3, 3.14159, "3.142"},
    {2, -1, 1.5, "1.500000"},
    {9, 1, 2.25, "2.2"},
    // Engineering: feet and decimal inches.
    {3, 1, 0, "0'-0.0\""},
    {3, 1, 5e-8, "0'-0.0\""},
    {3, 1, 0.5, "0'-6.0\""},
    {3, 1, -2.25, "-2'-3.0\""},
    {3, 1, 3, "3'-0.0\""},
    {3, 2, -0.25, "-0'-3.00\""},
    {3, 2, 1.5, "1'-6.00\""},
    // Inches that round to 12 carry into the feet.
    {3, 1, 2.99999, "3'-0.0\""},
    {3, 1, 0.99999, "1'-0.0\""},
    {3, 4, 2.99999, "2'-11.9999\""},
    // Architectural: feet, whole inches and a reduced fraction.
    {4, 16, 1.0625, "1'-3/4\""},
    {4, 8, 12.5416667, "12'-6 1/2\""},
    {4, 8, 12.0, "12'-\""},
    {4, 8, 12.5, "12'-6 \""},
    {4, 64, (5.0 / 64.0 + 0.0001) / 12.0, "5/64\""},
    {4, 8, -0.5416667, "-6 1/2\""},
    {4, 8, -1.5, "-1'-6 \""},
    {4, 8, 0.001, "0'-0.0\""},
    {4, 7, 0.5, "0'-6.0000000\""},
    {4, 0, 0.5, "0'-6\""},
    // Fractional: a whole number and a reduced fraction.
    {5, 8, 2.5, "2 1/2"},
    {5, 8, 2.01, "2"},
    {5, 8, -2.5, "-2 1/2"},
    {5, 4, 3.75, "3 3/4"},
    {5, 16, 2.75, "2  3/4"},
    {5, 16, 2.6875, "2 11/16"},
    {5, 8, 0, "0'-0.0\""},
    {5, 3, 1.5, "1'-6.000\""},
};

void expectLengthTexts(std::span<const Case> cases) {
  for (const auto& c : cases)
    EXPECT_EQ(lengthText(c.style, c.precision, c.value), c.text)
        << "style " << c.style << ", precision " << c.precision << ", " << c.value;
}

TEST(LengthFormat, StylesAndEdgeCases) { expectLengthTexts(lengthCases); }

// Values a hair below a whole foot, at precisions 0 to 4: styles 3, and 4 and
// 5 with a precision that is no denominator, carry the inches into the next
// foot and keep the precision; denominators floor and so never carry.
const Case carryCases[] = {
    {2, 0, 10.9999999, "11"},
    {2, 2, 10.9999999, "11.00"},
    {2, 4, -10.9999999, "-11.0000"},
    {3, 0, 10.9999999, "11'-0\""},
    {3, 1, 10.9999999, "11'-0.0\""},
    {3, 2, 10.9999999, "11'-0.00\""},
    {3, 3, 10.9999999, "11'-0.000\""},
    {3, 4, 10.9999999, "11'-0.0000\""},
    {3, 2, -10.9999999, "-11'-0.00\""},
    {3, 3, 0.9999999, "1'-0.000\""},
    {3, 3, -0.9999999, "-1'-0.000\""},
    {4, 0, 10.9999999, "11'-0\""},
    {4, 3, -10.9999999, "-11'-0.000\""},
    {4, 1, 10.9999999, "10'-11 \""},
    {4, 2, 10.9999999, "10'-11 1/2\""},
    {4, 4, -10.9999999, "-10'-11 3/4\""},
    {5, 0, -10.9999999, "-11'-0\""},
    {5, 3, 10.9999999, "11'-0.000\""},
    {5, 1, 10.9999999, "11"},
    {5, 2, 10.9999999, "10 1/2"},
    {5, 4, -10.9999999, "-10 3/4"},
};

TEST(LengthFormat, CarriesIntoTheNextFootKeepThePrecision) { expectLengthTexts(carryCases); }

TEST(LengthFormat, ValuesThatAreNotNumbersAreWrittenAsDecimals) {
  EXPECT_EQ(lengthText(4, 8, std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(lengthText(5, 8, -std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(lengthText(3, 2, std::numeric_limits<double>::quiet_NaN()), "nan");
  EXPECT_EQ(kv_format_length_measure(2, 2, 1.0, nullptr), 0);
}

const Case angleCases[] = {
    // Bearings: an axis is its letter, otherwise the angle from north or south.
    {4, 0, 0, "E"},
    {4, 0, 90, "N"},
    {4, 0, 180, "W"},
    {4, 0, 270, "S"},
    {4, 0, 360, "E"},
    {4, 0, 45, "N 45d 0'0E"},
    {4, 0, 135, "N 45d 0'0W"},
    {4, 0, 225, "S 45d 0'0W"},
    {4, 0, 315, "S 45d 0'0E"},
    {4, 2, 100.5, "N 10d30'0.00W"},
    {4, 1, 300.25, "S 30d15'0.0E"},
    // Degrees, minutes and seconds; seconds that round to 60 carry.
    {1, 2, 45.5125, " 45d30'45.00"},
    {1, 0, 10.9999999, " 11d 0'0"},
    {1, 0, 359.99999, "  0d 0'0"},
    {1, 2, 359.99999, "359d59'59.96"},
    {1, -2, 7.25, "  7d15'0"},
    // Grads and radians.
    {2, 0, 90, "100g"},
    {2, 2, 90, "100.00g"},
    {2, 0, 9, " 10g"},
    {3, 4, 180, "3.1416r"},
    {3, 0, 10, "  0r"},
    // Decimal degrees, brought into one turn.
    {0, 1, 370, "10.0"},
    {0, 0, -30, "330"},
    {7, 2, 45, "45.00"},
    {0, -3, 12.7, "13"},
};

TEST(AngleFormat, StylesAndEdgeCases) {
  for (const auto& c : angleCases)
    EXPECT_EQ(angleText(c.style, c.precision, c.value), c.text)
        << "style " << c.style << ", precision " << c.precision << ", " << c.value;
}

TEST(AngleFormat, HugeAndNonFiniteAngles) {
  EXPECT_EQ(angleText(1, 0, std::numeric_limits<double>::infinity()), "inf");
  EXPECT_LE(angleText(0, 0, 1e300).size(), 3u);  // some angle of one turn, found at once
  EXPECT_EQ(kv_format_angle_measure(4, 0, 45.0, nullptr), 0);
}

// A Qt program sets LC_NUMERIC from the environment; the texts must not change.
TEST(MeasureFormat, IndependentOfTheProcessLocale) {
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  const char* commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8",  "fr_FR.UTF-8",
                                "fr_FR.utf8",  "nl_NL.UTF-8", "ru_RU.UTF-8"};
  bool found = false;
  for (const char* name : commaLocales)
    if (std::setlocale(LC_NUMERIC, name)) {
      found = true;
      break;
    }
  if (!found) GTEST_SKIP() << "no locale with a decimal comma is installed";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  for (const auto& c : lengthCases)
    EXPECT_EQ(lengthText(c.style, c.precision, c.value), c.text) << c.value;
  for (const auto& c : angleCases)
    EXPECT_EQ(angleText(c.style, c.precision, c.value), c.text) << c.value;
  std::setlocale(LC_NUMERIC, previous.c_str());
}

}  // namespace
