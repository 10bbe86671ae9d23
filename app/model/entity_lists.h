#pragma once
// Positions, counts and attributes of the entities of engine lists. Positions are the
// scheme by which the sketch file links areas to their entities.

#include <cstdint>

#include "database/kventity.h"
#include "kernel/kvlist.h"

namespace vorn {

// Removes every item, leaving the entities alone; with keepIcon the items on the UCS
// icon's layer stay. A list left empty is freed and the variable cleared.
void ClearEntityList(list_hdr*& list, bool keepIcon);

// 0-based, counting every item (with skipIcon not those on the UCS icon's layer);
// 0 for an empty list or an entity not in it.
std::int16_t EntityIndex(const list_hdr* list, const entity* record, bool skipIcon);
// The inverse; null for an empty list or an index outside it.
entity* EntityAtIndex(const list_hdr* list, std::int32_t index, bool skipIcon);

// 1-based positions over the items with each polyline's vertices after it; an entity
// not found gives the number of positions.
std::int16_t VertexIndexOfEntity(const list_hdr* list, const entity* record);
// The inverse. For a vertex also its polyline and the vertex after it (the first after
// the last); null for a polyline's own position or a position not found.
entity* EntityAtVertexIndex(const list_hdr* list, std::int32_t index, entity*& polyline,
                            entity*& following);

std::int32_t CountInsertEntities(const list_hdr* list);

// The node of the polyline's vertex list holding the vertex, or null.
list_item* FindVertexNode(const entity* polyline, const entity* vertex);
// The same; without restore the node found becomes the list's current node.
list_item* LocateVertexNode(const entity* polyline, const entity* vertex, bool restore);

void SetPolylineWidths(entity* polyline, double width);
// A polyline's vertices take the line type and the width too.
void SetEntityLineType(entity* record, const char* name, double width);
void SetEntityListLineType(list_hdr* list, const char* name, double width);
// Polylines pass the colour to their vertices.
void SetEntityColorDeep(entity* record, std::int32_t color);
// Colour 0 on every entity, into the entities of block items.
void ClearEntityListColors(list_hdr* list);

}  // namespace vorn
