#pragma once
// The defaults and last-used values that the sketching commands and dialogs share
// while the program runs.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/model/font.h"
#include "platform/win/types.h"

namespace vorn {

class TEnvironment {
 public:
  // Every setting as the table below it starts; the comment grid is a value of its own.
  TEnvironment() = default;

  void SetVendorName(std::string text) { VendorName = std::move(text); }

  std::int32_t KeyboardToggle = 0;
  double CurveAngle = 90.0;
  std::int32_t CurveMode = 0;
  std::vector<std::string> DefaultComments;
  std::array<std::array<std::string, 3>, 11> DefaultCommentTable;  // rows of three columns
  std::string LastText;
  std::int32_t LastTextKind = 0;
  COLORREF LastTextColor = 0;
  std::string LastIcon;
  double LastIconScaleX = 1.0;
  double LastIconScaleY = 1.0;
  double LastIconAngle = 0;
  std::uint8_t IteratorFlag = 0;
  std::uint8_t PolylinePending = 0;
  std::uint8_t FreeFormMode = 0;    // menu item "Free Form On"
  std::uint8_t ClosePolylines = 0;  // free-form polylines are closed when finished
  std::uint8_t ClosingToggle = 0;   // the closing side is shown against ClosePolylines
  double ArcAngle = 90.0;           // included angle in degrees of the next arc
  std::uint8_t ArcDirection = 1;    // 1: counter-clockwise, a positive bulge
  std::string VendorName;
  TFont DefaultTextFont;
  TFont DefaultDimensionFont;
};

}  // namespace vorn
