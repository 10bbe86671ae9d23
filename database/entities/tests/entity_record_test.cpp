// The common entity record: defaults, field rules, bounding boxes, extended
// data and drawing lists.

#include "database/kvdrawnode.h"
#include "database/tests/database_fixture.h"
#include "support/address_sanitizer.h"

#include <cstddef>
#include <cstring>
#include <string>

#ifdef VORN_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

namespace {

void expectEmptyBox(const double* box) {
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_EQ(box[axis], 1.7e+200);
    EXPECT_EQ(box[3 + axis], -1.7e+200);
  }
}

// Every field as kv_init_entity leaves it, drawing lists aside.
void expectInitialFields(const entity& e) {
  EXPECT_EQ(e.handle, 0u);
  EXPECT_EQ(e.entity_type, 0);
  EXPECT_EQ(std::string(e.layer, sizeof e.layer), std::string("0").append(31, '\0'));
  EXPECT_EQ(std::string(e.line_style, sizeof e.line_style),
            std::string("BYLAYER").append(25, '\0'));
  expectEmptyBox(e.bdry);
  EXPECT_EQ(e.elevation, 0.0);
  EXPECT_EQ(e.thickness, 0.0);
  EXPECT_EQ(e.color, 256);
  EXPECT_EQ(e.space, 0);
  EXPECT_EQ(e.coordsys.x, 0.0);
  EXPECT_EQ(e.coordsys.y, 0.0);
  EXPECT_EQ(e.coordsys.z, 1.0);
  EXPECT_EQ(e.reserved, -1);
  EXPECT_EQ(e.lscale, 1.0);
  EXPECT_EQ(e.penwidth, 1);
  EXPECT_EQ(e.fillstyle, 0);
  EXPECT_EQ(e.flag, 0);
  EXPECT_EQ(e.visible, 0);
  EXPECT_EQ(e.start_width, 0.0);
  EXPECT_EQ(e.end_width, 0.0);
  EXPECT_EQ(e.geometry, nullptr);
  // Zeroed view rectangles and pick cells: no places block yet.
  EXPECT_EQ(e.places, nullptr);
  EXPECT_EQ(e.extdata, nullptr);
}

// The entities are made and freed in turn, so that a new one may take the
// block of the one before, written all over.
TEST(EntityRecord, NewEntityHasTheDefaults) {
  for (int round = 0; round < 3; ++round) {
    EntityPtr e(kv_create_entity());
    ASSERT_NE(e, nullptr);
    expectInitialFields(*e);
    for (const list_hdr* list : e->drawing_list) {
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->head, nullptr);
      EXPECT_EQ(list->tail, nullptr);
      EXPECT_EQ(list->current, nullptr);
      EXPECT_EQ(list->count, 0);
    }
    std::memset(static_cast<void*>(e.get()), 0x5a, offsetof(entity, places));
    kv_set_entity_geometry(e.get(), 0, nullptr);
    for (list_hdr* list : e->drawing_list) *list = {nullptr, nullptr, nullptr, 0x5a5a5a5a};
  }
}

TEST(EntityRecord, InitSetsEveryFieldAndFreesNothing) {
  entity e;
  std::memset(static_cast<void*>(&e), 0x5a, sizeof e);
  kv_init_entity(&e);
  expectInitialFields(e);
  for (const list_hdr* list : e.drawing_list) EXPECT_EQ(list, nullptr);
  kv_init_entity(nullptr);
}

TEST(EntityRecord, SettersKeepTheirRules) {
  EntityPtr e(kv_create_entity());
  struct ColorCase {
    int32_t value;
    int32_t result;
    int32_t stored;
  };
  for (const ColorCase& c :
       {ColorCase{257, 257, 256}, ColorCase{8999, 8999, 256}, ColorCase{-1, -1, 256},
        ColorCase{9008, 256, 9008}, ColorCase{0, 9008, 0}, ColorCase{9000, 0, 9000}}) {
    EXPECT_EQ(kv_set_entity_color(e.get(), c.value), c.result) << c.value;
    EXPECT_EQ(kv_get_entity_color(e.get()), c.stored) << c.value;
  }
  EXPECT_EQ(kv_set_entity_thickness(e.get(), -2.5), 0.0);
  EXPECT_EQ(kv_get_entity_thickness(e.get()), 2.5);
  EXPECT_EQ(kv_set_entity_penwidth(e.get(), -3), 1);
  EXPECT_EQ(kv_get_entity_penwidth(e.get()), 1);
  EXPECT_EQ(kv_set_entity_penwidth(e.get(), 4), 1);
  EXPECT_EQ(kv_set_entity_flag(e.get(), 3), 0);
  EXPECT_EQ(kv_get_entity_fillmode(e.get()), 3);
  EXPECT_EQ(kv_set_entity_fillmode(e.get(), 5), 3);
  EXPECT_EQ(kv_get_entity_flag(e.get()), 5);

  const std::string long_name(40, 'L');
  kv_set_entity_layer(e.get(), long_name.c_str());
  char buffer[32];
  EXPECT_EQ(kv_get_entity_layervb(e.get(), buffer), 31);
  EXPECT_EQ(kv_get_entity_layervb(e.get(), nullptr), 0);
  kv_set_entity_line_style(e.get(), "DASHED");
  EXPECT_EQ(kv_get_entity_line_stylevb(e.get(), buffer), 6);
  EXPECT_STREQ(kv_get_entity_line_style(e.get()), "DASHED");

  const pnt_3d down{0, 0, -1};
  EXPECT_EQ(kv_set_entity_coordsys(e.get(), &down).z, 1.0);
  EXPECT_EQ(kv_get_entity_coordsys(e.get()).z, -1.0);
  EXPECT_EQ(kv_get_entity_type(nullptr), -1);
  EXPECT_EQ(kv_get_entity_data(nullptr), nullptr);
}

// Far from the origin, where a survey drawing keeps its coordinates, the tolerance is
// the one of a box near the origin: a point a tenth of a foot beyond grows the box.
TEST(EntityRecord, BoxFarFromTheOriginGrowsAsNearTheOrigin) {
  for (const double offset : {0.0, 1e5, 2e6, -2e6, 1e8}) {
    SCOPED_TRACE(offset);
    double box[6];
    kv_init_entity_bdry(box);
    const pnt_3d first{offset + 1, offset + 2, 0};
    const pnt_3d beyond{offset + 0.9, offset + 2.1, 0};
    const pnt_3d within{offset + 0.9 - 1e-8, offset + 2.1 + 1e-8, 0};
    for (const pnt_3d& p : {first, beyond, within}) kv_update_bdry(box, &p);
    EXPECT_EQ(box[0], beyond.x);
    EXPECT_EQ(box[1], first.y);
    EXPECT_EQ(box[3], first.x);
    EXPECT_EQ(box[4], beyond.y);
  }
}

TEST(EntityRecord, BoxGrowsOnlyBeyondTheTolerance) {
  double box[6];
  kv_init_entity_bdry(box);
  const pnt_3d p{1, 2, 3};
  kv_update_bdry(box, &p);
  const double expected[6] = {1, 2, 3, 1, 2, 3};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(box[i], expected[i]) << i;

  const pnt_3d inside_tolerance{1 - 1e-8, 2, 3};
  kv_update_bdry(box, &inside_tolerance);
  EXPECT_EQ(box[0], 1.0);
  const pnt_3d outside{-4, 7, 3};
  kv_update_bdry(box, &outside);
  EXPECT_EQ(box[0], -4.0);
  EXPECT_EQ(box[4], 7.0);

  EntityPtr e(kv_create_entity());
  kv_set_entity_boundary(e.get(), &p);
  kv_set_entity_boundary(nullptr, &p);
  double copy[6];
  kv_get_entity_bdry(copy, e.get());
  EXPECT_EQ(copy[2], 3.0);
  EXPECT_EQ(copy[5], 3.0);
  kv_get_entity_bdry(copy, nullptr);
  expectEmptyBox(copy);
  EXPECT_EQ(kv_set_entity_bdry(nullptr, copy), nullptr);
  EXPECT_EQ(kv_set_entity_bdry(e.get(), copy), e.get());
  expectEmptyBox(e->bdry);

  kv_init_entity_view_rects(e.get());
  ASSERT_NE(e->places, nullptr);
  for (const rect_2d& rect : e->places->view_rect) {
    EXPECT_EQ(rect.x1, 1.7e+200);
    EXPECT_EQ(rect.y2, -1.7e+200);
  }
}

TEST(EntityRecord, WorldExtrusionTest) {
  struct Case {
    pnt_3d direction;
    int32_t in_wcs;
  };
  EntityPtr e(kv_create_entity());
  for (const Case& c : {Case{{0, 0, 0.5}, 1}, Case{{0, 0, -1}, 0}, Case{{2e-7, 0, 1}, 0},
                        Case{{1e-8, -1e-8, 1}, 1}, Case{{0, 0, 1e-7}, 0}}) {
    kv_set_entity_coordsys(e.get(), &c.direction);
    EXPECT_EQ(kv_entity_in_wcs(e.get()), c.in_wcs)
        << c.direction.x << " " << c.direction.y << " " << c.direction.z;
  }
}

TEST(EntityRecord, SetEntityKeepsWhatItHoldsAndFreesWhatItReplaces) {
  EntityPtr e(kv_create_entity());
  int32_t foreign = 0;
  list_hdr* data = extendedData(&foreign);
  auto* geometry = kv_create_line_ent();
  kv_set_entity_geometry(e.get(), ENTITY_LINE, geometry);
  kv_set_entity_extdata(e.get(), data);
  const double box[6] = {0, 0, 0, 1, 1, 1};

  // Its own records stay attached.
  EXPECT_EQ(kv_set_entity(ENTITY_LINE, 5, "WALLS", "DASHED", 1.0, 2.0, 3, 0, 0, 0, 1, box, -1, 1.5,
                          0, data, geometry, e.get()),
            geometry);
  EXPECT_EQ(e->geometry, geometry);
  EXPECT_EQ(e->extdata, data);
  EXPECT_STREQ(e->layer, "WALLS");
  EXPECT_EQ(e->handle, 5u);
  EXPECT_EQ(e->bdry[3], 1.0);

  list_hdr header_copy{};
  int32_t type;
  uint32_t handle;
  char layer[32], line_style[32];
  double elevation, thickness, x, y, z, lscale, bdry[6];
  int32_t color, space, reserved, visible;
  kv_get_entity(&type, &handle, layer, line_style, &elevation, &thickness, &color, &space, &x, &y,
                &z, bdry, &reserved, &lscale, &visible, &header_copy, e.get());
  EXPECT_EQ(header_copy.count, 4);
  EXPECT_EQ(header_copy.head, data->head);
  EXPECT_STREQ(line_style, "DASHED");
  EXPECT_EQ(thickness, 2.0);
  EXPECT_EQ(lscale, 1.5);

  // Other records replace them; the ones held before are freed.
  auto* circle = kv_create_circle_ent();
  EXPECT_EQ(kv_set_entity(ENTITY_CIRCLE, 5, "0", "BYLAYER", 0, 0, 256, 0, 0, 0, 1, box, -1, 1.0, 0,
                          nullptr, circle, e.get()),
            nullptr);
  EXPECT_EQ(e->geometry, circle);
  EXPECT_EQ(e->entity_type, ENTITY_CIRCLE);
  EXPECT_EQ(e->extdata, nullptr);
}

TEST(EntityRecord, DrawListItemsByKind) {
  list_hdr* list = ll_create_list();
  draw_list* plain = kv_create_draw_list(5);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->kind, 0);
  plain->points = kv_create_pnt_2d_array(3);
  draw_list* first = kv_create_draw_list(1);
  draw_list* second = kv_create_draw_list(2);
  EXPECT_EQ(first->kind, 1);
  EXPECT_EQ(second->kind, 2);
  for (draw_list* item : {plain, first, second}) ll_add_list_item(list, LL_TAIL, item, 0);
  kv_clear_drawing_list(list);
  EXPECT_EQ(list->count, 0);
  EXPECT_EQ(list->head, nullptr);
  ll_add_list_item(list, LL_TAIL, kv_create_draw_list(0), 0);
  kv_purge_drawing_list(list);
  kv_purge_draw_list_item(nullptr);
}

// Items linked through the nodes that come with them and items linked by the kernel,
// in one list and polylines among them holding points: clearing or purging a list, or
// the entity whose own lists they are, frees each block once; the sanitizer sees one
// freed twice, one read after its free, or one left behind.
TEST(EntityRecord, ItemsLinkedThroughTheirOwnNodesGoWithTheirList) {
  const auto fill = [](list_hdr* list) {
    for (int32_t i = 0; i < 6; ++i) {
      const int32_t kind = i % 3 == 2 ? 0 : 1 + i % 3;
      draw_list* item = kv_create_draw_list(kind);
      ASSERT_NE(item, nullptr);
      if (kind == 0) item->points = kv_create_pnt_2d_array(4);
      const int32_t datatype = kind == 0 ? 256 : kind;
      if (i % 2 == 0)
        kv::appendThroughOwnNode(*list, item, datatype);
      else
        ll_add_list_item(list, LL_TAIL, item, datatype);
    }
    ASSERT_EQ(list->count, 6);
    // The kernel walks what either linked, in order.
    ll_set_list_currpntr(list, LL_HEAD);
    int32_t walked = 1;
    while (ll_get_datatype(list) == (walked % 3 == 0 ? 256 : walked % 3) && walked < 7 &&
           ll_set_list_currpntr(list, LL_NEXT) == 2)
      ++walked;
    EXPECT_EQ(walked, 6);
  };
  list_hdr* list = ll_create_list();
  fill(list);
  kv_clear_drawing_list(list);
  EXPECT_EQ(list->count, 0);
  EXPECT_EQ(list->head, nullptr);
  EXPECT_EQ(list->tail, nullptr);
  EXPECT_EQ(list->current, nullptr);
  fill(list);
  kv_purge_drawing_list(list);

  entity* e = kv_create_entity();
  ASSERT_NE(e, nullptr);
  fill(e->drawing_list[0]);
  fill(e->drawing_list[3]);
  kv_purge_entity(e);
}

// Purged items leave nothing behind that the leak checker, asked in the middle of the
// process as the fuzzers ask it after an input, takes for a leak.
TEST(EntityRecord, WaitingDrawListItemsAreNoLeak) {
#ifdef VORN_ADDRESS_SANITIZER
  list_hdr* list = ll_create_list();
  for (int32_t kind : {1, 2, 2, 5, 1})
    ll_add_list_item(list, LL_TAIL, kv_create_draw_list(kind), kind);
  kv_purge_drawing_list(list);
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
  // Made again, they are whole and zeroed.
  for (int32_t kind : {1, 2, 5}) {
    draw_list* item = kv_create_draw_list(kind);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->points, nullptr);
    kv_purge_draw_list_item(item);
  }
#else
  GTEST_SKIP() << "the leak checker comes with the address sanitizer";
#endif
}

// A drawing list in an entity's slot goes with the entity, whether it is the
// entity's own, one put in its place or none; the sanitizer sees any list or
// item left behind or freed twice.
TEST(EntityRecord, DrawingListsGoWithTheEntity) {
  entity* e = kv_create_entity();
  ASSERT_NE(e, nullptr);
  EntityPtr other(kv_create_entity());
  for (int place = 0; place < KV_SCREEN_VIEWPORTS; ++place)
    for (int next = place + 1; next < KV_SCREEN_VIEWPORTS; ++next)
      EXPECT_NE(e->drawing_list[place], e->drawing_list[next]);
  EXPECT_NE(e->drawing_list[0], other->drawing_list[0]);

  draw_list* item = kv_create_draw_list(0);
  item->points = kv_create_pnt_2d_array(2);
  ll_add_list_item(e->drawing_list[0], LL_TAIL, item, 0);
  list_hdr* replacement = ll_create_list();
  ll_add_list_item(replacement, LL_TAIL, kv_create_draw_list(1), 0);
  e->drawing_list[1] = replacement;
  e->drawing_list[2] = nullptr;
  kv_purge_entity(e);
}

using DefaultEntity = DatabaseTest;

TEST_F(DefaultEntity, TakesTheDrawingsCurrentSettings) {
  kv_set_sys_color(db, 3);
  kv_set_sys_elevation(db, 2.0);
  kv_set_sys_thickness(db, 0.5);
  kv_set_sys_ltscale(db, 4.0);
  kv_set_sys_penwidth(db, 2);
  kv_set_sys_layer(db, "WALLS");
  EntityPtr e(kv_create_default_entity(db));
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->layer, "WALLS");
  EXPECT_STREQ(e->line_style, "BYLAYER");
  EXPECT_EQ(e->color, 3);
  EXPECT_EQ(e->elevation, 2.0);
  EXPECT_EQ(e->thickness, 0.5);
  EXPECT_EQ(e->lscale, 4.0);
  EXPECT_EQ(e->penwidth, 2);
  EXPECT_EQ(e->space, 0);
  EXPECT_EQ(e->reserved, -1);
  EXPECT_EQ(e->handle, 0u);
  EXPECT_EQ(e->coordsys.z, 1.0);
  expectEmptyBox(e->bdry);
  for (const list_hdr* list : e->drawing_list) EXPECT_NE(list, nullptr);

  EXPECT_EQ(kv_create_default_entity(nullptr), nullptr);
}

// A name shorter than the default it replaces leaves none of the default behind, and
// one longer than the field is cut to the field less its terminator.
TEST_F(DefaultEntity, NamesFillTheWholeField) {
  const std::string longName(40, 'L');
  const struct {
    const char* layer;
    const char* ltype;
  } cases[] = {{"0", "BYLAYER"}, {"A", "DOT"}, {longName.c_str(), "BYBLOCK"}};
  for (const auto& names : cases) {
    kv_set_sys_layer(db, names.layer);
    kv_set_sys_ltype(db, names.ltype);
    EntityPtr e(kv_create_default_entity(db));
    char layer[sizeof e->layer] = {};
    char ltype[sizeof e->line_style] = {};
    std::strncpy(layer, db->header->layer, sizeof layer - 1);
    std::strncpy(ltype, db->header->ltype, sizeof ltype - 1);
    EXPECT_EQ(std::memcmp(e->layer, layer, sizeof layer), 0) << names.layer;
    EXPECT_EQ(std::memcmp(e->line_style, ltype, sizeof ltype), 0) << names.ltype;
  }
}

TEST_F(DefaultEntity, EmptyNamesAndPaperSpace) {
  kv_set_sys_layer(db, "");
  kv_set_sys_ltype(db, "");
  kv_set_sys_tilemode(db, 0);
  // The paper-space UCS lies in the XZ plane: its normal is -Y.
  const pnt_3d x_axis{1, 0, 0};
  const pnt_3d y_axis{0, 0, 1};
  db->header->pucsxdir = x_axis;
  db->header->pucsydir = y_axis;
  EntityPtr e(kv_create_default_entity(db));
  EXPECT_STREQ(e->layer, "0");
  EXPECT_STREQ(e->line_style, "BYLAYER");
  EXPECT_EQ(e->space, 1);
  EXPECT_NEAR(e->coordsys.y, -1.0, 1e-12);
  EXPECT_NEAR(e->coordsys.z, 0.0, 1e-12);

  // A UCS whose axes span no plane leaves the world Z axis.
  db->header->pucsydir = x_axis;
  EntityPtr flat(kv_create_default_entity(db));
  EXPECT_EQ(flat->coordsys.z, 1.0);
}

}  // namespace
