#pragma once
// The entities a polyline state finishes into.

#include "display/kvconstruct.h"

namespace kvview::construct {

// Tool 60: a line per side (and a closing one for four or more vertices when
// the pending polyline is closed), each added to the drawing and drawn at
// once; whether any was added.
bool addSideLines(scrn_glb* context, device_pline_state& state);

}  // namespace kvview::construct
