#pragma once
// The renderers of splines (type 36), drawn along the curve their knots and
// control points define, and of boxes (type 45). Both stay inside the
// library; they return 0 when the entity was drawn or skipped, 3 without a
// context or entity and 2 without a type record.

#include "database/kvscreen.h"

int32_t kv_draw_spline_entity(scrn_glb* context, entity* record);
int32_t kv_draw_line_arc_entity(scrn_glb* context, entity* record);
