// Outline records: walking the vertices, appending a vertex, and moving one.

#include "app/model/entity_records.h"

#include <gtest/gtest.h>

#include "app/model/tests/entity_builder.h"

namespace vorn {
namespace {

// ItemBefore goes round: the item before the first is the last, which lets a walk over edges start
// at the first vertex without a special case.
TEST(EntityRecords, WalkAnOutlineRoundItsVertices) {
  EntityBuilder b;
  entity* outline = b.polyline({{0, 0}, {4, 0}, {4, 3}}, true);
  const list_hdr* vertices = PolylineVertices(outline);
  ASSERT_EQ(ItemCount(vertices), 3);
  list_item* first = FirstItem(vertices);
  list_item* last = LastItem(vertices);
  EXPECT_EQ(ItemBefore(vertices, first), last);
  EXPECT_EQ(ItemBefore(vertices, last), first->next);
  EXPECT_EQ(VertexPoint(ItemEntity(last)).x, 4);
  EXPECT_EQ(VertexPoint(ItemEntity(last)).y, 3);
  EXPECT_TRUE(IsClosedPolyline(outline));

  entity* open = b.polyline({{0, 0}, {1, 1}}, false);
  EXPECT_FALSE(IsClosedPolyline(open));
  const list_hdr* openVertices = PolylineVertices(open);
  // The wrap does not depend on the outline being closed. Code that must not join the ends of an
  // open polyline has to ask IsClosedPolyline itself.
  EXPECT_EQ(ItemBefore(openVertices, FirstItem(openVertices)), LastItem(openVertices));
  SetPolylineClosed(open);
  EXPECT_TRUE(IsClosedPolyline(open));

  // Anything but a polyline with its record has no vertices, and nothing reads as empty.
  EXPECT_EQ(PolylineVertices(b.point(1, 1)), nullptr);
  EXPECT_EQ(PolylineVertices(nullptr), nullptr);
  EXPECT_EQ(ItemCount(nullptr), 0);
  EXPECT_EQ(ItemEntity(LastItem(nullptr)), nullptr);
  // A null item has nothing before it, even in a list with vertices, so it does not wrap to the
  // last one.
  EXPECT_EQ(ItemBefore(vertices, nullptr), nullptr);
  EXPECT_EQ(EntityType(nullptr), 0);
}

TEST(EntityRecords, AppendAVertexMakingTheListWhenMissing) {
  EntityBuilder b;
  entity* polyline = b.polyline({}, false);
  // Takes the vertex list away, so the append has to create one and hang it on the polyline.
  EntityBuilder::of<polyline_ent>(polyline).vertices = nullptr;
  entity* vertex = b.make<vertex_ent>(ENTITY_VERTEX);
  list_item* item = AppendPolylineVertex(polyline, vertex);
  list_hdr* vertices = PolylineVertices(polyline);
  ASSERT_NE(vertices, nullptr);
  EXPECT_EQ(item, LastItem(vertices));
  EXPECT_EQ(ItemEntity(item), vertex);
  EXPECT_EQ(item->datatype, ENTITY_VERTEX);
  // An entity that is not a polyline is refused with null.
  EXPECT_EQ(AppendPolylineVertex(b.point(0, 0), vertex), nullptr);
  while (vertices->head) ll_delete_list_item(vertices, LL_HEAD, LL_HEAD);
  // The list was made by the append, so the test empties it and frees it; deleting an item does
  // not free the entity it pointed to.
  ll_purge_list(vertices);
}

// MovedVertex carries a vertex of its own at the new point: the bulge of 0.5 comes along from the
// source, while the source stays at (1, 2).
TEST(EntityRecords, AMovedVertexLeavesItsSourceAlone) {
  EntityBuilder b;
  entity* outline = b.polyline({{1, 2}, {5, 2}}, false, {0.5, 0});
  entity* source = ItemEntity(FirstItem(PolylineVertices(outline)));
  const MovedVertex moved(source, {7, 8});
  EXPECT_EQ(VertexPoint(moved.Entity()).x, 7);
  EXPECT_EQ(VertexPoint(moved.Entity()).y, 8);
  EXPECT_EQ(VertexBulge(moved.Entity()), 0.5);
  EXPECT_EQ(EntityType(moved.Entity()), ENTITY_VERTEX);
  EXPECT_EQ(VertexPoint(source).x, 1);
  EXPECT_EQ(VertexPoint(source).y, 2);
}

}  // namespace
}  // namespace vorn
