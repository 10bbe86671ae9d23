// Named views: their fields and their assignment to a viewport record.

#include "database/kvdata.h"
#include "database/kvviews.h"
#include "database/tests/database_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Covers the fields of a named view and their transfer to a viewport record. The first test fills
// a record outside any database, reads it back and tries the setters for single fields. The
// fixture after it adds views to a database and assigns them by name: an accepted view fills the
// viewport and gets flag bit 64, while a refusal must leave the viewport untouched and the bit
// clear.
TEST(ViewFields, RoundTripAndSingleFieldSetters) {
  view_tbl* record = kv_create_view_tbl("NONAME");
  EXPECT_STREQ(record->name, "NONAME");
  const pnt_2d center{1, 2};
  const pnt_3d direction{0, 0, 1}, target{3, 4, 5};
  kv_set_view_tbl("FRONT", 1, 4, 8, &center, &direction, &target, 50, 1, -1, 0.5, 3, record);
  char name[32];
  int32_t flags, mode;
  double height, width, lens, front, back, twist;
  pnt_2d got_center;
  pnt_3d got_direction, got_target;
  EXPECT_EQ(kv_get_view_tbl(name, &flags, &height, &width, &got_center, &got_direction, &got_target,
                            &lens, &front, &back, &twist, &mode, record),
            3);
  EXPECT_STREQ(name, "FRONT");
  EXPECT_EQ(height, 4);
  EXPECT_EQ(width, 8);
  EXPECT_EQ(got_center.y, 2);
  EXPECT_EQ(got_target.z, 5);
  EXPECT_EQ(lens, 50);
  EXPECT_EQ(back, -1);
  EXPECT_EQ(twist, 0.5);

  // The setter answers with the angle it replaces, here the 0.5 stored above, and with 0.0 when
  // there is no record.
  EXPECT_EQ(kv_set_view_twist_angle(30, record), 0.5);
  EXPECT_EQ(kv_set_view_twist_angle(30, nullptr), 0.0);
  EXPECT_EQ(kv_set_view_clipping_plane(2, -2, record), record);
  EXPECT_EQ(record->front_clip, 2);
  EXPECT_EQ(kv_set_view_clipping_plane(2, -2, nullptr), nullptr);
  EXPECT_EQ(kv_set_view_vpoint(6, 9, &center, &direction, &target, 35, record), record);
  kv_get_view_vpoint(&height, &width, &got_center, &got_direction, &got_target, &lens, record);
  EXPECT_EQ(width, 9);
  EXPECT_EQ(lens, 35);
  kv_purge_view_tbl(record);
}

class AssignViewTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_NE(viewport, nullptr);
  }
  void TearDown() override {
    kv_purge_vport_tbl(viewport);
    DatabaseTest::TearDown();
  }
  // The returned pointer is the record passed to the table, and the tests read its flags through
  // it after an assignment, so it has to stay valid while the database is in use. Width comes
  // before height here, the other way round from kv_set_view_tbl.
  view_tbl* add(const char* name, double width, double height) {
    view_tbl* view = kv_create_view_tbl(name);
    const pnt_2d center{5, 6};
    const pnt_3d direction{1, 1, 1}, target{0, 0, 2};
    kv_set_view_tbl(name, 0, height, width, &center, &direction, &target, 50, 1, 2, 15, 4, view);
    kv_update_view_table(db, 0, view);
    return view;
  }
  // Copies the whole viewport record, so a comparison also catches a change in a field that no
  // test names.
  std::vector<unsigned char> bytes() const {
    const auto* p = reinterpret_cast<const unsigned char*>(viewport);
    return {p, p + sizeof *viewport};
  }

  vport_tbl* viewport = kv_create_vport_tbl("*ACTIVE");
};

TEST_F(AssignViewTest, CopiesTheViewAndMarksIt) {
  view_tbl* view = add("PLAN", 8, 4);
  ASSERT_EQ(kv_assign_view(db, "PLAN", viewport), 0);
  // Width over height, 8 / 4.
  EXPECT_EQ(viewport->aspect_ratio, 2.0);
  EXPECT_EQ(viewport->view_height, 4.0);
  EXPECT_EQ(viewport->view_center.y, 6);
  EXPECT_EQ(viewport->view_direction.x, 1);
  EXPECT_EQ(viewport->target.z, 2);
  EXPECT_EQ(viewport->view_distance, 50);
  EXPECT_EQ(viewport->back_clip, 2);
  EXPECT_EQ(viewport->twist_angle, 15);
  EXPECT_EQ(viewport->view_mode, 4);
  EXPECT_EQ(view->flags & 64, 64);
}

TEST_F(AssignViewTest, RefusalsLeaveTheViewportUnchanged) {
  // A height of 0 leaves no aspect ratio to compute, so this view is refused although it was added
  // to the table.
  view_tbl* flat = add("FLAT", 8, 0);
  const auto before = bytes();
  EXPECT_EQ(kv_assign_view(db, "FLAT", viewport), -1);
  EXPECT_EQ(kv_assign_view(db, "MISSING", viewport), -1);
  EXPECT_EQ(kv_assign_view(db, nullptr, viewport), -1);
  EXPECT_EQ(kv_assign_view(nullptr, "FLAT", viewport), -1);
  EXPECT_EQ(bytes(), before);
  EXPECT_EQ(flat->flags & 64, 0);
}

}  // namespace
