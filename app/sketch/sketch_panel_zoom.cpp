// The panel's zoom handlers: each puts the zoom command on top and starts one of its
// operations. A failure is traced and goes no further.

#include <string>

#include "app/sketch/command_set.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"

namespace vorn {

// Runs the zoom operations through one shared path: a handler hands over its trace name and a
// small lambda, and the lambda gets the command that GetZoom returns. The operation runs only
// after that call, and no state is kept here between clicks.
template <typename Operation>
void TSketchPanel::zoom(const char* handler, Operation&& operation) {
  const std::string where = std::string("Skpanel.TSketchPanel.") + handler;
  Handled(where.c_str(), [&] {
    // GetZoom is called inside the guarded lambda, so a failure there is treated like one in the
    // operation. A null command makes the click do nothing.
    if (TZoomCommand* command = commandSet_->GetZoom()) operation(*command);
  });
}

void TSketchPanel::mnuZoomExtentsClick() {
  zoom("mnuZoomExtentsClick", [](TZoomCommand& command) { command.ZoomExtents(); });
}

void TSketchPanel::mnuZoomLimitsClick() {
  zoom("mnuZoomLimitsClick", [](TZoomCommand& command) { command.ZoomLimits(); });
}

void TSketchPanel::mnuZoomWindowClick() {
  zoom("mnuZoomWindowClick", [](TZoomCommand& command) { command.StartZoomWindow(); });
}

void TSketchPanel::mnuZoom200Click() {
  zoom("mnyZoom200Click", [](TZoomCommand& command) { command.ZoomPercent(200); });
}

void TSketchPanel::mnuZoom50Click() {
  zoom("mnuZoom50Click", [](TZoomCommand& command) { command.ZoomPercent(50); });
}

void TSketchPanel::mnuZoomPreviousClick() {
  zoom("mnuZoom50Click", [](TZoomCommand& command) { command.ZoomPrevious(); });
}

void TSketchPanel::mnuZoomCenterClick() {
  zoom("mnuZoomCenterClick", [](TZoomCommand& command) { command.StartZoomCenter(); });
}

void TSketchPanel::mnuZoomPanClick() {
  zoom("mnuZoomPanClick", [](TZoomCommand& command) { command.StartPan(); });
}

}  // namespace vorn
