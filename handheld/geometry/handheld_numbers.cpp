/*
 * Rounds, converts and counts the digits of numbers, and turns them into text and back.
 * RoundHalfAway is the base: RoundTo scales through it, the unit conversions use RoundTo with four
 * decimals, and IntegerDigits counts the digits of its result. The text routines size their output
 * from those counts or from fixed notation, with decimals held to 0 to 17.
 */
#include "handheld/geometry/handheld_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "handheld/geometry/plane_geometry.h"
#include "handheld/lists/wide_text.h"

namespace pvfiles {

namespace {

// The text routines take decimals from callers; a sane bound keeps formats finite.
int32_t ClampDecimals(int32_t decimals) { return std::clamp(decimals, 0, 17); }

// The longest double has 309 integer digits; with sign, point and 17 decimals that makes 328
// characters, within the buffer.
std::string Fixed(double x, int32_t decimals) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed,
                                    ClampDecimals(decimals));
  return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
}

}  // namespace

// 2.5 truncates to 2 with 0.5 left and becomes 3; -2.5 becomes -3. For 3e9 the remainder is still
// taken from the unclamped x, so the step goes one past the int32 range; int64 holds that until
// the final clamp.
int32_t RoundHalfAway(double x) {
  if (std::isnan(x)) return 0;
  const double t = std::trunc(std::clamp(x, -2147483648.0, 2147483647.0));
  int64_t rounded = static_cast<int64_t>(t);
  if (x - t >= 0.4999999) ++rounded;
  if (x - t <= -0.4999999) --rounded;
  return static_cast<int32_t>(std::clamp<int64_t>(rounded, INT32_MIN, INT32_MAX));
}

// The scaled value passes through int32, so with four decimals the result stays between
// -214748.3648 and 214748.3647.
double RoundTo(double x, int32_t decimals) {
  const double scale = std::pow(10.0, decimals);
  return RoundHalfAway(x * scale) / scale;
}

// One metre gives 3.2808 feet, and FeetToMetres turns that back into 1.
double MetresToFeet(double x) { return RoundTo(x * 3.28083989501312, 4); }
double FeetToMetres(double x) { return RoundTo(x * 0.3048, 4); }
double SquareMetresToSquareFeet(double x) { return RoundTo(x * 10.7639104167097, 4); }
double SquareFeetToSquareMetres(double x) { return RoundTo(x * 0.09290304, 4); }

// Counts after rounding, so 9.6 has two digits; 0 has one. Callers here pass absolute values,
// since the loop stops at once for a negative number.
int32_t IntegerDigits(double x) {
  int32_t value = RoundHalfAway(x);
  int32_t digits = 1;
  while ((value /= 10) > 0) ++digits;
  return digits;
}

// 0.25 leaves 0.5 and then 0, giving 2. Fractions that binary cannot hold exactly may run on until
// max; infinity and NaN give 0.
int32_t FractionDigits(double x, int32_t max) {
  double fraction = std::fabs(x - std::trunc(x));
  int32_t digits = 0;
  while (fraction != 0 && digits < max && std::isfinite(fraction)) {
    fraction *= 10;
    fraction -= std::trunc(fraction);
    ++digits;
  }
  return digits;
}

// A negative result marks a fraction: 12 gives 2, 12.25 gives -4, and 0.25 gives -2 because no
// integer digit is counted below 0.5.
int32_t DigitCount(double x, int32_t max) {
  const int32_t integer = std::fabs(x) < 0.5 ? 0 : IntegerDigits(std::fabs(x));
  const int32_t fraction = FractionDigits(x, max);
  return fraction == 0 ? integer : -(integer + fraction);
}

double AbsDouble(double x) { return std::fabs(x); }
// The absolute value of INT32_MIN does not fit in int32, so the largest value stands in for it.
int32_t AbsInt(int32_t x) { return x == INT32_MIN ? INT32_MAX : std::abs(x); }
double Square(double x) { return x * x; }
double DegToRad(double x) { return x * kPi / 180; }
double RadToDeg(double x) { return x * 180 / kPi; }
double MaxDouble(double a, double b) { return std::max(a, b); }
double MinDouble(double a, double b) { return std::min(a, b); }

bool WideEqualN(const char16_t* a, const char16_t* b, int32_t n) {
  if (!a || !b) return false;
  // With n = 1, "abc" and "abd" agree; with n = 2 the third characters are compared too and
  // differ.
  for (int32_t i = 0; i <= n; ++i) {
    if (a[i] != b[i]) return false;
    if (a[i] == 0) return true;
  }
  return true;
}

double WideToNumber(const char16_t* text) {
  if (!text) return 0;
  const std::string narrow = Utf16ToUtf8(text);
  // from_chars takes neither leading spaces nor a plus sign, so both are skipped first. Text after
  // the number is ignored, and a failed parse leaves value at 0.
  const char* first = narrow.c_str();
  while (*first == ' ') ++first;
  if (*first == '+') ++first;
  double value = 0;
  std::from_chars(first, narrow.c_str() + narrow.size(), value);
  return value;
}

char16_t* WideConcat(const char16_t* a, const char16_t* b) {
  std::u16string joined;
  if (a) joined += a;
  if (b) joined += b;
  return NewWideCopy(joined.c_str());
}

char16_t* NumberToWide(double x, int32_t decimals) {
  // For 12.5 with 2 decimals: four digits, width 6, so "12.5" becomes "0012.5". For -12.5 the
  // zeros go in behind the sign, giving "-012.5".
  const int32_t digits = std::min(IntegerDigits(std::fabs(x)) + ClampDecimals(decimals), 17);
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, digits);
  std::string text = result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
  const std::size_t width = static_cast<std::size_t>(digits) + 2;
  if (text.size() < width) {
    const std::size_t at = text.starts_with('-') ? 1 : 0;
    text.insert(at, width - text.size(), '0');
  }
  return NewWideCopy(Utf8ToUtf16(text).c_str());
}

// 12.5 with 2 decimals passes through "12.50" and ends as "1250"; the caller has to remember where
// the point was.
CountedNarrowString NumberToNarrowString(double x, int32_t decimals) {
  std::string text = Fixed(x, decimals);
  std::erase(text, '-');
  std::erase(text, '.');
  return CountedNarrowString(text.c_str());
}

CountedWideString NumberToWideString(double x, int32_t decimals) {
  const CountedNarrowString narrow = NumberToNarrowString(x, decimals);
  return CountedWideString(Utf8ToUtf16(narrow.Text() ? narrow.Text() : "").c_str());
}

}  // namespace pvfiles
