#pragma once
// The drawing pass: the host window's device context with the library's pen and raster
// operation selected, open between BeginDraw and EndDraw.

#include "platform/win/types.h"

namespace vndraw {

void beginDraw();
void endDraw();
// The device context of the open pass, null outside one.
HDC passDC();

// Runs `draw` inside a pass of its own.
template <class Draw>
void inPass(Draw&& draw) {
  beginDraw();
  try {
    draw();
  } catch (...) {
    endDraw();
    throw;
  }
  endDraw();
}

}  // namespace vndraw
