// Lengths as text: scientific, decimal, and for values in feet the
// engineering, architectural and fractional styles. The inch sign is the
// double quote.

#include "kernel/kvformat.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/numbers/measure_text.h"

#include <cmath>
#include <string>

namespace {

using kv::eps;
constexpr const char* noLength = "0'-0.0\"";

struct Fraction {
  int numerator;
  int denominator;
};

// Halves both while the numerator is even; the numerator is not 0.
Fraction reduced(int numerator, int denominator) {
  while (numerator % 2 == 0) {
    numerator /= 2;
    denominator /= 2;
  }
  return {numerator, denominator};
}

bool isFractionDenominator(int precision) {
  for (int denominator = 1; denominator <= 64; denominator *= 2)
    if (precision == denominator) return true;
  return false;
}

// Feet and decimal inches. Inches that round to 12 at the precision carry into
// the feet, so that 2.99999 is written 3'-0.0" and never 2'-12.0"; the carried
// 0 inches keep the precision (10.9999999 at 2 decimals is 11'-0.00").
std::string engineering(double value, int precision) {
  if (kv_parmzero(value, eps)) return noLength;
  const std::string sign = value < 0.0 ? "-" : "";
  const double length = std::fabs(value);
  const double feet = std::floor(length);
  const double inches = (length - feet) * 12.0;
  const std::string inchText = kv::fixedText(inches, precision);
  if (inchText == kv::fixedText(12.0, precision))
    return sign + kv::fixedText(feet + 1.0, 0) + "'-" + kv::fixedText(0.0, precision) + "\"";
  if (kv_parmzero(feet, eps)) return sign + "0'-" + inchText + "\"";
  if (kv_parmzero(inches, eps)) return sign + kv::fixedText(feet, 0) + "'-0.0\"";
  return sign + kv::fixedText(feet, 0) + "'-" + inchText + "\"";
}

// Feet, whole inches and the fraction of an inch below, each left out when 0:
// 12.5416667 with 8ths is 12'-6 1/2", 12.0 is 12'-".
std::string architectural(double value, int denominator) {
  if (kv_parmzero(value, eps)) return noLength;
  const double length = std::fabs(value);
  const double feet = std::floor(length);
  const double rest = length - feet;
  int inches = 0;
  int numerator = 0;
  if (rest > eps) {
    const double allInches = rest * 12.0;
    inches = static_cast<int>(std::floor(allInches));
    numerator = static_cast<int>(std::floor((allInches - inches) * denominator));
  }
  if (feet == 0.0 && inches == 0 && numerator == 0) return noLength;

  std::string text = value < 0.0 ? "-" : "";
  if (feet != 0.0) text += kv::fixedText(feet, 0) + "'-";
  if (inches != 0) text += std::to_string(inches) + " ";
  if (numerator != 0) {
    const Fraction fraction = reduced(numerator, denominator);
    text += std::to_string(fraction.numerator) + "/" + std::to_string(fraction.denominator);
  }
  return text + "\"";
}

// A whole number and the fraction below it: 3.75 with 4ths is 3 3/4. The
// numerator's field is as wide as the count of parts before the reduction.
std::string fractional(double value, int denominator) {
  if (kv_parmzero(value, eps)) return noLength;
  const double length = std::fabs(value);
  const double whole = std::floor(length);
  const double rest = length - whole;
  const int parts = static_cast<int>(std::floor(denominator * rest));
  if (rest <= eps || parts == 0) return kv::fixedText(value, 0);
  const Fraction fraction = reduced(parts, denominator);
  return (value < 0.0 ? "-" : "") + kv::fixedText(whole, 0) + " " +
         kv::rightAligned(std::to_string(fraction.numerator), parts < 10 ? 1 : 2) + "/" +
         std::to_string(fraction.denominator);
}

// A value that is not a finite number has no feet or inches; it is written as
// a decimal in every style.
std::string lengthText(int style, int precision, double value) {
  if (!std::isfinite(value)) return kv::fixedText(value, precision);
  switch (style) {
    case 1: return kv::scientificText(value, precision);
    case 3: return engineering(value, precision);
    case 4:
      return isFractionDenominator(precision) ? architectural(value, precision)
                                              : engineering(value, precision);
    case 5:
      return isFractionDenominator(precision) ? fractional(value, precision)
                                              : engineering(value, precision);
    default: return kv::fixedText(value, precision);
  }
}

}  // namespace

extern "C" int32_t kv_format_length_measure(int32_t style, int32_t precision, double value,
                                            char* buffer) {
  return kv::writeMeasure(buffer, "kv_format_length_measure",
                          [&] { return lengthText(style, precision, value); });
}
