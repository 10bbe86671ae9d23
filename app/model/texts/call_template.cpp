// The survey units, the two built-in template sets and the expansion of their tokens.

#include "app/model/call_template.h"

#include <algorithm>

#include "app/model/number_text.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/unit_tables.h"

namespace vorn {
namespace {

// Counted in bytes. ExpandCallTemplate holds a text to this length around each replacement.
constexpr std::size_t kMaxText = 255;

// Each row holds the long name, the short name, the units in a foot and the feet in a unit: 66
// feet times 0.0151515 is 1 chain. The "Unit Of Measure" setting stores a row's index, so
// reordering the rows changes what a stored setting means.
constexpr std::array<SurveyUnit, kSurveyUnitCount> kSurveyUnits{{
    {"Feet", "ft", 1.0, 1.0},
    {"Varas", "v", 0.3600000001008, 2.777777777},
    {"Chains", "c", 0.015151515151515152, 66.0},
    {"Rods", "r", 0.06060606060606061, 16.5},
    {"Arpents", "a", 0.005212948965229631, 191.83},
    {"Meters", "m", 0.3048000738591539, 3.2808391},
}};

// Must stay the index of the Meters row above.
constexpr std::size_t kMetersIndex = 5;

// A sketch measured in metres holds its lengths in metres, and its survey texts show
// them as they are.
constexpr SurveyUnit kSketchMetres{"Meters", "m", 1.0, 1.0};

// "Unit Of Measure": the survey unit's index in the low 7 bits; this flag shows the
// unit's abbreviation after a label's distance where the length suffix would follow.
constexpr std::int32_t kAbbreviationFlag = 0x80;

// Any other value is treated as feet.
bool inMetres(std::int32_t sketchUnit) { return sketchUnit == kUnitMetres; }

std::int32_t unitOfMeasure(const TVornwinRegistry& settings) {
  return settings.Integer(setting::cad::UnitOfMeasure);
}

// Opening, line, curve, tangent curve and closing text, in that order. The dotted names are tokens
// that ExpandCallTemplate replaces from kTokens.
const TCallTemplates kLongSet{
    "Beginning at a point of the Tract described by Metes and Bounds as follows:",
    "THENCE line.bearing, a distance of line.distance total.d_unit;",
    "THENCE along a curve to the curve.dir, said curve having a radius of curve.radius "
    "total.d_unit, a central angle of curve.a_angle, a chord which bears curve.c_bearing, a "
    "distance of curve.a_length total.d_unit;",
    "THENCE along a tangent curve to the curve.dir, said curve having a radius of curve.radius "
    "total.d_unit, a central angle of curve.a_angle, a distance of curve.a_length total.d_unit;",
    "Said tract containing total.acreage acres (total.sqrft sqft.) of land, more or less.",
};

// The same order as the long set, with an empty opening. The space after \xB1 also ends the
// escape: a hex digit placed directly behind it would be read as part of the character code.
const TCallTemplates kShortSet{
    "",
    "line.l.bearing line.distance total.d_unit",
    "C curve.l.dir ca = curve.a_angle r = curve.radius total.d_unit cb = curve.l.c_bearing "
    "curve.a_length total.d_unit",
    "tC curve.l.dir ca = curve.a_angle r = curve.radius total.d_unit cb = curve.l.c_bearing "
    "curve.a_length total.d_unit",
    "total.acreage acres \xB1 (total.sqrft sqft.)",
};

// By the codes of a call: quadrant letters 1 to 4, curve directions 1 and 2.
constexpr std::array<const char*, 5> kLongQuadrants{"None", "North", "South", "East", "West"};
constexpr std::array<const char*, 5> kShortQuadrants{"None", "N", "S", "E", "W"};
constexpr std::array<const char*, 3> kLongCurveDirections{"None", "Left", "Right"};
// Every entry must stay one letter long, the one for no direction included: ExpandCallTemplate
// inserts it for curve.l.dir and then erases the single character right after it.
constexpr std::array<const char*, 3> kShortCurveDirections{"N", "L", "R"};

template <std::size_t N>
const char* named(const std::array<const char*, N>& names, std::uint8_t code) {
  // A code beyond the table reads as entry 0 instead of running past the end.
  return code < names.size() ? names[code] : names[0];
}

std::string bearing(const std::array<const char*, 5>& names, std::uint8_t northSouth,
                    std::uint8_t eastWest, std::int32_t degrees, std::int32_t minutes,
                    std::int32_t seconds) {
  // With the short names, codes 1 and 3 and the angle 45, 10, 5 give N 45° 10' 5" E.
  return std::string(named(names, northSouth)) + " " + FormatDms(degrees, minutes, seconds) + " " +
         named(names, eastWest);
}

// A line's bearing, or the "Due" form of a bearing without both letters.
std::string lineBearing(const std::array<const char*, 5>& names, const SurveyCall& call) {
  if (call.NorthSouth && call.EastWest)
    return bearing(names, call.NorthSouth, call.EastWest, call.Degrees, call.Minutes, call.Seconds);
  if (call.NorthSouth) return std::string("Due ") + named(names, call.NorthSouth);
  // Any code but kEast ends up as West here, so a call with neither letter reads "Due West".
  return std::string("Due ") + named(names, call.EastWest == kEast ? kEast : kWest);
}

std::string twoDigits(std::int32_t value) {
  // 7 becomes 07, while 123 and -7 come out as they are.
  return (value >= 0 && value < 10 ? "0" : "") + std::to_string(value);
}

// The degrees, minutes or seconds part of a delta or chord angle: each shown only when
// it or a smaller part is not 0.
std::string anglePart(std::int32_t shown, bool present, const char* mark) {
  // An angle of 10, 0, 5 shows all three parts, 10, 0, 0 shows the degrees alone, and 0, 5, 0
  // shows 0 degrees and 5 minutes.
  return present ? std::to_string(shown) + mark : std::string();
}

std::string unitName(const SurveyTerms& terms) {
  const SurveyUnit& unit = CurrentSurveyUnit(terms);
  return terms.Settings().Boolean(setting::survey::SurveyShortCalls) ? unit.ShortName
                                                                     : unit.LongName;
}

std::int32_t decimals(const SurveyTerms& terms) {
  return terms.Settings().Integer(setting::cad::SurveyDecimalPrecision);
}

// Refers to the caller's call and terms instead of copying them, so it must not outlive the
// expansion it was made for.
struct Values {
  const SurveyCall& call;
  double error, squareFeet;
  const SurveyTerms& terms;
};

std::string inUnit(const Values& v, double feet) {
  // The value comes in the sketch's own unit. In a feet sketch with chains chosen, 132 becomes 2;
  // in a metres sketch the factor is 1 and the length stays unchanged.
  return FormatFixed(feet * CurrentSurveyUnit(v.terms).FeetToUnit, decimals(v.terms));
}

// The replacement is a plain function pointer, so the lambdas in kTokens can't capture anything
// and get all they need through Values.
struct Token {
  const char* name;
  std::string (*replacement)(const Values&);
};

// The position of curve.l.dir in kTokens, counted from 1. Adding or removing a token before it
// means changing this number too.
constexpr std::uint8_t kShortDirectionToken = 15;

// In the order expansion visits them; token n is entry n - 1.
constexpr std::array<Token, 29> kTokens{{
    {"line.bearing", [](const Values& v) { return lineBearing(kLongQuadrants, v.call); }},
    {"line.distance", [](const Values& v) { return inUnit(v, v.call.Distance); }},
    {"curve.dir",
     [](const Values& v) { return std::string(named(kLongCurveDirections, v.call.CurveDir)); }},
    {"curve.radius", [](const Values& v) { return inUnit(v, v.call.Radius); }},
    {"curve.a_angle",
     [](const Values& v) {
       return FormatDms(v.call.DeltaDegrees, v.call.DeltaMinutes, v.call.DeltaSeconds);
     }},
    {"curve.a_length", [](const Values& v) { return inUnit(v, v.call.Length); }},
    {"curve.c_bearing",
     [](const Values& v) {
       return bearing(kLongQuadrants, v.call.NorthSouth, v.call.EastWest, v.call.ChordDegrees,
                      v.call.ChordMinutes, v.call.ChordSeconds);
     }},
    {"curve.c_length", [](const Values& v) { return inUnit(v, v.call.Length); }},
    {"curve.t_length", [](const Values& v) { return inUnit(v, v.call.Length); }},
    {"total.d_unit", [](const Values& v) { return unitName(v.terms); }},
    {"total.acreage",
     [](const Values& v) {
       // The area is already in square feet whatever the survey unit, so it bypasses inUnit: 87120
       // gives 2 acres.
       return FormatFixed(v.squareFeet / kSquareFeetPerAcre, decimals(v.terms));
     }},
    {"total.sqrft", [](const Values& v) { return FormatFixed(v.squareFeet, decimals(v.terms)); }},
    {"total.error", [](const Values& v) { return inUnit(v, v.error); }},
    {"line.l.bearing", [](const Values& v) { return lineBearing(kShortQuadrants, v.call); }},
    {"curve.l.dir",
     [](const Values& v) { return std::string(named(kShortCurveDirections, v.call.CurveDir)); }},
    {"curve.l.c_bearing",
     [](const Values& v) {
       return bearing(kShortQuadrants, v.call.NorthSouth, v.call.EastWest, v.call.ChordDegrees,
                      v.call.ChordMinutes, v.call.ChordSeconds);
     }},
    {"line.degrees", [](const Values& v) { return twoDigits(v.call.Degrees) + "\xB0 "; }},
    {"line.minutes", [](const Values& v) { return twoDigits(v.call.Minutes) + "' "; }},
    {"line.seconds", [](const Values& v) { return twoDigits(v.call.Seconds) + "\" "; }},
    {"arc.degrees",
     [](const Values& v) {
       const SurveyCall& c = v.call;
       return anglePart(c.DeltaDegrees, c.DeltaDegrees || c.DeltaMinutes || c.DeltaSeconds,
                        "\xB0 ");
     }},
    {"arc.minutes",
     [](const Values& v) {
       return anglePart(v.call.DeltaMinutes, v.call.DeltaMinutes || v.call.DeltaSeconds, "' ");
     }},
    {"arc.seconds",
     [](const Values& v) { return anglePart(v.call.DeltaSeconds, v.call.DeltaSeconds, "\" "); }},
    {"chord.degrees",
     [](const Values& v) {
       const SurveyCall& c = v.call;
       return anglePart(c.ChordDegrees, c.ChordDegrees || c.ChordMinutes || c.ChordSeconds,
                        "\xB0 ");
     }},
    {"chord.minutes",
     [](const Values& v) {
       return anglePart(v.call.ChordMinutes, v.call.ChordMinutes || v.call.ChordSeconds, "' ");
     }},
    {"chord.seconds",
     [](const Values& v) { return anglePart(v.call.ChordSeconds, v.call.ChordSeconds, "\" "); }},
    {"line.ns",
     [](const Values& v) {
       // A missing letter gives nothing here, where named() alone would give "None". The spaces
       // are part of the pieces: line.ns, line.degrees, line.minutes, line.seconds and line.ew set
       // side by side read N  45° 07' 09"  E.
       return v.call.NorthSouth ? named(kShortQuadrants, v.call.NorthSouth) + std::string("  ")
                                : std::string();
     }},
    {"line.ew",
     [](const Values& v) {
       return v.call.EastWest ? " " + std::string(named(kShortQuadrants, v.call.EastWest))
                              : std::string();
     }},
    {"line.dirns",
     [](const Values& v) {
       return v.call.NorthSouth ? named(kLongQuadrants, v.call.NorthSouth) + std::string("  ")
                                : std::string();
     }},
    {"line.direw",
     [](const Values& v) {
       return v.call.EastWest ? " " + std::string(named(kLongQuadrants, v.call.EastWest))
                              : std::string();
     }},
}};

// Taking the smaller length keeps resize from padding a short text with null characters.
void cut(std::string& text) { text.resize(std::min(text.size(), kMaxText)); }

}  // namespace

const std::array<SurveyUnit, kSurveyUnitCount>& SurveyUnits() { return kSurveyUnits; }

// The row is the unit converted from and the column the unit converted to, both by index in
// kSurveyUnits: [0][2] turns feet into chains and [2][0], which is 66, turns chains into feet. The
// table is built once, on the first call.
const SurveyUnitFactorTable& SurveyUnitFactors() {
  static const SurveyUnitFactorTable table = [] {
    SurveyUnitFactorTable factors;
    for (auto& row : factors) row.fill(1.0);
    for (std::size_t unit = 0; unit < kSurveyUnitCount; ++unit) {
      factors[0][unit] = kSurveyUnits[unit].FeetToUnit;
      factors[unit][0] = kSurveyUnits[unit].UnitToFeet;
    }
    return factors;
  }();
  return table;
}

// The state's registry must be set before any terms are used, as it is dereferenced unchecked. The
// result can be written to even through const terms, which SetSurveyCallUnit relies on.
TVornwinRegistry& SurveyTerms::Settings() const { return *State.VornwinRegistry; }

SurveyTerms TermsOf(const TSketchFile& sketch) { return {sketch.State, sketch.Measurement}; }

// Takes the unit from the active sketch, where TermsOf takes it from the sketch it is given.
SurveyTerms ActiveSketchTerms(ProgramState& state) { return {state, ActiveSketchUnit()}; }

std::size_t SurveyCallUnit(const SurveyTerms& terms) {
  const auto index = static_cast<std::size_t>(unitOfMeasure(terms.Settings()) & 0x7F);
  // An index the table doesn't have falls back to feet.
  if (index >= kSurveyUnitCount) return 0;
  // In a metres sketch a setting of 0 means that no unit was chosen, and the answer is Meters.
  // Feet chosen on purpose is stored as 0x80, which counts as abbreviated and so keeps index 0.
  return !SurveyUnitAbbreviated(terms.Settings()) && inMetres(terms.SketchUnit) ? kMetersIndex
                                                                                : index;
}

bool SurveyUnitAbbreviated(const TVornwinRegistry& settings) {
  // Tests the whole low byte, not just the flag: a unit other than feet counts as abbreviated even
  // with the flag clear.
  return (unitOfMeasure(settings) & 0xFF) != 0;
}

void SetSurveyCallUnit(const SurveyTerms& terms, std::size_t index) {
  // Feet has index 0, which without the flag would read back as Meters in a metres sketch, so the
  // flag is forced on there. In other cases the stored flag is kept: choosing chains while 0x80 is
  // stored writes 0x82.
  const bool feetInMetres = index == 0 && inMetres(terms.SketchUnit);
  const std::int32_t flag =
      feetInMetres ? kAbbreviationFlag : unitOfMeasure(terms.Settings()) & kAbbreviationFlag;
  terms.Settings().SetInteger(setting::cad::UnitOfMeasure, flag | static_cast<std::int32_t>(index));
}

double SurveyUnitToSketch(std::int32_t sketchUnit, std::size_t index) {
  // Two chains in a feet sketch are 2 * 66 = 132. An index outside the table makes at() throw
  // std::out_of_range.
  if (!inMetres(sketchUnit)) return kSurveyUnits.at(index).UnitToFeet;
  // Answered directly, so that metres don't pick up rounding from a trip through feet.
  if (index == kMetersIndex) return 1;
  // Unit to feet, then feet to metres: one chain is 66 * 0.3048, about 20.117 metres.
  return kSurveyUnits.at(index).UnitToFeet * kSurveyUnits[kMetersIndex].FeetToUnit;
}

double SketchToSurveyUnit(std::int32_t sketchUnit, std::size_t index) {
  if (!inMetres(sketchUnit)) return kSurveyUnits.at(index).FeetToUnit;
  if (index == kMetersIndex) return 1;
  // The way back, metres to feet to the unit: 20.117 metres are about 66 feet, or 1 chain.
  return kSurveyUnits[kMetersIndex].UnitToFeet * kSurveyUnits.at(index).FeetToUnit;
}

const SurveyUnit& CurrentSurveyUnit(const SurveyTerms& terms) {
  // A metres sketch ignores the unit setting here. Both results are constants of this file, so the
  // reference stays valid.
  return inMetres(terms.SketchUnit) ? kSketchMetres : kSurveyUnits[SurveyCallUnit(terms)];
}

double SurveySquareFeet(std::int32_t sketchUnit, double sketchArea) {
  const double feet = inMetres(sketchUnit) ? kSurveyUnits[kMetersIndex].UnitToFeet : 1;
  // The factor is for lengths, so an area takes it twice: 100 square metres are 100 * 3.2808391 *
  // 3.2808391, about 1076.39 square feet.
  return sketchArea * feet * feet;
}

int SurveyBearingType(const TVornwinRegistry& settings) {
  return settings.Integer(setting::survey::SurveyBearingType);
}

// Does not pad: 5, 7, 9 gives 5° 7' 9", unlike the line.minutes and line.seconds tokens, which go
// through twoDigits.
std::string FormatDms(std::int32_t degrees, std::int32_t minutes, std::int32_t seconds) {
  return std::to_string(degrees) + "\xB0 " + std::to_string(minutes) + "' " +
         std::to_string(seconds) + "\"";
}

const TCallTemplates& BuiltInCallTemplates(std::uint8_t mode) {
  // Every mode other than kShortCalls gets the long set.
  return mode == kShortCalls ? kShortSet : kLongSet;
}

// Replaces the templates held in the state, so changes made to them there are lost.
void LoadCallTemplates(ProgramState& state, std::uint8_t mode) {
  state.CallTemplates = BuiltInCallTemplates(mode);
}

// Goes through kTokens in order and replaces every occurrence of one token before turning to the
// next. Each search starts again from the beginning of the text, replaced parts included, so a
// replacement must never contain its own token's name or the loop would not end.
std::string ExpandCallTemplate(const std::string& text, const SurveyCall& call, double error,
                               double squareFeet, const SurveyTerms& terms) {
  const Values values{call, error, squareFeet, terms};
  std::string result = text;
  for (std::size_t number = 1; number <= kTokens.size(); ++number) {
    const Token& token = kTokens[number - 1];
    const std::string name = token.name;
    for (std::size_t at = result.find(name); at != std::string::npos; at = result.find(name)) {
      // The template itself may be longer than the limit, so it is cut before anything is put in.
      cut(result);
      // A token that the cut took away is gone.
      if (at >= result.size()) break;
      // The cut may have gone through the token. With line.bearing at 250 only 5 of its characters
      // are left; erase stops at the end of the text, and the replacement then gets those 5
      // places.
      result.erase(at, name.size());
      const std::string replacement = token.replacement(values);
      // The short curve direction takes the place of the character before it too, so
      // that "C curve.l.dir" reads "CL".
      if (number == kShortDirectionToken && at > 0) {
        // For "C curve.l.dir ca" the erased token leaves "C  ca" with at = 2. Inserting L at 1
        // gives "CL  ca", and erasing the character at 2, the space that stood before the token,
        // gives "CL ca". A token at the very start has nothing before it and takes the other
        // branch.
        result.insert(at - 1, replacement);
        result.erase(at, 1);
      } else {
        result.insert(at, replacement);
      }
      cut(result);
    }
  }
  return result;
}

}  // namespace vorn
