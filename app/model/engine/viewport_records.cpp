// The view of a viewport record.

#include "app/model/viewport_records.h"

namespace vorn {

pnt_2d ViewportCentre(const vport_tbl& viewport) { return viewport.view_center; }

rect_2d ViewportRequestedWindow(const vport_tbl& viewport) { return viewport.zoom_window; }

bool ViewportZoomed(const vport_tbl& viewport) { return viewport.zoom_factor != 1; }

double ViewportViewHeight(const vport_tbl& viewport) { return viewport.view_height; }

}  // namespace vorn
