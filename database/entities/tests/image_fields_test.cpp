// Image records: their fields, clip geometry and the adoption of clip lists.

#include "database/tests/database_fixture.h"
#include "kernel/kvpolygon.h"

#include <gtest/gtest.h>

namespace {

// These tests pin down what the image record functions return and who owns the clip points
// afterwards. Two of them work on a bare record held by a smart pointer, whose deleter hands it to
// the database's own purge function, so clip points the record has taken over must not be freed by
// the test as well. The last one builds a complete entity in a drawing and looks at the record
// attached to it.
struct ImageDeleter {
  void operator()(image_ent* record) const { kv_purge_image_ent(record); }
};
using ImagePtr = std::unique_ptr<image_ent, ImageDeleter>;

const pnt_3d kSquare[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

TEST(ImageFields, WordsNameAndClipGeometry) {
  ImagePtr image(kv_create_image_ent());
  // Setters return the value they replace, so this 50 is what a new record starts with, and the 70
  // shows up only in the following read.
  EXPECT_EQ(kv_set_image_brightness(image.get(), 70), 50);
  EXPECT_EQ(kv_get_image_brightness(image.get()), 70);
  EXPECT_EQ(kv_set_image_fade(nullptr, 3), 0);
  // The 200 characters are cut to 127, which with the terminator exactly fills the 128 bytes of
  // the buffer used for reading back.
  EXPECT_EQ(kv_set_image_file_name(image.get(), std::string(200, 'f').c_str()), 127);
  char name[128];
  EXPECT_EQ(kv_get_image_file_name(image.get(), name), 127);
  const pnt_3d at = {2, 3, 4};
  // The previous point comes back by value, still at x 0, while the new z of 4 is read from the
  // record.
  EXPECT_EQ(kv_set_image_insert_pnt(image.get(), &at).x, 0.0);
  EXPECT_EQ(kv_get_image_insert_pnt(image.get()).z, 4.0);

  EXPECT_EQ(kv_set_clip_geometry(image.get(), 2, 4, kSquare), 1);
  EXPECT_EQ(kv_set_clip_geometry(image.get(), 2, 4, kSquare), 1);  // replaces, no leak
  int32_t type, count;
  pnt_3d back[4];
  EXPECT_EQ(kv_get_clip_geometry(image.get(), &type, &count, back), 4);
  EXPECT_EQ(type, 2);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(back[i].x, kSquare[i].x);
    EXPECT_EQ(back[i].y, kSquare[i].y);
  }
  EXPECT_EQ(kv_get_clip_geometry(nullptr, &type, &count, back), 0);
}

TEST(ImageFields, SetAdoptsTheGivenClipListAndKeepsItsOwn) {
  ImagePtr image(kv_create_image_ent());
  kv_set_clip_geometry(image.get(), 1, 4, kSquare);
  const pnt_3d origin = {}, u = {1, 0, 0}, v = {0, 1, 0};
  const double size[2] = {640, 480};

  // The record's own header, read back and handed in again.
  char file[128];
  pnt_3d insert, uvec, vvec;
  double back_size[2];
  int32_t words[8];
  list_hdr own{};
  kv_get_image_ent(file, &insert, &uvec, &vvec, back_size, &words[0], &words[1], &words[2],
                   &words[3], &words[4], &words[5], &words[6], &own, image.get());
  // The header passed in refers to the very points the record already holds. If the setter
  // released its old points before looking at the new list, the four points read back below would
  // be gone.
  kv_set_image_ent("plan.bmp", &origin, &u, &v, size, 1, 1, 50, 50, 0, 1, 4, &own, image.get());
  int32_t type, count;
  pnt_3d back[4];
  EXPECT_EQ(kv_get_clip_geometry(image.get(), &type, &count, back), 4);
  EXPECT_EQ(back[2].y, 1.0);

  // A foreign list: the old points go, the new ones are adopted.
  list_hdr* other = ll_create_list();
  // The point is allocated singly because the image takes it over and outlives this scope's use of
  // it.
  pnt_3d* point = kv_create_pnt_3d();
  *point = {7, 8, 9};
  ll_add_list_item(other, LL_TAIL, point, 51);
  kv_set_image_ent("plan.bmp", &origin, &u, &v, size, 1, 1, 50, 50, 0, 1, 1, other, image.get());
  std::free(other);  // its items now belong to the image
  EXPECT_EQ(kv_get_clip_geometry(image.get(), &type, &count, back), 1);
  EXPECT_EQ(back[0].z, 9.0);
  EXPECT_STREQ(image->file_name, "plan.bmp");
  EXPECT_EQ(image->width, 640.0);
}

class ImageConstruction : public DatabaseTest {};

TEST_F(ImageConstruction, MakesAnImageEntity) {
  const pnt_3d origin = {}, u = {1, 0, 0}, v = {0, 1, 0};
  const double size[2] = {4, 3};
  list_hdr empty{};
  EntityPtr made(
      kv_construct_image(db, "a.png", &origin, &u, &v, size, 1, 0, 50, 50, 0, 0, 0, &empty));
  // An assertion rather than an expectation, since the lines below dereference the entity.
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->entity_type, ENTITY_IMAGE);
  EXPECT_STREQ(static_cast<image_ent*>(made->geometry)->file_name, "a.png");
  EXPECT_EQ(
      kv_construct_image(nullptr, "a.png", &origin, &u, &v, size, 1, 0, 50, 50, 0, 0, 0, &empty),
      nullptr);
}

}  // namespace
