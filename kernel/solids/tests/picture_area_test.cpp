/*
 * Checks the state of a new picture area and what clearing one leaves behind. The second test sets
 * a field of nearly every kind, clears the area and then compares two groups: the tables and owned
 * data that must be reset, and the values that must stay. The purge at its end runs on the cleared
 * area, so the clear has to leave no pointer to freed memory.
 */
#include "kernel/kvsolid.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(PictureArea, StartsWithBlankNamesAndAnEmptyExtent) {
  picture_area* picture = kv_create_picture_area();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(std::string(picture->name), std::string(19, ' '));
  EXPECT_EQ(picture->extent.x1, 1.7e200);
  EXPECT_EQ(picture->extent.y1, 1.7e200);
  // The lower corner starts above the upper one, so the extent contains no point until it is set.
  EXPECT_EQ(picture->extent.x2, -1.7e200);
  EXPECT_EQ(picture->extent.y2, -1.7e200);
  for (const picture_named_entry& entry : picture->named_entries) {
    ASSERT_EQ(std::string(entry.text), std::string(127, ' '));
    ASSERT_EQ(std::string(entry.name), std::string(31, ' '));
    ASSERT_EQ(entry.number, 0);
  }
  EXPECT_EQ(picture->list_count, 0);
  EXPECT_EQ(picture->lists, nullptr);
  // The list header is part of the record, so it is emptied but not freed by itself.
  EXPECT_EQ(picture->item_list.count, 0);
  EXPECT_EQ(picture->point_b.z, 0.0);
  kv_purge_picture_area(picture);
  kv_purge_picture_area(nullptr);
}

// Fills every owning field the way the display library does; the clear must
// free all of it (the leak checker sees what it misses) and keep the rest.
TEST(PictureArea, ClearFreesWhatItHoldsAndResetsItsTables) {
  picture_area* picture = kv_create_picture_area();
  picture->value_a = 3;
  picture->kept_values[1] = 4;
  picture->buffer_values[0] = 5;
  picture->extent_values[1] = 6;
  picture->index_table[255][2] = 7;
  picture->named_entries[9].number = 8;
  picture->extent = {0, 0, 10, 10};
  picture->buffer_a = std::malloc(16);
  picture->buffer_b = std::malloc(16);
  ll_add_list_item(&picture->item_list, LL_TAIL, std::malloc(8), LL_UNTYPED);

  picture->list_count = 2;
  picture->lists = ll_create_list_pntrarray(2);
  picture->lists[0] = ll_create_list();
  ll_add_list_item(picture->lists[0], LL_TAIL, std::malloc(4), LL_UNTYPED);

  picture->vertex_list = ll_create_list();
  vertex_pnt* vertex = kv_create_vertex_pnt();
  vertex->face_refs = ll_create_list();
  ll_add_list_item(picture->vertex_list, LL_TAIL, vertex, LL_VERTEX_PNT);
  picture->face_list = ll_create_list();
  // Five indices put one into the face's extra list, which has to be freed along with the face.
  polyface_3d* face = kv_create_polyface_3d();
  const int32_t indices[] = {0, 1, 2, 3, 4};
  kv_set_polyface_3d(0, 5, indices, nullptr, nullptr, face);
  ll_add_list_item(picture->face_list, LL_TAIL, face, LL_POLYFACE_3D);
  picture->face_array = kv_create_polyface3d_pntrarray(1);
  // The array points to the same face as face_list. The face must be freed once, through the list,
  // and the array only as a table.
  picture->face_array[0] = face;
  picture->vertex_array = kv_create_vertexpnt_pntrarray(1);

  kv_clear_picture_area(picture);
  EXPECT_EQ(picture->value_a, 0);
  EXPECT_EQ(picture->list_count, 0);
  EXPECT_EQ(picture->lists, nullptr);
  EXPECT_EQ(picture->buffer_a, nullptr);
  EXPECT_EQ(picture->buffer_b, nullptr);
  EXPECT_EQ(picture->buffer_values[0], 0);
  EXPECT_EQ(picture->vertex_list, nullptr);
  EXPECT_EQ(picture->face_list, nullptr);
  EXPECT_EQ(picture->face_array, nullptr);
  EXPECT_EQ(picture->vertex_array, nullptr);
  EXPECT_EQ(picture->item_list.head, nullptr);
  EXPECT_EQ(picture->index_table[255][2], 0);
  // A cleared name holds zero bytes, whereas a new one holds blanks.
  for (char c : picture->name) ASSERT_EQ(c, '\0');

  // From here on come the fields that the clear must leave alone.
  EXPECT_EQ(picture->kept_values[1], 4);
  EXPECT_EQ(picture->extent_values[1], 6);
  EXPECT_EQ(picture->named_entries[9].number, 8);
  EXPECT_EQ(picture->extent.x2, 10.0);
  kv_purge_picture_area(picture);
}

}  // namespace
