// The drawing cursor as the sketch window places it: back to the last pick point after
// a dialog, in the middle of the panel (Tools, Center Cursor), and the grid snap the
// rubber-band library asks for device points.

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <utility>

#include "app/model/exceptions.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/sketch/grid_snap.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_message.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"

namespace vorn {

void TSketchForm::GotoLastValidPoint() {
  TSketchPanel* panel = panel_;
  if (!panel) return;
  PanelInputState& input = panel->Input;
  input.NoSnapOnce = true;
  // -1 marks a press cursor that no pick or Enter has set yet.
  if (input.PressCursor.World.x != -1 && input.PressCursor.World.y != -1)
    panel->MoveCursorEx(input.PressCursor.World);
}

// The middle of the panel, in the panel's own pixels.
void TSketchForm::CenterCursor1Click() {
  TSketchPanel* panel = TargetForm()->Panel();
  if (!panel) return;
  Handled("TSketchForm.CenterCursor1Click", [&] {
    pnt_2d world{};
    ConvertToPnt2D(CurrentDrawing(), POINT{panel->width() / 2, panel->height() / 2}, world);
    panel->MoveCursorEx(world);
  });
}

// The active sketch window's grid; without one the point stays.
void SketchSnapProc(std::int32_t* x, std::int32_t* y) {
  TSketchForm* form = GetActiveSketchForm();
  TSketchPanel* panel = form ? form->Panel() : nullptr;
  if (!panel) return;
  PanelInputState& input = panel->Input;
  const bool noSnapOnce = std::exchange(input.NoSnapOnce, false);
  // Nothing may leave into the library; a point the drawing cannot convert stays put.
  Handled("Sktchfrm.SketchSnapProc", [&] {
    try {
      pnt_2d world{};
      ConvertToPnt2D(CurrentDrawing(), POINT{*x, *y}, world);
      CorrectWorldPointForSnap(input, world, false, *panel->State().VornwinRegistry);
      POINT device{};
      ConvertFromPnt2D(CurrentDrawing(), world, device);
      *x = device.x;
      *y = device.y;
    } catch (const ECoordOutOfRange&) {
    }
  });
  input.NoSnapOnce = noSnapOnce;
}

}  // namespace vorn
