#ifndef DISPLAY_TRANSFORMS_VIEWPORT_LINE_H
#define DISPLAY_TRANSFORMS_VIEWPORT_LINE_H
// kv_get_vport_line for a viewport already in hand, as a polyline's run of
// segments in one viewport has it.

#include "database/kvscreen.h"
#include "display/transforms/device_rules.h"

#include <algorithm>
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
  // Viewport points with x from left to right and y from low to high, edges included.
  struct Cell {
    double left, right, low, high;
    bool holds(double x, double y) const {
      return x >= left && x <= right && y >= low && y <= high;
    }
  };
  // A cell of points every one of which find puts on the pixel: all it puts there but
  // those within a millionth of a pixel above the half-way point below it; false, with
  // none found, for a pixel outside. Inline, as every pixel a small text sets again is
  // found so.
  bool cellOf(Pixel pixel, Cell& cell) const {
    const int64_t column = int64_t{pixel.x} - left_, row = int64_t{bottom_} - pixel.y;
    if (!usable_ || column < 0 || column > across_ || row < 0 || row > down_) return false;
    roundedFrom(column, across_, cell.left, cell.right);
    roundedFrom(row, down_, cell.low, cell.high);
    return true;
  }

 private:
  // The values from 0 to extent that roundWithin rounds to `rounded` (from 0 to extent,
  // below 2^31): it rounds up only a fraction above a half by more than its tolerance, and
  // the fraction of a value below 2^31 is exact. A half below, a millionth more is beyond
  // the tolerance and the rounding of the sum; a half above is held to the integer below.
  static void roundedFrom(int64_t rounded, int32_t extent, double& low, double& high) {
    constexpr double kBeyondHalf = 0.5 - 1.0e-6;
    low = std::max(0.0, static_cast<double>(rounded) - kBeyondHalf);
    high = std::min(static_cast<double>(extent), static_cast<double>(rounded) + 0.5);
  }

  bool usable_ = false;
  int32_t left_ = 0, bottom_ = 0, across_ = 0, down_ = 0;
};

}  // namespace kvview

#endif
