/*
 * Checks the basic life of a solid: adding and deleting faces and vertices, copying, setting,
 * clearing and looking up. The unit cube serves as the usual starting point. Much of the checking
 * concerns ownership, that is which lists, nodes and records belong to the solid and which stay
 * with the caller. The rest concerns values that are stored and not derived, such as the counts
 * and the bounding box, which can differ from what the lists hold.
 */
#include "kernel/kvpolygon.h"
#include "kernel/kvsolid.h"
#include "solid_fixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(Solids, CopyIsIndependentOfItsSource) {
  SolidPtr cube = unitCube();
  const pnt_2d points[] = {{0, 0}, {1, 0}, {1, 1}};
  extbody_rec* record = kv_create_extbody();
  kv_set_extbody(0, 0, 0, 2, nullptr, kv_pnt2d_array_to_list(points, 3, LL_POLY_2D, 0), record);
  // The type code decides how the record is copied and freed, so it has to change together with
  // the record. The cube's faces and vertices stay as they are.
  cube->solid_type = KV_SOLID_EXTBODY;
  cube->prim_data = record;

  SolidPtr copy{kv_copy_solid(cube.get())};
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->solid_type, KV_SOLID_EXTBODY);
  EXPECT_EQ(copy->face_count, 6);
  EXPECT_EQ(copy->vertex_count, 8);
  expectPoint(copy->box_max, 1, 1, 1);
  ASSERT_EQ(copy->face_list->count, 6);
  EXPECT_NE(copy->face_list->head->data, cube->face_list->head->data);
  EXPECT_EQ(itemsOf<polyface_3d>(copy->face_list)[5]->face_number, 6);
  const auto* copied = static_cast<const extbody_rec*>(copy->prim_data);
  ASSERT_NE(copied, record);
  EXPECT_EQ(copied->depth, 2.0);
  // The copy must reach into the record: sharing the profile list would let both solids free it.
  ASSERT_NE(copied->profile, record->profile);
  EXPECT_EQ(copied->profile->count, 3);

  // Changing or freeing the copy leaves the source as it was.
  kv_delete_face_list(copy.get());
  kv_delete_vertex_list(copy.get());
  copy.reset();
  // The copy's faces, vertices and record are gone by now, so any shared node would show up in
  // these counts.
  EXPECT_EQ(cube->face_list->count, 6);
  EXPECT_EQ(cube->vertex_list->count, 8);
  EXPECT_EQ(record->profile->count, 3);
  EXPECT_EQ(kv_copy_solid(nullptr), nullptr);
}

TEST(Solids, RecordCopiesFollowTheTypeCode) {
  polyhedron_rec* octahedron = kv_create_octahedron();
  octahedron->size = 3;
  // The record arrives as an untyped pointer, so the code passed with it is the only clue to its
  // layout. The caller owns the result and purges it with the matching routine.
  auto* copy = static_cast<polyhedron_rec*>(kv_copy_solid_data(KV_SOLID_OCTAHEDRON, octahedron));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->size, 3.0);
  kv_purge_octahedron(copy);
  // For codes without a record kind the result is null, even though a valid record is passed.
  for (int32_t type : {0, 4, 14, 23})
    EXPECT_EQ(kv_copy_solid_data(type, octahedron), nullptr) << type;
  EXPECT_EQ(kv_copy_solid_data(KV_SOLID_OCTAHEDRON, nullptr), nullptr);
  kv_purge_octahedron(octahedron);
}

// The solid takes the items of the caller's headers, which come back empty,
// so that the caller may purge its headers and the solid its lists.
TEST(Solids, SetTakesOverTheCallersItems) {
  SolidPtr cube = unitCube();
  // These two headers live on the stack and are filled with views of the cube's own nodes, so they
  // must not be purged.
  list_hdr faces, vertices;
  int32_t type, face_count, vertex_count;
  double box[6];
  EXPECT_EQ(kv_get_solid(&type, &face_count, &vertex_count, &box[0], &box[1], &box[2], &box[3],
                         &box[4], &box[5], &faces, &vertices, cube.get()),
            &faces);
  EXPECT_EQ(type, KV_SOLID_BLOCK);
  EXPECT_EQ(face_count, 6);
  // The six box values come as minimum x, y, z and then maximum x, y, z, so index 5 is the maximum
  // z.
  EXPECT_EQ(box[5], 1.0);
  EXPECT_EQ(faces.head, cube->face_list->head);

  // Handing the views back changes nothing but the scalars.
  kv_set_solid(KV_SOLID_BLOCK, 6, 8, 0, 0, 0, 2, 2, 2, &faces, &vertices, nullptr, cube.get());
  EXPECT_EQ(cube->face_list->count, 6);
  EXPECT_EQ(cube->vertex_list->count, 8);
  // The view is emptied although the nodes never left the solid, so the header cannot free them by
  // mistake.
  EXPECT_EQ(faces.count, 0);
  // The box is taken as given: the corners still end at 1, yet the maximum is now 2.
  expectPoint(cube->box_max, 2, 2, 2);

  // New lists replace the old ones, which are freed.
  list_hdr* square = ll_create_list();
  const pnt_3d corners[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  kv_put_xyzpolyheap(corners, 3, square);
  kv_set_solid(4, 0, 3, 0, 0, 0, 1, 1, 0, nullptr, square, kv_create_block(), cube.get());
  // The caller's header is drained but remains the caller's, which is why it is purged separately
  // below.
  EXPECT_EQ(square->count, 0);
  EXPECT_EQ(cube->vertex_list->count, 3);
  // A null face header drops the old faces and leaves an empty list, not a null pointer.
  EXPECT_EQ(cube->face_list->count, 0);
  EXPECT_EQ(kv_get_solid_data(cube.get()), cube->prim_data);
  ll_purge_list(square);
  // Type 4 has no record kind: the block is the caller's again.
  kv_purge_block_solid(cube->prim_data);
  // Without this, the solid would keep a pointer to the freed block until the SolidPtr purges it.
  cube->prim_data = nullptr;
}

TEST(Solids, ClearFreesListsAndRecordButKeepsCountsAndBox) {
  SolidPtr cube = unitCube();
  cube->prim_data = kv_create_block();
  EXPECT_EQ(kv_clear_solid(cube.get()), 0);
  EXPECT_EQ(cube->face_list, nullptr);
  EXPECT_EQ(cube->vertex_list, nullptr);
  EXPECT_EQ(cube->prim_data, nullptr);
  // The count still says 6 although the face list is null, so code that runs after a clear must
  // not trust the counts or the box.
  EXPECT_EQ(cube->face_count, 6);
  expectPoint(cube->box_max, 1, 1, 1);
  EXPECT_EQ(kv_clear_solid(nullptr), 0);
  EXPECT_EQ(kv_purge_solid(nullptr), 0);

  // A solid on the stack is reset with kv_init_solid; purging is for solids made by
  // kv_create_solid.
  solid body{};
  body.face_count = 3;
  EXPECT_EQ(kv_init_solid(&body), 0);
  EXPECT_EQ(body.face_count, 0);
}

TEST(Solids, FacesAreDeletedByPositionAndCounted) {
  SolidPtr cube = unitCube();
  EXPECT_EQ(kv_delete_face(cube.get(), LL_TAIL), 1);
  // The count follows each change: 6, then 5 and 4 after the two deletions, and 5 again once face
  // 9 is added. That is why deleting the whole list returns 5.
  EXPECT_EQ(cube->face_count, 5);
  EXPECT_EQ(itemsOf<polyface_3d>(cube->face_list).back()->face_number, 5);
  EXPECT_EQ(kv_delete_face(cube.get(), LL_HEAD), 1);
  EXPECT_EQ(itemsOf<polyface_3d>(cube->face_list).front()->face_number, 2);
  // Deleting the head moves the cursor to the new head, so a later LL_CURRENT refers to a live
  // item.
  EXPECT_EQ(cube->face_list->current, cube->face_list->head);
  const int32_t indices[] = {0, 1, 2};
  EXPECT_EQ(kv_add_face(9, indices, nullptr, 3, cube.get()), 1);
  EXPECT_EQ(kv_delete_face_list(cube.get()), 5);
  EXPECT_EQ(cube->face_count, 0);
  // The emptied header stays in place, unlike after a clear, so faces can be added again.
  EXPECT_NE(cube->face_list, nullptr);
  EXPECT_EQ(kv_delete_face(cube.get(), LL_CURRENT), 0);
  EXPECT_EQ(kv_delete_face(nullptr, LL_HEAD), 0);
  EXPECT_EQ(kv_add_face(1, indices, nullptr, 3, nullptr), 0);
}

TEST(Solids, AddedFacesCarryTheNormalOfTheirFirstThreeVertices) {
  SolidPtr cube = unitCube();
  const polyface_3d* bottom = itemsOf<polyface_3d>(cube->face_list)[4];
  // Indices 0, 5, 4 are taken in list order: (1,0,0), (0,1,0), (0,0,0), so
  // N = (1,-1,0) x (0,-1,0) = (0,0,-1).
  EXPECT_EQ(bottom->normal.dz, -1.0);
  EXPECT_EQ(bottom->normal.length, 1.0);
  // No vertex has index 42. The face is added all the same, with a zero normal, so a return of 1
  // does not promise a usable direction.
  const int32_t missing[] = {0, 1, 42};
  ASSERT_EQ(kv_add_face(7, missing, nullptr, 3, cube.get()), 1);
  const polyface_3d* added = itemsOf<polyface_3d>(cube->face_list).back();
  EXPECT_EQ(added->normal.dz, 0.0);
  EXPECT_EQ(added->normal.length, 0.0);
}

TEST(Solids, VerticesWidenTheBoxAndAreDeletedByPosition) {
  SolidPtr body{kv_create_solid()};
  const pnt_3d far{-2, 5, 1}, near{1, 1, 1};
  EXPECT_EQ(kv_add_vertex(body.get(), 0, &far, LL_TAIL), 1);
  EXPECT_EQ(kv_add_vertex(body.get(), 1, &near, LL_HEAD), 1);
  EXPECT_EQ(body->vertex_count, 2);
  // The lowest y among the vertices is 1, yet the box starts at 0: a fresh box sits at the origin
  // and only widens, so it keeps the origin inside.
  expectPoint(body->box_min, -2, 0, 0);
  expectPoint(body->box_max, 1, 5, 1);
  EXPECT_EQ(static_cast<poly_3d*>(body->vertex_list->head->data)->seqnr, 1);

  ll_set_list_currpntr(body->vertex_list, LL_TAIL);
  EXPECT_EQ(kv_delete_vertex(body.get(), LL_NEXT), 0);  // the tail has no successor
  EXPECT_EQ(kv_delete_vertex(body.get(), 5), 0);
  EXPECT_EQ(kv_delete_vertex(body.get(), LL_TAIL), 1);
  EXPECT_EQ(body->vertex_count, 1);
  // The deleted tail was the vertex at x = -2. The box keeps that bound, since deleting a vertex
  // does not shrink it.
  expectPoint(body->box_min, -2, 0, 0);
  EXPECT_EQ(kv_add_vertex(body.get(), 2, &far, LL_TAIL), 1);
  EXPECT_EQ(kv_delete_vertex_list(body.get()), 2);
  EXPECT_EQ(body->vertex_count, 0);
  EXPECT_EQ(kv_add_vertex(nullptr, 0, &far, LL_TAIL), 0);
}

TEST(Solids, VertexLookups) {
  SolidPtr cube = unitCube();
  pnt_3d point;
  // Index 7 is the last corner, (0, 1, 1); index 8 is past the end and reports 0.
  EXPECT_EQ(kv_get_facevertex(cube->vertex_list, 7, &point), 1);
  expectPoint(point, 0, 1, 1);
  EXPECT_EQ(kv_get_facevertex(cube->vertex_list, 8, &point), 0);
  EXPECT_EQ(kv_get_facevertex(nullptr, 0, &point), 0);
  // The caller provides room for one pointer per vertex. The entries follow list order and point
  // at the list's own data, so they last only as long as the vertices do.
  void* table[8];
  EXPECT_EQ(kv_get_vertex_list(cube->vertex_list, table), 8);
  EXPECT_EQ(table[2], cube->vertex_list->head->next->next->data);
  EXPECT_EQ(kv_get_vertex_list(nullptr, table), 0);
}

}  // namespace
