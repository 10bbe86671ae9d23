#pragma once
// The direction dial of the main window's rosette: a sunken ring with a needle and an
// arrow head pointing in a direction given in degrees, counter-clockwise from East.
// It has no input of its own.

#include "platform/ui/surface_widget.h"
#include "platform/win/types.h"

namespace vorn {

// The needle of a dial of the given client size, in whole pixels.
struct DialNeedle {
  POINT Centre{};
  POINT Tip{};
  POINT Barb1{};
  POINT Barb2{};
  double Length = 0;
  double BarbLength = 0;
};
DialNeedle NeedleOf(int width, int height, double degrees);

class TDialPanel : public ui::SurfaceWidget {
 public:
  explicit TDialPanel(QWidget* owner = nullptr);
  double Degrees() const { return degrees_; }
  // Any value; the needle is drawn modulo a full turn. Repaints at once.
  void SetDegrees(double degrees);

 private:
  void Paint();

  double degrees_ = 0;
};

}  // namespace vorn
