#pragma once
// The renderer of each entity type.

#include "database/kvscreen.h"

namespace kvview {

using Renderer = int32_t (*)(scrn_glb* context, entity* record);

// The drawing calls, which do not all hand every type to its renderer.
enum class DrawCall { wholeDrawing, entityList, singleEntity };

// The renderer that the call hands an entity of the type to, or null.
Renderer rendererFor(int32_t type, DrawCall call);

}  // namespace kvview
