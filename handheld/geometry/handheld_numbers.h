#pragma once
// The handheld's rounding, unit factors (the international foot) and digit counts,
// and the texts it makes of numbers.

#include <cstdint>

#include "handheld/lists/counted_string.h"

namespace pvfiles {

// The nearest int32, halves away from zero (a tolerance of 1e-7 below the half);
// values beyond the int32 range are clamped to it.
int32_t RoundHalfAway(double x);
double RoundTo(double x, int32_t decimals);

double MetresToFeet(double x);
double FeetToMetres(double x);
double SquareMetresToSquareFeet(double x);
double SquareFeetToSquareMetres(double x);

int32_t IntegerDigits(double x);
int32_t FractionDigits(double x, int32_t max);
int32_t DigitCount(double x, int32_t max);

double AbsDouble(double x);
int32_t AbsInt(int32_t x);
double Square(double x);
double DegToRad(double x);
double RadToDeg(double x);
double MaxDouble(double a, double b);
double MinDouble(double a, double b);

// True when both texts are set and agree through the character after the first n,
// or through a common end.
bool WideEqualN(const char16_t* a, const char16_t* b, int32_t n);
// The decimal value of the text; 0 for none or no number.
double WideToNumber(const char16_t* text);
// A new text of a then b (a null part skipped), freed with delete[].
char16_t* WideConcat(const char16_t* a, const char16_t* b);
// x in general format with IntegerDigits(|x|) + decimals significant digits,
// zero-padded to the width of those digits, a sign and a point; freed with delete[].
char16_t* NumberToWide(double x, int32_t decimals);
// The digits of x with that many decimals, without sign and point.
CountedNarrowString NumberToNarrowString(double x, int32_t decimals);
CountedWideString NumberToWideString(double x, int32_t decimals);

}  // namespace pvfiles
