// The drawing cursor as the sketch window places it: back to the last pick point after
// a dialog, and the grid snap the rubber-band library asks for device points.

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
  NoSnapOnce = true;
  TSketchPanel* panel = Panel;
  // -1 marks a press cursor that no pick or Enter has set yet.
  if (panel && PressCursor.World.x != -1 && PressCursor.World.y != -1) panel->MoveCursorEx(PressCursor.World);
}

void SketchSnapProc(std::int32_t* x, std::int32_t* y) {
  const bool noSnapOnce = NoSnapOnce;
  NoSnapOnce = false;
  // Nothing may leave into the library; a point the drawing cannot convert stays put.
  Handled("Sktchfrm.SketchSnapProc", [&] {
    try {
      pnt_2d world{};
      ConvertToPnt2D(CurrentDrawing, POINT{*x, *y}, world);
      CorrectWorldPointForSnap(world, false);
      POINT device{};
      ConvertFromPnt2D(CurrentDrawing, world, device);
      *x = device.x;
      *y = device.y;
    } catch (const ECoordOutOfRange&) {
    }
  });
  NoSnapOnce = noSnapOnce;
}

}  // namespace vorn
