#pragma once
// The units of sketches, icons and drawings and the factors between them.

#include <array>
#include <string_view>

namespace vorn {

// Unit codes a sketch uses; the icon dialogs offer codes 0 to 7.
inline constexpr int kUnitMetres = 2;
inline constexpr int kUnitFeet = 5;

// Indexed by unit code 0 to 13.
extern const std::array<std::string_view, 14> UnitNames;
// [from][to] over the unit codes 0 to 7: the factor that takes a length in `from` to `to`.
extern const std::array<std::array<double, 8>, 8> UnitFactors;

inline constexpr double kSquareFeetPerAcre = 43560;
inline constexpr double kSquareMetresPerAcre = 4046.8564224;
// An acre in the square unit of a sketch measured in the unit code given.
constexpr double SquareUnitsPerAcre(int unit) {
  return unit == kUnitMetres ? kSquareMetresPerAcre : kSquareFeetPerAcre;
}

}  // namespace vorn
