#pragma once
// The raster operation that a caller asked for around each entity.

#include "database/kvscreen.h"

#include "platform/gdi/device_contexts.h"

namespace kvview {

// Applies rop_override, when set, to the device context for its lifetime.
class RasterOverride {
 public:
  explicit RasterOverride(const scrn_glb* context)
      : dc_(context->rop_override != 0 ? context->hdc : nullptr),
        previous_(dc_ ? SetROP2(dc_, context->rop_override) : 0) {}
  ~RasterOverride() {
    if (dc_) SetROP2(dc_, previous_);
  }
  RasterOverride(const RasterOverride&) = delete;
  RasterOverride& operator=(const RasterOverride&) = delete;

 private:
  HDC dc_;
  int previous_;
};

}  // namespace kvview
