#pragma once
// A polyline of viewport points of the current viewport, for the renderers
// that compute whole polylines inside their own viewport walk.

#include "database/kvscreen.h"

// Clips each segment to the viewport, marks the entity's pick cells and sends
// runs of joined visible segments to the device as one polyline each, in the
// colour. 1 when the pick test hit a segment, else 0.
int32_t kv_device_polyline(scrn_glb* context, const pnt_2d* points, int32_t count, int32_t color);
