// The tokens of the one-line call read-out in survey templates: short bearing, distance and
// the unit's name.

#include "app/output/call_template.h"

#include <array>
#include <functional>

#include "app/model/number_text.h"
#include "app/model/settings.h"

namespace vorn {
namespace {

// Turns a survey call into text by replacing dotted tokens in a template. ExpandCallTemplate walks
// the token table, whose functions format the call using the unit, name style and precision from
// the settings registry. Without a registry the unit is feet, with its long name and no decimals.
constexpr std::size_t kMaxText = 255;

// The row order is the meaning of the "Unit Of Measure" setting, so rows must not be moved.
// Distances are held in feet: 33 feet in rods is 33 * 0.0606 = 2.
constexpr std::array<SurveyUnit, 6> kSurveyUnits{{
    {"Feet", "ft", 1.0, 1.0},
    {"Varas", "v", 0.3600000001008, 2.77777778},
    {"Chains", "c", 0.015151515151515152, 66.0},
    {"Rods", "r", 0.06060606060606061, 16.5},
    {"Arpents", "a", 0.005212948965229631, 191.83},
    {"Meters", "m", 0.3048000738591539, 3.2808391},
}};

constexpr std::array<const char*, 5> kShortQuadrantNames{"None", "N", "S", "E", "W"};

const char* shortQuadrantName(std::uint8_t code) {
  return code < kShortQuadrantNames.size() ? kShortQuadrantNames[code] : kShortQuadrantNames[0];
}

std::string shortBearing(const SurveyCall& call) {
  // A quadrant bearing needs both directions, as in N 45° 30' 5" E; with only one set the angle is
  // dropped for a "Due" text.
  if (call.NorthSouth && call.EastWest)
    return std::string(shortQuadrantName(call.NorthSouth)) + " " +
           FormatDms(call.Degrees, call.Minutes, call.Seconds) + " " +
           shortQuadrantName(call.EastWest);
  if (call.NorthSouth) return call.NorthSouth == kNorth ? "Due N" : "Due S";
  return call.EastWest == kEast ? "Due E" : "Due W";
}

std::string unitName() {
  const SurveyUnit& unit = CurrentSurveyUnit();
  return VornwinRegistry && VornwinRegistry->Boolean("Survey", "Survey Short Calls")
             ? unit.ShortName
             : unit.LongName;
}

std::int32_t decimals() {
  return VornwinRegistry ? VornwinRegistry->Integer("CAD", "Survey Decimal Precision") : 0;
}

struct Token {
  const char* name;
  std::function<std::string(const SurveyCall&)> replacement;
};

// In the order of the full token table, so that expansion visits them alike.
const std::array<Token, 3>& tokens() {
  static const std::array<Token, 3> table{{
      {"line.distance",
       [](const SurveyCall& call) {
         return FormatFixed(call.Distance * CurrentSurveyUnit().FeetToUnit, decimals());
       }},
      {"total.d_unit", [](const SurveyCall&) { return unitName(); }},
      {"line.l.bearing", shortBearing},
  }};
  return table;
}

}  // namespace

const SurveyUnit& CurrentSurveyUnit() {
  // The mask drops higher bits, so 0x83 selects row 3, and it turns a negative value into a
  // positive index that the range test can handle.
  std::int32_t index =
      VornwinRegistry ? VornwinRegistry->Integer("CAD", "Unit Of Measure") & 0x7F : 0;
  return static_cast<std::size_t>(index) < kSurveyUnits.size()
             ? kSurveyUnits[static_cast<std::size_t>(index)]
             : kSurveyUnits[0];
}

std::string FormatDms(std::int32_t degrees, std::int32_t minutes, std::int32_t seconds) {
  // Writes the degree sign as the single byte 0xB0, so the result is Windows-1252 text and not
  // valid UTF-8.
  return std::to_string(degrees) + "\xB0 " + std::to_string(minutes) + "' " +
         std::to_string(seconds) + "\"";
}

std::string ExpandCallTemplate(const std::string& text, const SurveyCall& call, double, double) {
  std::string result = text;
  for (const Token& token : tokens()) {
    const std::string name = token.name;
    // The search starts again from the front after each replacement, so a token's replacement must
    // not contain its own name, or the loop might not end.
    for (std::size_t at = result.find(name); at != std::string::npos; at = result.find(name)) {
      // Cutting first can remove the token: one at 260 is gone and the loop stops. One at 250
      // loses its tail, and erase takes what is left of it.
      result.resize(std::min(result.size(), kMaxText));
      if (at >= result.size()) break;
      result.erase(at, name.size());
      result.insert(at, token.replacement(call));
      result.resize(std::min(result.size(), kMaxText));
    }
  }
  return result;
}

}  // namespace vorn
