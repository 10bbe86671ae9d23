#pragma once
// Whether making a colour current would leave everything as it is: inline, as every
// chord drawn in a colour of its own asks it twice, making its colour current and the
// previous one current again.

#include "database/kvscreen.h"

namespace kvview {

// A colour number the temporary colour overrides every other with.
inline bool overridesColour(int32_t color) {
  return (color >= 0 && color <= 255) || (color >= 9000 && color <= 9007);
}

// True when kv_set_current_color(context, color) would change nothing: no device
// context to make a pen for, or the pen kept is already the one for that colour, or
// for the temporary colour that wins over it.
inline bool colourIsCurrent(const scrn_glb* context, int32_t color) {
  if (!context->hdc) return true;
  if (!context->pen) return false;
  return context->color == (overridesColour(context->temp_color) ? context->temp_color : color);
}

}  // namespace kvview
