// Zooming a viewport slot of a drawing to show a world rectangle.

#include <cmath>

#include "app/model/sketch_page.h"
#include "display/kvzoom.h"

namespace vorn {

std::int32_t ZoomViewportToRect(scrn_glb* drawing, std::int32_t slot, const rect_2d& rectangle) {
  if (!drawing || slot < 0 || slot >= KV_VPORT_SLOTS || !drawing->vport_slot[slot]) return 0;
  vport_tbl* viewport = drawing->vport_slot[slot];
  const double width = std::fabs(rectangle.x2 - rectangle.x1);
  viewport->zoom_factor = width;
  viewport->zoom_window = rectangle;
  const pnt_2d centre{(rectangle.x1 + rectangle.x2) / 2, (rectangle.y1 + rectangle.y2) / 2};
  return kv_zoom_vport_center(drawing, slot, centre, width);
}

}  // namespace vorn
