#pragma once
// Building POLYLINE records vertex by vertex, for construction and for the
// conversions from kernel geometry.

#include "database/kventtypes.h"

namespace kv {

// A new POLYLINE record with an empty vertex list; null when memory runs out.
polyline_ent* createPolylineWithList();

// The location an item of a point list holds (2D points at z 0); false for an
// item of another datatype or without data.
bool pointOfItem(const list_item& item, pnt_3d& point);

// Appends a VERTEX entity with the given record, in the drawing's current
// colour, layer and line type, to the polyline's vertex list, and marks the
// polyline as having vertices. False when memory runs out or the polyline has
// no list; the polyline is then as it was.
bool appendCurrentVertex(const data_area& database, polyline_ent& polyline,
                         const vertex_ent& geometry);

}  // namespace kv
