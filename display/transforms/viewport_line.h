#ifndef DISPLAY_TRANSFORMS_VIEWPORT_LINE_H
#define DISPLAY_TRANSFORMS_VIEWPORT_LINE_H
// kv_get_vport_line for a viewport already in hand, as a polyline's run of
// segments in one viewport has it.

#include "database/kvscreen.h"
#include "display/transforms/device_rules.h"

#include <cstdint>

namespace kvview {

// The segment of viewport points clipped to the viewport (not null), in device
// pixels; 0 when nothing of it shows.
int32_t viewportLine(const vport_tbl* viewport, double x1, double y1, double x2, double y2,
                     int32_t* device_x1, int32_t* device_y1, int32_t* device_x2,
                     int32_t* device_y2);

// The device pixel of a viewport point inside the viewport's rectangle, found as
// viewportLine finds both ends of a segment whose ends are both inside: a chain's
// shared end is found once for the two segments that meet there.
class InsidePixels {
 public:
  struct Pixel {
    int32_t x, y;
  };

  explicit InsidePixels(const vport_tbl* viewport);
  // False, with nothing found, for a point outside or a rectangle out of range. Inline,
  // as every end of a chain comes here.
  bool find(double x, double y, Pixel& pixel) const {
    int32_t column, row;
    if (!usable_ || !roundWithin(x, across_, column) || !roundWithin(y, down_, row)) return false;
    pixel = {left_ + column, bottom_ - row};
    return true;
  }

 private:
  bool usable_ = false;
  int32_t left_ = 0, bottom_ = 0, across_ = 0, down_ = 0;
};

}  // namespace kvview

#endif
