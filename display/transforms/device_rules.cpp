// The sign of device y.

#include "display/transforms/device_rules.h"

#include "platform/gdi/mapping.h"

namespace kvview {

bool flipsY(const scrn_glb* context) {
  // Printing goes by the context's own map_mode, otherwise the device context is asked; with
  // neither, MM_TEXT applies and y keeps its sign.
  const int mode = context->printing ? context->map_mode
                   : context->hdc    ? GetMapMode(context->hdc)
                                     : MM_TEXT;
  if (mode == MM_TEXT) return false;
  return !((mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC) && context->printing);
}

int32_t signedY(const scrn_glb* context, int32_t y) { return flipsY(context) ? -y : y; }

}  // namespace kvview
