// Private engine drawings on dialog panels.

#include "app/ui/panel_drawing.h"

#include <cstring>

#include "app/model/entity_drawing.h"
#include "app/program/program.h"
#include "app/model/sketch_page.h"
#include "app/model/temporary_drawing.h"
#include "database/kventity.h"
#include "database/kventtypes.h"
#include "display/kvview.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/surface_widget.h"
#include "platform/ui/window_api.h"

namespace vorn {

// Gives a dialog panel an engine drawing of its own for one paint. The constructor makes a data
// area, then a drawing on the panel's window, and stops at the first failure, which leaves a null
// pointer and makes the object test false. Draw paints one entity within a draw pass, and the
// destructor purges whatever was made. The sample line takes the whole path: clear the panel,
// build the line in the area, draw it, purge it.
PanelDrawing::PanelDrawing(ui::SurfaceWidget& panel, const pnt_2d& corner) : panel_(panel) {
  Area = kv_create_data_area();
  if (!Area) return;
  const pnt_2d origin{0, 0};
  const pnt_3d extentsMin{-1, -1, -1};
  const pnt_3d extentsMax{1, 1, 1};
  Drawing = kv_init_drawing(panel.hwnd(), Area, 7, 0, &origin, &corner, &extentsMin, &extentsMax);
  if (!Drawing) return;
  SetEngineIniPath(Drawing, *Program().VornwinRegistry);
  SetUpPageDrawing(Drawing, Area);
  kv_set_vport_status(Drawing, 0, 1);
}

PanelDrawing::~PanelDrawing() {
  if (Area) kv_purge_data_area(Area);
  if (Drawing) kv_purge_scrn_glb(Drawing);
}

void PanelDrawing::Draw(entity* record) {
  if (!*this || !record) return;
  HDC dc = GetDC(panel_.hwnd());
  {
    // The inner block ends this scope before the device context is released.
    const CurrentPageScope scope(Area, Drawing, nullptr);
    BeginDrawPass(Drawing, dc);
    DrawEngineEntity(Drawing, record);
    EndDrawPass(Drawing);
  }
  ReleaseDC(panel_.hwnd(), dc);
  panel_.update();
}

void PaintSampleLine(ui::SurfaceWidget& panel, const std::string& lineType, double width,
                     std::int32_t colorCode) {
  // The white ground is painted before the engine drawing is made, so the panel is cleared even
  // when the engine refuses.
  HDC dc = GetDC(panel.hwnd());
  RECT all{0, 0, panel.width(), panel.height()};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(panel.hwnd(), dc);
  PanelDrawing drawing(panel, {2, 1});
  if (!drawing) return;
  // Declared after the drawing, so it ends before the drawing's area is purged.
  const CurrentPageScope scope(drawing.Area, drawing.Drawing, nullptr);
  kv_set_sys_ltype(drawing.Area, lineType.c_str());
  kv_set_sys_color(drawing.Area, colorCode);
  const pnt_3d ends[2] = {{0.25, 0.5, 0}, {18.75, 0.5, 0}};
  entity* line = kv_construct_polyline(drawing.Area, 0, ends, 2);
  if (!line) return;
  // The copy stops one byte short of the field, so a longer name is cut.
  std::strncpy(line->line_style, lineType.c_str(), sizeof line->line_style - 1);
  line->color = colorCode;
  // A width of 0.3 gives a pen of 0.1, the same at both ends, so the line does not taper.
  const double pen = width / 3;
  const double starts[2] = {pen, pen};
  kv_set_polyline_vwidths(static_cast<polyline_ent*>(line->geometry), starts, starts, 2);
  drawing.Draw(line);
  kv_purge_entity(line);
}

}  // namespace vorn
