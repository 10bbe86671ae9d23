/*
 * Checks face records from setting and reading through lookup, copying and normals to release. A
 * face holds four indices itself and keeps further ones in extra_indices, so most tests use the
 * six of kSix to reach both places. The lookup and stepping calls share the list's current
 * position, which the tests check or set. Normals come in two forms: kv_get_face_normal gives a
 * direction, while kv_create_face_normal stores an end point in each face.
 */
#include "kernel/kvpolygon.h"
#include "kernel/kvsolid.h"
#include "solid_fixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each value is 10 plus its position, so a misplaced index shows. The first four fit in the
// record; 14 and 15 go to the extra list.
const int32_t kSix[] = {10, 11, 12, 13, 14, 15};
const int32_t kFlags[] = {0, 1, 0, 1};

TEST(Faces, SixIndicesGoThroughTheRecordAndTheExtraList) {
  polyface_3d* face = kv_create_polyface_3d();
  // The values stand in the order angle, length, dx, dy, dz.
  const vector_3d normal{0.5, 2, 0, 0, -2};
  ASSERT_EQ(kv_set_polyface_3d(7, 6, kSix, kFlags, &normal, face), 0);
  EXPECT_EQ(face->vertex_index[3], 13);
  ASSERT_NE(face->extra_indices, nullptr);
  EXPECT_EQ(face->extra_indices->count, 2);
  EXPECT_EQ(face->extra_indices->head->datatype, LL_FACE_INDEX);

  int32_t number, count, indices[6] = {}, flags[4] = {};
  vector_3d out{};
  EXPECT_EQ(kv_get_polyface_3d(&number, &count, indices, flags, &out, face), 0);
  EXPECT_EQ(number, 7);
  EXPECT_EQ(count, 6);
  EXPECT_EQ(std::vector<int32_t>(indices, indices + 6), std::vector<int32_t>(kSix, kSix + 6));
  EXPECT_EQ(flags[3], 1);
  EXPECT_EQ(out.dz, -2.0);
  EXPECT_EQ(out.angle, 0.5);

  // Setting again replaces the extra indices; a face list with too few is
  // reported.
  ASSERT_EQ(kv_set_polyface_3d(7, 5, kSix, kFlags, &normal, face), 0);
  EXPECT_EQ(face->extra_indices->count, 1);
  // Raising the count by hand makes the face claim two extra indices while its list holds one,
  // which the getter reports as 2.
  face->vertex_count = 6;
  EXPECT_EQ(kv_get_polyface_3d(&number, &count, indices, flags, &out, face), 2);
  EXPECT_EQ(kv_get_polyface_3d(&number, &count, indices, flags, &out, nullptr), 1);
  EXPECT_EQ(kv_set_polyface_3d(7, 3, kSix, kFlags, &normal, nullptr), 1);
  kv_purge_polyface_3d(face);
  kv_purge_polyface_3d(nullptr);
}

TEST(Faces, LookupByNumberCopiesEveryIndex) {
  list_hdr* faces = ll_create_list();
  for (int32_t number : {4, 9}) {
    polyface_3d* face = kv_create_polyface_3d();
    const vector_3d normal{0, 1, 1, 2, 3};
    // Face 4 gets three indices and face 9 gets six, so that one lookup stays within the record
    // and the other needs the extra list.
    kv_set_polyface_3d(number, number == 4 ? 3 : 6, kSix, kFlags, &normal, face);
    ll_add_list_item(faces, LL_TAIL, face, LL_POLYFACE_3D);
  }
  int32_t flags[4] = {}, indices[6] = {};
  pnt_3d direction{};
  EXPECT_EQ(kv_get_face(faces, 9, &direction, flags, indices), 6);
  EXPECT_EQ(indices[5], 15);
  expectPoint(direction, 1, 2, 3);
  // A successful lookup leaves the list's current position on the face it found.
  EXPECT_EQ(faces->current, faces->tail);
  EXPECT_EQ(kv_get_face(faces, 4, &direction, flags, indices), 3);
  EXPECT_EQ(faces->current, faces->head);

  int32_t untouched[6] = {-1, -1, -1, -1, -1, -1};
  // An unknown number gives 0 and writes no index, which the -1 values make visible.
  EXPECT_EQ(kv_get_face(faces, 5, &direction, flags, untouched), 0);
  EXPECT_EQ(untouched[0], -1);
  EXPECT_EQ(kv_get_face(nullptr, 4, &direction, flags, indices), 0);

  // Stepping through the list with the position codes.
  int32_t number, count;
  vector_3d normal;
  // Starting with LL_HEAD makes the walk independent of where the lookups above left the list.
  EXPECT_EQ(kv_get_next_face_loc(faces, &number, &count, indices, flags, &normal, LL_HEAD), 1);
  EXPECT_EQ(number, 4);
  EXPECT_EQ(kv_get_next_face_loc(faces, &number, &count, indices, flags, &normal, LL_NEXT), 1);
  EXPECT_EQ(number, 9);
  EXPECT_EQ(count, 6);
  EXPECT_EQ(indices[4], 14);
  // The walk stands on the last face here, and the code 99 takes it back to the first.
  EXPECT_EQ(kv_get_next_face_loc(faces, &number, &count, indices, flags, &normal, 99), 1);
  EXPECT_EQ(number, 4);

  // The faces are freed while the list still points to them, so afterwards the list is only popped
  // empty and its items are not read again.
  for (polyface_3d* face : itemsOf<polyface_3d>(faces)) kv_purge_polyface_3d(face);
  while (faces->head) ll_pop_list(faces);
  ll_purge_list(faces);
}

TEST(Faces, CopyOwnsItsOwnLists) {
  polyface_3d* face = kv_create_polyface_3d();
  // A null normal is accepted. Six indices are used so that there is an extra list to copy.
  kv_set_polyface_3d(1, 6, kSix, kFlags, nullptr, face);
  face->color = 5;
  const pnt_2d outline[] = {{0, 0}, {1, 0}, {1, 1}};
  face->aux_list = kv_pnt2d_array_to_list(outline, 3, LL_POLY_2D, 0);

  polyface_3d* copy = kv_copy_polyface_3d(face);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->color, 5);
  // Equal pointers here would mean that both faces own one list, and the two purges at the end
  // would free it twice.
  ASSERT_NE(copy->extra_indices, face->extra_indices);
  ASSERT_NE(copy->aux_list, face->aux_list);
  EXPECT_EQ(copy->aux_list->count, 3);
  EXPECT_EQ(copy->extra_indices->head->datatype, LL_FACE_INDEX);

  // Clearing the source empties its extra list but leaves the list itself in place. The copy must
  // still give index 15 after that.
  kv_clear_polyface_3d(face);
  EXPECT_EQ(face->extra_indices->count, 0);
  int32_t number, count, indices[6] = {}, flags[4];
  vector_3d normal;
  EXPECT_EQ(kv_get_polyface_3d(&number, &count, indices, flags, &normal, copy), 0);
  EXPECT_EQ(indices[5], 15);
  kv_purge_polyface_3d(face);
  kv_purge_polyface_3d(copy);
  EXPECT_EQ(kv_copy_polyface_3d(nullptr), nullptr);
}

TEST(Faces, PictureVerticesAndPointerTables) {
  vertex_pnt* vertex = kv_create_vertex_pnt();
  ASSERT_NE(vertex, nullptr);
  EXPECT_EQ(vertex->face_refs, nullptr);
  // The face numbers in face_refs are the adder's: the purge only unlinks them.
  int32_t number = 3;
  vertex->face_refs = ll_create_list();
  // The item is the address of a local variable, so a purge that freed it would fail here.
  ll_add_list_item(vertex->face_refs, LL_TAIL, &number, LL_INUMBER);
  kv_purge_vertex_pnt(vertex);
  EXPECT_EQ(number, 3);

  vertex_pnt** vertices = kv_create_vertexpnt_pntrarray(0);
  ASSERT_NE(vertices, nullptr);
  // A table for no entries still has one slot, and that slot is null.
  EXPECT_EQ(vertices[0], nullptr);
  kv_purge_vertexpnt_pntrarray(vertices);
  polyface_3d** faces = kv_create_polyface3d_pntrarray(4);
  ASSERT_NE(faces, nullptr);
  // The table has a slot after its four entries, so index 4 may be written.
  faces[4] = nullptr;
  kv_purge_polyface3d_pntrarray(faces);
  EXPECT_EQ(kv_create_vertexpnt_pntrarray(-1), nullptr);
}

// Runs counter-clockwise when seen from +z. The caller purges the list.
list_hdr* unitSquare() {
  const pnt_3d square[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  return kv_pnt3d_array_to_list(square, 4, LL_POLY_3D);
}

TEST(FaceNormals, CounterClockwiseSquareFacesDownWhateverTheArgumentOrder) {
  list_hdr* square = unitSquare();
  // Both orders go round the square the same way. With B the second vertex, N = (A-B) x (C-B): for
  // 0, 1, 2 that is (-1,0,0) x (0,1,0), for 2, 0, 1 it is (1,1,0) x (1,0,0), and both give
  // (0,0,-1).
  for (auto [i, j, k] : {std::array{0, 1, 2}, std::array{2, 0, 1}}) {
    // Length and direction start with wrong values that must be replaced; the angle must survive.
    vector_3d normal{0.25, 0, 9, 9, 9};
    ASSERT_EQ(kv_get_face_normal(i, j, k, square, &normal), 0);
    EXPECT_EQ(normal.dx, 0.0);
    EXPECT_EQ(normal.dy, 0.0);
    EXPECT_EQ(normal.dz, -1.0);
    EXPECT_EQ(normal.length, 1.0);
    EXPECT_EQ(normal.angle, 0.25);
    EXPECT_EQ(square->current, square->head);
  }
  vector_3d normal;
  // Vertex 7 doesn't exist, which gives 3. A missing list gives 1, and a list of fewer than three
  // vertices gives 2.
  EXPECT_EQ(kv_get_face_normal(0, 1, 7, square, &normal), 3);
  EXPECT_EQ(kv_get_face_normal(0, 1, 2, nullptr, &normal), 1);
  list_hdr* two = ll_create_list();
  kv_copy_polygon(square, two);
  // Two of the four copied vertices are removed, which leaves one too few for a plane.
  kv_delete_polygon(two, LL_HEAD);
  kv_delete_polygon(two, LL_HEAD);
  EXPECT_EQ(kv_get_face_normal(0, 1, 2, two, &normal), 2);
  kv_purge_polygon(two);
  kv_purge_polygon(square);
}

TEST(FaceNormals, AllFacesGetTheEndOfTheirNormalFromTheSecondVertex) {
  SolidPtr cube = unitCube();
  ASSERT_EQ(kv_create_face_normal(cube->vertex_list, cube->face_list), 0);
  // Face 1 runs (1,0,0), (1,1,0), (1,1,1): N = (0,-1,0) x (0,0,1) = (-1,0,0),
  // drawn from (1,1,0).
  const polyface_3d* first = itemsOf<polyface_3d>(cube->face_list).front();
  // These three fields hold the point where the drawn normal ends, not its direction: (1,1,0) +
  // (-1,0,0) = (0,1,0).
  EXPECT_EQ(first->normal.dx, 0.0);
  EXPECT_EQ(first->normal.dy, 1.0);
  EXPECT_EQ(first->normal.dz, 0.0);
  EXPECT_EQ(kv_create_face_normal(nullptr, cube->face_list), 1);
}

}  // namespace
