#pragma once
// The fixed widths that the line-width buttons of the style dialogs offer after
// "Hairline": feet, as the area code table and the dialogs keep widths, and the
// buttons' captions in a sketch measured in feet or in metres.

#include <array>

namespace vorn {

inline constexpr std::array<double, 8> kInchWidths = {1.0 / 12, 1.0 / 6, 0.25,    1.0 / 3,
                                                      0.5,      2.0 / 3, 5.0 / 6, 1};
inline constexpr std::array<const char*, 8> kInchCaptions = {
    "&1 inch", "&2 inch", "&3 inch", "&4 inch", "&6 inch", "&8 inch", "1&0 inch", "12 &inch"};
inline constexpr std::array<const char*, 8> kCentimetreCaptions = {"2cm",  "5cm",  "7cm",  "10cm",
                                                                   "15cm", "20cm", "25cm", "30cm"};
// A width within this many feet of a fixed one is shown as that one.
inline constexpr double kWidthTolerance = 1e-4;
// What a custom width that cannot be read stands for.
inline constexpr double kUnreadableCustomWidth = 0.6;

}  // namespace vorn
