// Feet per survey unit.

#include "app/sketch/survey_units.h"

#include <array>

#include "app/model/settings.h"

namespace vorn {
namespace {

// Turns the unit setting into a factor for feet: its low seven bits index this table, and without
// a registry the first entry applies.
constexpr std::array<double, 6> kFeetPerUnit{1, 2.77777778, 66, 16.5, 191.83, 3.2808391};

}  // namespace

double SurveyUnitFeet() {
  const int unit = VornwinRegistry ? VornwinRegistry->Integer("CAD", "Unit Of Measure") & 0x7F : 0;
  return unit < static_cast<int>(kFeetPerUnit.size()) ? kFeetPerUnit[static_cast<std::size_t>(unit)] : 1;
}

}  // namespace vorn
