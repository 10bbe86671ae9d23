#pragma once
// The list that follows the cursor: its move by the offset of each point update, its
// rotation in steps about a pivot.

#include "rubberband/vndraw.h"

namespace vndraw {

// Each point update makes its delta the offset until the host sets a link or base point.
void setUpdateDelta(int32_t dx, int32_t dy);
void moveByOffset(list_hdr* list);

void setPivot(int32_t x, int32_t y, list_hdr* list, bool useBoxCentre);
// One rotation step about the pivot, added to the accumulated angle.
void rotateStep(list_hdr* list);
// The step of later rotations; the accumulated angle starts again from 0.
void setRotationStep(double degrees);

}  // namespace vndraw
