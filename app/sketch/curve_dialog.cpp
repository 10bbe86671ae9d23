// The curve property dialog the frame installs.

#include "app/sketch/curve_dialog.h"

#include <utility>

namespace vorn {
namespace {

CurveDialogRunner& installedCurveRunner() {
  static CurveDialogRunner runner;
  return runner;
}

}  // namespace

void SetCurveDialogRunner(CurveDialogRunner runner) { installedCurveRunner() = std::move(runner); }

bool ShowCurvePropertyDialog(double& rise, double& run, double chord) {
  return installedCurveRunner() ? installedCurveRunner()(rise, run, chord) : false;
}

}  // namespace vorn
