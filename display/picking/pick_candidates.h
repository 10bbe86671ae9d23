#pragma once
// Which pick cells a window, fence or polygon pick looks at.

#include "database/kvscreen.h"

#include <cstdint>

namespace kvview {

// The mask of the viewport's cells that the pick's definition points select
// by the pick style: none for a style that is not a window, fence or polygon.
uint16_t selectedCells(const scrn_glb* context, const vport_tbl& viewport);

}  // namespace kvview
