#pragma once
// An engine drawing made off screen for the time of one task (printing a page, reading
// an icon file): a data area and a drawing on a window nobody sees. The data area goes
// first, then the drawing, then the window.

#include <memory>

#include "database/kvdata.h"
#include "database/kvscreen.h"
#include "platform/ui/surface_widget.h"

namespace vorn {

class TVornwinRegistry;

struct TemporaryDrawing {
  TemporaryDrawing() = default;
  ~TemporaryDrawing();
  TemporaryDrawing(const TemporaryDrawing&) = delete;
  TemporaryDrawing& operator=(const TemporaryDrawing&) = delete;

  std::unique_ptr<ui::SurfaceWidget> Form;
  data_area* Area = nullptr;
  scrn_glb* Drawing = nullptr;
};

// A hidden window of the client size.
std::unique_ptr<ui::SurfaceWidget> MakeHiddenForm(int width, int height);
// The drawing of the data area on the form, white, with limits from the origin to the
// corner; false when the engine refuses it.
bool InitTemporaryDrawing(TemporaryDrawing& temporary, const pnt_2d& corner);
// The drawing reads its settings from the program's INI file in the settings folder.
void SetEngineIniPath(scrn_glb* drawing, const TVornwinRegistry& settings);
// What every page's drawing starts with: paint mode 0, viewport 0 reset and on, fill
// mode 1, the default line types and every line style.
void SetUpPageDrawing(scrn_glb* drawing, data_area* area);

}  // namespace vorn
