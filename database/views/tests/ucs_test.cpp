// UCS records: their fields, the builders and the drawing's current UCS.

#include "database/kvdata.h"
#include "database/kventtypes.h"
#include "database/kvviews.h"
#include "database/tests/database_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks UCS records against origins and axes worked out by hand, compared coordinate by
// coordinate to within 1e-9. The first fixture holds one screen context and one record that
// successive calls in a test overwrite, so a check may depend on the calls before it. A second
// fixture adds entities to lay a UCS on. The last works on a whole database, where making a UCS
// current must reach both its record and the drawing header.
void expectPoint(const pnt_3d& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, z, 1e-9);
}

class UcsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(context, nullptr);
    ASSERT_NE(record, nullptr);
    // The context's UCS is the world frame turned a quarter about z and moved to x = 10, so a
    // result that ignored the context would show.
    context->ucs_origin = {10, 0, 0};
    context->ucs_xaxis = {0, 1, 0};
    context->ucs_yaxis = {-1, 0, 0};
  }
  void TearDown() override {
    kv_purge_ucs_tbl(record);
    kv_purge_scrn_glb(context);
  }

  scrn_glb* context = kv_create_scrn_glb();
  ucs_tbl* record = kv_create_ucs_tbl("KV_UCS_POSX");
};

TEST_F(UcsTest, FieldsRoundTripAndANullNameIsNoname) {
  const pnt_3d origin{1, 2, 3}, x{1, 0, 0}, y{0, 1, 0};
  kv_set_ucs_tbl(nullptr, 5, &origin, &x, &y, record);
  char name[32];
  int32_t flags;
  pnt_3d got[3];
  kv_get_ucs_tbl(name, &flags, &got[0], &got[1], &got[2], record);
  EXPECT_STREQ(name, "NONAME");
  EXPECT_EQ(flags, 5);
  expectPoint(got[0], 1, 2, 3);
  expectPoint(got[2], 0, 1, 0);
}

TEST_F(UcsTest, OriginMovesTheContextsUcsOrStartsFromTheWorld) {
  const pnt_3d point{1, 2, 3};
  kv_set_ucs_origin(context, nullptr, 2, &point, record);
  EXPECT_STREQ(record->name, "*UNNAMED");
  EXPECT_EQ(record->flags, 2);
  // The point is added along the world axes: 10 + 1, 0 + 2 and 0 + 3. Measured along the context's
  // turned axes it would give 8, 1, 3.
  expectPoint(record->origin, 11, 2, 3);
  expectPoint(record->x_axis, 0, 1, 0);
  expectPoint(record->y_axis, -1, 0, 0);

  kv_set_ucs_origin(nullptr, "MINE", 0, &point, record);
  EXPECT_STREQ(record->name, "MINE");
  expectPoint(record->origin, 1, 2, 3);
  expectPoint(record->x_axis, 1, 0, 0);
  expectPoint(record->y_axis, 0, 1, 0);
}

TEST_F(UcsTest, ZAxisFollowsTheArbitraryAxisRule) {
  const pnt_3d origin{1, 1, 1}, up{0, 0, 5}, east{1, 0, 0};
  // This z lies on world z, so the rule takes x from world y crossed with z, which gives 1, 0, 0.
  // The length of 5 does not reach the axes.
  kv_set_ucs_zaxis(nullptr, 0, &origin, &up, record);
  expectPoint(record->origin, 1, 1, 1);
  expectPoint(record->x_axis, 1, 0, 0);
  expectPoint(record->y_axis, 0, 1, 0);
  // Here z is far from world z, so x is world z crossed with z, 0, 1, 0, and y is z crossed with
  // x, 0, 0, 1.
  kv_set_ucs_zaxis(nullptr, 0, &origin, &east, record);
  expectPoint(record->x_axis, 0, 1, 0);
  expectPoint(record->y_axis, 0, 0, 1);
}

TEST_F(UcsTest, TurnAboutAnAxisOfTheCurrentUcs) {
  kv_set_ucs_xyz(context, nullptr, 0, 2, 0.0, record);
  EXPECT_STREQ(record->name, "NONAME");
  expectPoint(record->origin, 10, 0, 0);
  expectPoint(record->x_axis, 0, 1, 0);
  expectPoint(record->y_axis, -1, 0, 0);

  context->ucs_xaxis = {1, 0, 0};
  context->ucs_yaxis = {0, 1, 0};
  kv_set_ucs_xyz(context, "TURNED", 0, 0, 90.0, record);
  expectPoint(record->x_axis, 1, 0, 0);
  expectPoint(record->y_axis, 0, 0, 1);
}

TEST_F(UcsTest, ThreePointsGiveUnitAxesOrLeaveTheRecordWhenDegenerate) {
  const pnt_3d first{1, 1, 0}, second{3, 1, 0}, third{2, 5, 0};
  EXPECT_EQ(kv_set_ucs_3p(context, nullptr, 1, &first, &second, &third, record), 1);
  EXPECT_STREQ(record->name, "NONAME");
  expectPoint(record->origin, 1, 1, 0);
  // The third point lies at 1, 4, 0 from the first; taking away the part along x leaves 0, 4, 0,
  // whose unit vector is the y axis.
  expectPoint(record->x_axis, 1, 0, 0);
  expectPoint(record->y_axis, 0, 1, 0);

  // A second point on the first, a third ahead on the line, a third behind it.
  const pnt_3d ahead{5, 1, 0}, behind{-2, 1, 0};
  const pnt_3d* cases[][2] = {{&first, &third}, {&second, &ahead}, {&second, &behind}};
  // The builder returns 1 here as well, so the name is what tells a refusal: BAD would show if
  // anything had been stored.
  for (const auto& c : cases) {
    EXPECT_EQ(kv_set_ucs_3p(context, "BAD", 0, &first, c[0], c[1], record), 1);
    EXPECT_STREQ(record->name, "NONAME");
  }
  EXPECT_EQ(kv_set_ucs_3p(nullptr, nullptr, 0, &first, &second, &third, record), 0);
}

TEST_F(UcsTest, ViewPutsTheUcsInThePlaneOfTheView) {
  vport_tbl* viewport = kv_create_vport_tbl("*ACTIVE");
  viewport->view_direction = {1, 0, 0};
  // The origin comes from the context and the axes from the view direction alone, so the context's
  // turned axes do not appear in the result.
  kv_set_ucs_view(context, nullptr, 0, viewport, record);
  EXPECT_STREQ(record->name, "*UNNAMED");
  expectPoint(record->origin, 10, 0, 0);
  expectPoint(record->x_axis, 0, 1, 0);
  expectPoint(record->y_axis, 0, 0, 1);
  kv_purge_vport_tbl(viewport);
}

class UcsEntityTest : public UcsTest {
 protected:
  // Hands the entity to held, which keeps it until the fixture is destroyed; the returned pointer
  // is for use within the test.
  entity* make(int32_t type, void* geometry) {
    entity* e = kv_create_entity();
    kv_set_entity_geometry(e, type, geometry);
    held.emplace_back(e);
    return e;
  }
  std::vector<EntityPtr> held;
};

TEST_F(UcsEntityTest, LineTakesTheNearerEndAndTheEndOnATie) {
  auto* geometry = kv_create_line_ent();
  geometry->start = {0, 0, 0};
  geometry->end = {4, 0, 0};
  entity* e = make(ENTITY_LINE, geometry);
  kv_strcpy(record->name, 32, "OLD");
  record->flags = 64;
  // The first pick is sqrt(5) from both ends, so the tie goes to the end point and x runs back
  // towards the start.
  const pnt_3d midway{2, 1, 0}, near_start{1, 0, 0};
  EXPECT_EQ(kv_set_ucs_entity(context, e, &midway, record), 0);
  EXPECT_STREQ(record->name, "NONAME");
  EXPECT_EQ(record->flags, 0);
  expectPoint(record->origin, 4, 0, 0);
  expectPoint(record->x_axis, -1, 0, 0);
  expectPoint(record->y_axis, 0, -1, 0);
  EXPECT_EQ(kv_set_ucs_entity(context, e, &near_start, record), 0);
  expectPoint(record->origin, 0, 0, 0);
  expectPoint(record->x_axis, 1, 0, 0);
}

TEST_F(UcsEntityTest, CircleFaceAndPolylineVertex) {
  auto* circle = kv_create_circle_ent();
  circle->centre = {1, 1, 0};
  circle->radius = 1;
  entity* round = make(ENTITY_CIRCLE, circle);
  round->coordsys = {0, 0, 1};
  // The pick is 2 away from the centre of a circle of radius 1: it gives a direction and need not
  // lie on the curve.
  const pnt_3d pick{1, 3, 0};
  EXPECT_EQ(kv_set_ucs_entity(context, round, &pick, record), 0);
  expectPoint(record->origin, 1, 1, 0);
  expectPoint(record->x_axis, 0, 1, 0);
  expectPoint(record->y_axis, -1, 0, 0);

  auto* face = kv_create_3dface_ent();
  face->corner1 = {0, 0, 2};
  face->corner2 = {0, 3, 2};
  EXPECT_EQ(kv_set_ucs_entity(context, make(ENTITY_3DFACE, face), &pick, record), 0);
  expectPoint(record->origin, 0, 0, 2);
  expectPoint(record->x_axis, 0, 1, 0);

  auto* polyline = kv_create_polyline_ent();
  polyline->vertices = ll_create_list();
  for (const pnt_3d& p : {pnt_3d{0, 0, 0}, pnt_3d{5, 0, 0}, pnt_3d{5, 5, 0}}) {
    auto* vertex = kv_create_vertex_ent();
    vertex->pnt = p;
    entity* v = kv_create_entity();
    kv_set_entity_geometry(v, ENTITY_VERTEX, vertex);
    ll_add_list_item(polyline->vertices, LL_TAIL, v, ENTITY_VERTEX);
  }
  entity* outline = make(ENTITY_POLYLINE, polyline);
  // The list's current item chooses the segment, here from the second vertex to the third; the
  // pick plays no part.
  polyline->vertices->current = polyline->vertices->head->next;
  EXPECT_EQ(kv_set_ucs_entity(context, outline, &pick, record), 0);
  expectPoint(record->origin, 5, 0, 0);
  expectPoint(record->x_axis, 0, 1, 0);
  polyline->vertices->current = polyline->vertices->tail;
  EXPECT_EQ(kv_set_ucs_entity(context, outline, &pick, record), 1);
}

TEST_F(UcsEntityTest, OtherTypesOnlyResetTheNameAndMissingDataFails) {
  record->flags = 64;
  record->origin = {7, 7, 7};
  const pnt_3d pick{0, 0, 0};
  // A text has geometry but no rule for placing a UCS, which counts as success: name and flags are
  // reset and the old origin stays.
  EXPECT_EQ(kv_set_ucs_entity(context, make(ENTITY_TEXT, kv_create_text_ent()), &pick, record), 0);
  EXPECT_STREQ(record->name, "NONAME");
  EXPECT_EQ(record->flags, 0);
  expectPoint(record->origin, 7, 7, 7);
  EXPECT_EQ(kv_set_ucs_entity(context, make(ENTITY_LINE, nullptr), &pick, record), 1);
  EXPECT_EQ(kv_set_ucs_entity(nullptr, held.front().get(), &pick, record), 1);
}

class CurrentUcsTest : public DatabaseTest {};

TEST_F(CurrentUcsTest, MarksTheUcsAndFillsTheHeader) {
  header before = *db->header;
  EXPECT_EQ(kv_set_current_ucs(db, "NO_SUCH_UCS"), -1);
  EXPECT_EQ(std::memcmp(&before, db->header, sizeof before), 0);
  EXPECT_EQ(kv_set_current_ucs(nullptr, "KV_UCS_POSX"), -1);

  ASSERT_EQ(kv_set_current_ucs(db, "KV_UCS_POSX"), 0);
  ucs_tbl* posx = nullptr;
  // The call returns a status and no record, so the test finds the record itself and compares the
  // header with its values instead of fixed numbers.
  for (list_item* item = db->ucs_list->head; item; item = item->next)
    if (std::strcmp(static_cast<ucs_tbl*>(item->data)->name, "KV_UCS_POSX") == 0) {
      posx = static_cast<ucs_tbl*>(item->data);
      break;
    }
  ASSERT_NE(posx, nullptr);
  EXPECT_EQ(posx->flags & 64, 64);
  EXPECT_STREQ(db->header->ucsname, "KV_UCS_POSX");
  expectPoint(db->header->ucsxdir, posx->x_axis.x, posx->x_axis.y, posx->x_axis.z);
  expectPoint(db->header->ucsydir, posx->y_axis.x, posx->y_axis.y, posx->y_axis.z);
  expectPoint(db->header->ucsorg, posx->origin.x, posx->origin.y, posx->origin.z);
}

}  // namespace
