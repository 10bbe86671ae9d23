#pragma once
// A page drawn: on screen with its fills, entities, texts and breakdowns; into any
// device context at its print scale through a temporary drawing sized to the device;
// and laid out in its panel.

#include <cmath>
#include <cstdint>
#include <optional>

#include "app/model/sketch_page.h"

class QWidget;

namespace vorn {

// A page length in device units: the nearest whole unit, halves away from zero.
inline int roundToInt(double value) { return static_cast<int>(std::lround(value)); }

// The grid, then the page's entities with the display filter: the first `iconFilter`
// inserts (fills count but always show) and the first `freeFormFilter` free-form lines
// are hidden.
void DrawPageEntities(scrn_glb* drawing, std::int32_t iconFilter, const TSketchPage& page,
                      std::int32_t freeFormFilter);
// On the page's drawing, between BeginDrawPass and EndDrawPass.
void DrawPageOnScreen(TSketchPage& page);
// Only the entities and the breakdowns.
void DrawPageEntityPass(TSketchPage& page);
// Into the drawing's device context, a metafile one (technology 5) unclipped; while
// the page records a metafile, the entities go into that.
void DrawPageOnDevice(TSketchPage& page, scrn_glb* drawing);
// The device pass on the page's own drawing bound to the device context, viewport 0's
// grid taken from the settings first; false without a page or after a failure, which
// is logged.
bool DrawKVEntitiesByPage(TSketchPage* page, HDC dc);

// Where and how big PrintKVEntitiesByPage draws: lengths in inches, divided by the
// divisor before use (the world size is taken before).
struct PagePlacement {
  std::uint8_t FrameWidth = 0;
  double DrawingLeft = 0, DrawingTop = 0, DrawingWidth = 0, DrawingHeight = 0;
  double PageWidth = 0, PageHeight = 0;
  double Divisor = 1;
  std::uint8_t OuterFrame = 0;
  double PrintScale = 120;
  std::int32_t DeviceOffsetX = 0, DeviceOffsetY = 0;
  double LeftOffset = 0, TopOffset = 0;
};
// Draws the page into the device context at the placement's scale.
void PrintKVEntitiesByPage(TSketchPage& page, HDC dc, const PagePlacement& placement);

// The print scale that fits the current page's entities into the sketch rectangle of
// the form, in steps of 12; none without entities.
std::optional<double> CurrentFitScale(std::int32_t formId);
// Sets the fit scale plus 12 × extra as the page's print scale.
void FitPrintScale(TSketchPage& page, double extra);
// Stores the page size and places the panel in a client area of W × H with margin m.
void LayoutPanel(TSketchPage& page, QWidget& panel, int clientWidth, double pageWidth,
                 double pageHeight, int clientHeight, int margin);

}  // namespace vorn
