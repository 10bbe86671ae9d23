// The view of a viewport record.

#include "app/model/viewport_records.h"

#include <algorithm>
#include <iterator>

#include "database/support/vport_settings.h"

namespace vorn {

pnt_2d ViewportCentre(const vport_tbl& viewport) { return viewport.view_center; }

rect_2d ViewportShownWindow(const vport_tbl& viewport) {
  return {viewport.window[0], viewport.window[1], viewport.window[2], viewport.window[3]};
}

rect_2d ViewportRequestedWindow(const vport_tbl& viewport) { return viewport.zoom_window; }

// An exact comparison: a factor of 0.999 already counts as zoomed.
bool ViewportZoomed(const vport_tbl& viewport) { return viewport.zoom_factor != 1; }

double ViewportViewHeight(const vport_tbl& viewport) { return viewport.view_height; }

// Brings back a saved view without moving the viewport on the device.
void RestoreViewport(const vport_tbl& saved, vport_tbl& current) {
  // Copied before anything is written, so the device rectangle can be put back whatever
  // setVportSettings does to it.
  const vport_tbl device = current;
  setVportSettings(saved, current);
  current.device_left = device.device_left;
  current.device_top = device.device_top;
  current.device_right = device.device_right;
  current.device_bottom = device.device_bottom;
  // The centre, zoom and window are set one by one, so they match the saved view whether or not
  // setVportSettings carries them over.
  current.view_center = saved.view_center;
  current.zoom_factor = saved.zoom_factor;
  current.zoom_window = saved.zoom_window;
  current.zoom_kind = saved.zoom_kind;
  std::copy(std::begin(saved.window), std::end(saved.window), std::begin(current.window));
}

}  // namespace vorn
