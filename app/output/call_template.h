#pragma once
// Survey texts from templates: dotted tokens stand for the values of a call. This
// holds the tokens of the one-line call read-out: the short bearing, the distance and
// the unit's name.

#include <string>

#include "app/output/survey_call.h"

namespace vorn {

struct SurveyUnit {
  const char* LongName;
  const char* ShortName;
  double FeetToUnit;
  double UnitToFeet;
};

// By the low 7 bits of "Unit Of Measure"; feet for an index outside the table.
const SurveyUnit& CurrentSurveyUnit();

// Degrees, minutes and seconds as 45° 30' 5" (Windows-1252 degree sign).
std::string FormatDms(std::int32_t degrees, std::int32_t minutes, std::int32_t seconds);

// Replaces each token, first occurrence first, until none is left; the text stays
// within 255 characters once a token has been replaced.
std::string ExpandCallTemplate(const std::string& text, const SurveyCall& call, double error,
                               double squareFeet);

}  // namespace vorn
