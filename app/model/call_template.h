#pragma once
// Survey texts from templates: dotted tokens such as line.bearing or total.d_unit stand
// for the values of a call or of its area. The legal description, the short call list
// and the sketch window's call read-out all expand their templates here. Texts are
// Windows-1252 bytes.

#include <array>
#include <cstdint>
#include <string>

#include "app/model/survey_call.h"

namespace vorn {

struct ProgramState;
class TSketchFile;
class TVornwinRegistry;

// What the survey texts and side labels of a sketch are measured and worded by: the state
// of the program (its settings and call templates) and the sketch's unit of measure.
struct SurveyTerms {
  ProgramState& State;
  std::int32_t SketchUnit;

  TVornwinRegistry& Settings() const;
};
// The terms of the sketch: the state of the program it was made in and its unit.
SurveyTerms TermsOf(const TSketchFile& sketch);
// The terms of the active sketch window's survey texts: the state's settings and the
// active sketch's unit (feet when no sketch window is active).
SurveyTerms ActiveSketchTerms(ProgramState& state);

struct SurveyUnit {
  const char* LongName;   // at most 11 characters
  const char* ShortName;  // at most 3
  double FeetToUnit;      // shows a length
  double UnitToFeet;      // takes a typed length
};

inline constexpr std::size_t kSurveyUnitCount = 6;
// Feet, varas, chains, rods, arpents and meters, by the low 7 bits of "Unit Of Measure".
const std::array<SurveyUnit, kSurveyUnitCount>& SurveyUnits();
// Factors [from][to]: row 0 feet to each unit, column 0 each unit to feet; every other
// cell is 1.
using SurveyUnitFactorTable = std::array<std::array<double, kSurveyUnitCount>, kSurveyUnitCount>;
const SurveyUnitFactorTable& SurveyUnitFactors();
// The survey unit in which calls are typed and survey labels give distances, as an index
// into `SurveyUnits`: the one "Unit Of Measure" names, feet for an index outside the
// table. Its plain 0, the default, means a distance with the length suffix, which in a
// sketch measured in metres is the metre; feet are 0 with the abbreviation flag there.
std::size_t SurveyCallUnit(const SurveyTerms& terms);
// Whether survey labels end a distance with the survey call unit's abbreviation rather
// than the length suffix: any unit but plain feet, or feet with the abbreviation flag.
bool SurveyUnitAbbreviated(const TVornwinRegistry& settings);
// Stores the unit chosen for typing calls, keeping the abbreviation flag.
void SetSurveyCallUnit(const SurveyTerms& terms, std::size_t index);
// The factors that take a length in a survey unit to a length of a sketch of the unit and
// back: feet to a sketch in feet, the metre to a sketch in metres.
double SurveyUnitToSketch(std::int32_t sketchUnit, std::size_t index);
double SketchToSurveyUnit(std::int32_t sketchUnit, std::size_t index);
// The unit of the survey texts: in a sketch measured in feet the survey call unit; in
// one measured in metres the metre, lengths being metres there.
const SurveyUnit& CurrentSurveyUnit(const SurveyTerms& terms);
// An area of a sketch of the unit, in that unit squared, in square feet.
double SurveySquareFeet(std::int32_t sketchUnit, double sketchArea);

// How the survey dialogs take a bearing, by "Survey Bearing Type".
enum : int { kQuadrantBearing = 1, kAzimuthBearing = 2, kRadianBearing = 3 };
int SurveyBearingType(const TVornwinRegistry& settings);

// Degrees, minutes and seconds as 45° 30' 5" (Windows-1252 degree sign).
std::string FormatDms(std::int32_t degrees, std::int32_t minutes, std::int32_t seconds);

// The templates the survey texts are built from.
struct TCallTemplates {
  std::string TractHeaderTemplate;
  std::string LineCallTemplate;
  std::string CurveCallTemplate;
  std::string TangentCurveCallTemplate;
  std::string AcreageTemplate;
};

enum : std::uint8_t { kLongCalls = 0, kShortCalls = 1 };
const TCallTemplates& BuiltInCallTemplates(std::uint8_t mode);
// The state's CallTemplates become the built-in set of the mode.
void LoadCallTemplates(ProgramState& state, std::uint8_t mode);

// Replaces each token, first occurrence first, until none is left; the text stays
// within 255 characters once a token has been replaced. Error and square feet feed
// total.error, total.acreage and total.sqrft; lengths are given in the terms' unit.
std::string ExpandCallTemplate(const std::string& text, const SurveyCall& call, double error,
                               double squareFeet, const SurveyTerms& terms);

}  // namespace vorn
