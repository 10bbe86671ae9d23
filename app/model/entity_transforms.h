#pragma once
// Moving, turning, scaling and mirroring entities. The list forms act on points,
// lines, circles, arcs, polylines, vertices, inserts, ellipses, splines and texts that
// are not on the UCS icon's layer.

#include <cstdint>

#include "app/model/entity_extents.h"

namespace vorn {

// Subtracts the offset from every point and from the entity's own box.
void OffsetEntity(entity* record, const pnt_2d& offset);
void OffsetEntityList(const list_hdr* list, const pnt_2d& offset);
// Counter-clockwise in degrees; arcs turn their start and end, ellipses their major axis,
// inserts and texts their rotation too (each kept within 0 to 360).
void RotateEntity(entity* record, const pnt_2d& centre, double angle);
void RotateEntityList(const list_hdr* list, const pnt_2d& centre, double angle);
// By UnitFactors[from][to], unit codes 0 to 7, a text's height too; the entity's own
// box stays.
void ScaleEntity(entity* record, std::int32_t from, std::int32_t to);
void ScaleEntityList(const list_hdr* list, std::int32_t from, std::int32_t to);
// By the factor, as ScaleEntityList.
void ScaleEntityListBy(const list_hdr* list, double factor);
// Mirrors inside the box: y with vertical, otherwise x. An arc or an ellipse runs the
// other way round; a text stays readable, covering the mirror image of its box.
void FlipEntity(entity* record, const Extents& box, bool vertical);
void FlipEntityList(const list_hdr* list, const Extents& box, bool vertical);
}  // namespace vorn
