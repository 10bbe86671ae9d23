/*
 * Holds the host window, the pen settings and the one drawing pass. beginDraw takes the window's
 * context and selects a pen made from the settings; endDraw gives both back. StartEngine comes
 * first, as a pass draws on the window it stores, and the setters only store values for a later
 * beginDraw.
 */
#include "rubberband/draw_core.h"

#include "platform/gdi/gdi.h"
#include "platform/ui/window_api.h"
#include "support/guarded.h"
#include "rubberband/vndraw.h"

namespace vndraw {
namespace {

struct PenSettings {
  int32_t rasterOperation = R2_COPYPEN;
  COLORREF color = RGB(0, 0, 0);
  int32_t width = 1;
  int32_t style = PS_SOLID;
};

struct Pass {
  HDC dc = nullptr;
  HPEN pen = nullptr;
  HGDIOBJ keptPen = nullptr;
  int keptRasterOperation = R2_COPYPEN;
};

HWND window = nullptr;
PenSettings settings;
Pass pass;

}  // namespace

void beginDraw() {
  // The pen is made only when a pass opens, so a colour, width or style set during a pass shows
  // from the next one.
  if (!pass.dc) {
    pass.dc = GetDC(window);
    pass.pen = CreatePen(settings.style, settings.width, settings.color);
    pass.keptPen = SelectObject(pass.dc, pass.pen);
  }
  // A nested BeginDraw keeps the pass's own raster operation as the one to restore.
  pass.keptRasterOperation = SetROP2(pass.dc, settings.rasterOperation);
}

void endDraw() {
  if (!pass.dc) return;
  SelectObject(pass.dc, pass.keptPen);
  DeleteObject(pass.pen);
  SetROP2(pass.dc, pass.keptRasterOperation);
  ReleaseDC(window, pass.dc);
  // The null context marks the pass as closed, so a further endDraw does nothing.
  pass = Pass{};
}

HDC passDC() { return pass.dc; }

}  // namespace vndraw

using namespace vndraw;

extern "C" {

void StartEngine(HWND host) { window = host; }

void StopEngine(void) {
  // Must run before the window is cleared, because releasing the context needs it.
  endDraw();
  window = nullptr;
}

void SetDrawMode(int32_t rasterOperation) { settings.rasterOperation = rasterOperation; }
void SetDrawColor(COLORREF color) { settings.color = color; }
void SetDrawWidth(int32_t width) { settings.width = width; }
void SetDrawStyle(int32_t style) { settings.style = style; }

void BeginDraw(void) {
  vorn::guarded([] { beginDraw(); });
}

void EndDraw(void) { endDraw(); }

}  // extern "C"
