// The screen context's fields as the display stand-in keeps them.

#include "app/model/drawing_record.h"
#include "app/model/tests/display_double.h"

namespace vorn {

HDC DrawingDc(const scrn_glb*) { return DisplayState().dc; }

// Returns the old value so that a caller can put it back; each logged draw call keeps the value in
// force at that moment.
std::int32_t SetDrawingNoOutput(scrn_glb*, std::int32_t value) {
  std::int32_t previous = DisplayState().noOutput;
  DisplayState().noOutput = value;
  return previous;
}

data_area* DrawingDataArea(const scrn_glb*) { return DisplayState().dataArea; }

std::int32_t DrawingBackground(const scrn_glb*) { return 7; }

std::int32_t DrawingLayerCount(const scrn_glb*) { return static_cast<std::int32_t>(DisplayState().layers.size()); }

// The slot is not checked: it must be from 0 to DrawingLayerCount() - 1.
layer_tbl* DrawingLayer(const scrn_glb*, std::int32_t slot) {
  return DisplayState().layers[static_cast<std::size_t>(slot)];
}

// Must match kWidth and kHeight in display_double.cpp.
POINT DrawingDeviceSize(const scrn_glb*) { return {200, 100}; }

}  // namespace vorn
