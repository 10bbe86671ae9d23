#pragma once
// What every drawing primitive does before GDI sees a point.

#include "database/kvscreen.h"

#include <span>

namespace kvview {

// False without a device context or while output is switched off. Inline, as every line
// held for the device asks.
inline bool canDraw(const scrn_glb* context) {
  return context && context->hdc && !context->no_draw;
}
// Widens the box of what was drawn by the point and returns it as GDI must
// see it.
POINT devicePoint(scrn_glb* context, int32_t x, int32_t y);
// The same for each point of a run, in place.
void devicePoints(scrn_glb* context, std::span<POINT> points);

}  // namespace kvview
