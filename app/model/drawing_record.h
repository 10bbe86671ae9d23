#pragma once
// The fields of a drawing's screen context that the model reads and sets. The
// context record belongs to the drawing database library; these are its only
// readers in the model.

#include <cstdint>

#include "database/kvscreen.h"

extern "C" {
struct data_area;
struct layer_tbl;
struct vport_tbl;
}

namespace vorn {

HDC DrawingDc(const scrn_glb* drawing);
// 1: nothing reaches the device. Returns the previous value.
std::int32_t SetDrawingNoOutput(scrn_glb* drawing, std::int32_t value);
data_area* DrawingDataArea(const scrn_glb* drawing);
// The colour index the drawing's background is painted in.
std::int32_t DrawingBackground(const scrn_glb* drawing);
// The layer records assigned to the drawing, by slot.
std::int32_t DrawingLayerCount(const scrn_glb* drawing);
layer_tbl* DrawingLayer(const scrn_glb* drawing, std::int32_t slot);
// The layer record new entities go on; null when its slot is empty.
layer_tbl* DrawingCurrentLayer(const scrn_glb* drawing);
// The viewport records assigned to the drawing, by slot.
vport_tbl* DrawingViewport(const scrn_glb* drawing, std::int32_t slot);
// The device size, max_x and max_y.
POINT DrawingDeviceSize(const scrn_glb* drawing);

}  // namespace vorn
