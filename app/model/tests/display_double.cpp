#include "app/model/tests/display_double.h"

#include <cmath>

namespace {
constexpr int kWidth = 200;
constexpr int kHeight = 100;
constexpr double kUnitsPerPixel = 0.5;
alignas(8) char context[8];
}  // namespace

scrn_glb* DisplayDouble() { return reinterpret_cast<scrn_glb*>(context); }

extern "C" int32_t kv_get_world_pnt(scrn_glb* drawing, int32_t x, int32_t y, double* world_x, double* world_y) {
  if (!drawing || x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 1;
  *world_x = x * kUnitsPerPixel;
  *world_y = (kHeight - 1 - y) * kUnitsPerPixel;
  return 0;
}

extern "C" int32_t kv_get_device_pnt_nc(scrn_glb* drawing, double x, double y, double, int32_t* device_x,
                                        int32_t* device_y) {
  if (!drawing) return 1;
  *device_x = static_cast<int32_t>(std::lround(x / kUnitsPerPixel));
  *device_y = static_cast<int32_t>(kHeight - 1 - std::lround(y / kUnitsPerPixel));
  return *device_x >= 0 && *device_x < kWidth && *device_y >= 0 && *device_y < kHeight;
}
