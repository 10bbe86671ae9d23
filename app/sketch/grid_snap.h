#pragma once
// The grid snap every placed point passes, and the ortho snap that turns a direction
// onto the nearest of eight compass directions. Plain procedures on a panel's input
// state.

#include "app/sketch/sketch_message.h"
#include "kernel/kvanalytic.h"

namespace vorn {

class TVornwinRegistry;

// Rounds the point to the snap grid ("Snap On") or the step grid of the settings, through
// the last press point; Shift gives a grid of 0.1. With `fine` the grid's origin is not
// snapped.
void CorrectWorldPointForSnap(PanelInputState& input, pnt_2d& point, bool fine,
                              const TVornwinRegistry& settings);
// A coordinate rounded to 1/10000, half to even, where it fits.
double RoundToTenThousandth(double value);
// Turns the point about the base onto the nearest preset direction, then snaps it.
bool SnapToPresetAngle(PanelInputState& input, const pnt_2d& base, pnt_2d& point,
                       const TVornwinRegistry& settings);

}  // namespace vorn
