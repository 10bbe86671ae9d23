// An off-screen engine drawing for one task, made and freed in a fixed order.

#include "app/model/temporary_drawing.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/model/entity_extents.h"
#include "app/model/settings.h"
#include "database/kvscreen.h"
#include "display/kvattrib.h"
#include "display/kvdevice.h"
#include "display/kvview.h"
#include "display/kvviewport.h"

namespace vorn {

// Builds an off-screen drawing in steps: a hidden form supplies the window, the engine then makes
// a screen context on it over the data area, and the two setup functions, which sketch pages use
// too, give it its path and drawing defaults. The destructor frees the data area before the screen
// context and skips whichever is null.
TemporaryDrawing::~TemporaryDrawing() {
  if (Area) kv_purge_data_area(Area);
  if (Drawing) kv_purge_scrn_glb(Drawing);
}

std::unique_ptr<ui::SurfaceWidget> MakeHiddenForm(int width, int height) {
  auto form = std::make_unique<ui::SurfaceWidget>();
  form->resize(width, height);
  return form;
}

// Form must be set beforehand, as its window is read here. A false result leaves Drawing null.
bool InitTemporaryDrawing(TemporaryDrawing& temporary, const pnt_2d& corner) {
  const pnt_2d origin{0, 0};
  const pnt_3d extentsMin{EmptyExtents[0], EmptyExtents[1], EmptyExtents[2]};
  const pnt_3d extentsMax{EmptyExtents[3], EmptyExtents[4], EmptyExtents[5]};
  temporary.Drawing = kv_init_drawing(temporary.Form->hwnd(), temporary.Area, 7, 0, &origin,
                                      &corner, &extentsMin, &extentsMax);
  return temporary.Drawing != nullptr;
}

void SetEngineIniPath(scrn_glb* drawing, const TVornwinRegistry& settings) {
  static constexpr const char* kProgramIniName = "vornwin2.INI";
  std::memset(drawing->font_path, ' ', sizeof drawing->font_path);
  const std::string path = settings.WindowsFolder + kProgramIniName;
  // One byte is held back for the terminator, so a longer path is cut to fit.
  const std::size_t length = std::min(path.size(), sizeof drawing->font_path - 1);
  std::memcpy(drawing->font_path, path.data(), length);
  drawing->font_path[length] = '\0';
}

void SetUpPageDrawing(scrn_glb* drawing, data_area* area) {
  kv_set_window_ansic(drawing, 0);
  kv_reset_vport(drawing, 0);
  kv_set_vport_status(drawing, 1, 0);
  kv_set_fillmode(drawing, 1);
  kv_create_default_line_types(area);
  kv_assign_line_style(drawing, "KV_ALL");
}

}  // namespace vorn
