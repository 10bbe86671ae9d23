// The installed curve property dialog.

#include "app/sketch/curve_dialog.h"

#include <utility>

namespace vorn {
namespace {

CurveDialogRunner& installed() {
  static CurveDialogRunner runner;
  return runner;
}

}  // namespace

void SetCurveDialogRunner(CurveDialogRunner runner) { installed() = std::move(runner); }

bool ShowCurvePropertyDialog(double& rise, double& run, double chord) {
  return installed() ? installed()(rise, run, chord) : false;
}

}  // namespace vorn
