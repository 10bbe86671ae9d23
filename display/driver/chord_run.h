#pragma once
// The chords of one curve drawn in turn as kv_draw_line draws each.

#include "database/kvscreen.h"

namespace kvview {

class ChordRun {
 public:
  // The one pixel the run's last chord set, when that chord reduced to one pixel.
  struct Pixel {
    bool set = false;
    int32_t x = 0, y = 0, color = 0;
  };

  // kv_draw_line for the run's next chord. A small curve's chords fall on one pixel
  // several times over: a chord on the pixel the chord before it set is booked and set
  // already, so only its pick test is made.
  int32_t draw(scrn_glb* context, double x1, double y1, double x2, double y2, int32_t color);

 private:
  Pixel pixel_;
};

}  // namespace kvview
