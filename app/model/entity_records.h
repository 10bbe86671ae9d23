#pragma once
// The fields of engine entities, of their polyline and vertex records, of the list
// items that hold them and of a drawing's entity list, as the program's commands read
// and set them. A null record reads as empty and takes no change.

#include <cstdint>

#include "database/kventity.h"
#include "database/kventtypes.h"
#include "kernel/kvlist.h"

namespace vorn {

// 0 for no entity.
std::int32_t EntityType(const entity* record);
bool HasTypeRecord(const entity* record);
// Returns the colour it had.
std::int32_t SetEntityColor(entity* record, std::int32_t color);

// The vertex list of a POLYLINE with its record; null for anything else.
list_hdr* PolylineVertices(const entity* polyline);
// Bit 0 of the flags of a POLYLINE with its record.
bool IsClosedPolyline(const entity* polyline);
void SetPolylineClosed(entity* polyline);
// The record takes the list as its vertex list.
void SetPolylineVertexList(polyline_ent* record, list_hdr* vertices);
// Appends the vertex to a polyline's vertex list, made when the record has none; the
// vertex's item, or null when the list could not take it (the vertex stays the caller's).
list_item* AppendPolylineVertex(entity* polyline, entity* vertex);

pnt_2d VertexPoint(const entity* vertex);
double VertexBulge(const entity* vertex);
void SetVertexBulge(entity* vertex, double bulge);
double VertexStartWidth(const entity* vertex);
void SetVertexEndWidth(entity* vertex, double width);

// A vertex as it would be at another point, for measuring only: the entity and its
// vertex record are copies, the lists they point to stay the source's.
class MovedVertex {
 public:
  MovedVertex(const entity* vertex, const pnt_2d& point);
  MovedVertex(const MovedVertex&) = delete;
  MovedVertex& operator=(const MovedVertex&) = delete;
  const entity* Entity() const { return &record_; }

 private:
  entity record_;
  vertex_ent geometry_;
};

entity* ItemEntity(const list_item* item);
list_item* FirstItem(const list_hdr* list);
list_item* LastItem(const list_hdr* list);
// The first item's is the last (an outline's vertex list links its head back to its tail).
list_item* ItemBefore(const list_hdr* list, const list_item* item);
std::int32_t ItemCount(const list_hdr* list);

list_hdr* EntitiesOf(const data_area* area);
bool HasEntities(const data_area* area);
// The entity added last.
entity* LastEntity(const data_area* area);

}  // namespace vorn
