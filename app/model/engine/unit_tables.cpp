// The units of sketches, icons and drawings and the factors between them.

#include "app/model/unit_tables.h"

namespace vorn {

const std::array<std::string_view, 14> UnitNames = {
    "Millimeters", "Centimeters", "Metres", "Kilometers", "Inches", "Feet",    "Yards",
    "Miles",       "Feet",        "Varas",  "Chains",     "Rods",   "Arpents", "Meters"};

// The feet row holds the reciprocals of the metric entries of the feet column, so a
// sketch converted to metres and back keeps its lengths. [5][4] is 1/12: the drawing
// import brings coordinates read in inches into a feet sketch with it.
const std::array<std::array<double, 8>, 8> UnitFactors = {{
    {1, 1, 1, 1, 1, 0.0032808391, 1, 1},
    {1, 1, 1, 1, 1, 0.032808391, 1, 1},
    {1000, 100, 1, 0.001, 0.025400006154929492, 3.2808391, 0.9140767824497258,
     1.893939393939394e-07},
    {1, 1, 1, 1, 1, 3281, 1, 1},
    {1, 1, 1, 1, 1, 0.08333333333333333, 1, 1},
    {304.8000738591539, 30.48000738591539, 0.3048000738591539, 0.00030478512648582747,
     0.08333333333333333, 1, 0.3334512808019144, 0.0001893939393939394},
    {1, 1, 1, 1, 1, 3, 1, 1},
    {1, 1, 1, 1, 1, 5280, 1, 1},
}};

}  // namespace vorn
