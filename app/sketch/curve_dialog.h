#pragma once
// The curve property dialog as the drawing commands open it (F7): it shows the rise and
// run of the segment being drawn and its chord, lets the user change both and stores
// the next arc's angle and side in the environment. The frame installs the dialog;
// tests install a script of answers.

#include <functional>

namespace vorn {

// Rise and run in and out; true on OK.
using CurveDialogRunner = std::function<bool(double& rise, double& run, double chord)>;

// An empty runner: F7 opens nothing.
void SetCurveDialogRunner(CurveDialogRunner runner);
bool ShowCurvePropertyDialog(double& rise, double& run, double chord);

}  // namespace vorn
