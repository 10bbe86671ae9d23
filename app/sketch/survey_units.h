#pragma once
// Lengths typed in the survey unit of the setting "Unit Of Measure" (feet, varas,
// chains, rods, arpents, meters), as a site plan takes them.

namespace vorn {

// Feet per survey unit; 1 for a unit outside the table.
double SurveyUnitFeet();

}  // namespace vorn
