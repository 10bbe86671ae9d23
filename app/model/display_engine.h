#pragma once
// The display library's functions that the model calls, resolved when the program
// links the display library.

#include <cstdint>

extern "C" {

struct scrn_glb;

// 0 found; 1 no context or no on-screen viewport holds the device point.
int32_t kv_get_world_pnt(scrn_glb* context, int32_t x, int32_t y, double* world_x, double* world_y);
// 1 when the point lies inside the current viewport's rectangle, else 0.
int32_t kv_get_device_pnt_nc(scrn_glb* context, double x, double y, double z, int32_t* device_x,
                             int32_t* device_y);
}
