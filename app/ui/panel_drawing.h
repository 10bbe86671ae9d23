#pragma once
// A private engine drawing on a dialog's panel for the time of one paint: made on the
// panel's window with limits from the origin to a corner and extents of ±1, set up as a
// page's drawing with viewport 1 off; the database is purged first, then the drawing.
// The pattern panels and the line samples of the dialogs paint through it.

#include <string>

#include "database/kvdata.h"
#include "database/kvscreen.h"

namespace ui {
class SurfaceWidget;
}

namespace vorn {

class PanelDrawing {
 public:
  PanelDrawing(ui::SurfaceWidget& panel, const pnt_2d& corner);
  ~PanelDrawing();
  PanelDrawing(const PanelDrawing&) = delete;
  PanelDrawing& operator=(const PanelDrawing&) = delete;

  // False when the engine refused the drawing; nothing is drawn then.
  explicit operator bool() const { return Area && Drawing; }
  // Draws the entity on the panel between the draw pass's brackets.
  void Draw(entity* record);

  data_area* Area = nullptr;
  scrn_glb* Drawing = nullptr;

 private:
  ui::SurfaceWidget& panel_;
};

// The sample of a line style: one line across the panel, its pen a third of the width,
// in the colour code, on white. The line type is the engine's name.
void PaintSampleLine(ui::SurfaceWidget& panel, const std::string& lineType, double width,
                     std::int32_t colorCode);

}  // namespace vorn
