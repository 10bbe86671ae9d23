// A new drawing database: its default tables, their handles, and the codes
// that reach its lists.

#include "database/tests/database_fixture.h"
#include "kernel/support/list_walk.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using Names = std::vector<std::string>;

// The order counts, here and in the lists below: the names are compared as a sequence, and the
// handles follow it. The views take 81 to 90, so KVSEVIEW, the seventh, is 87.
const Names kViews = {"KVTOPVIEW",       "KVBOTTOMVIEW",   "KVBACKVIEW", "KVFRONTVIEW",
                      "KVRIGHTSIDEVIEW", "KVLEFTSIDEVIEW", "KVSEVIEW",   "KVSWVIEW",
                      "KVNEVIEW",        "KVNWVIEW"};
// Handles 91 to 96, with KV_UCS_NEGZ last.
const Names kUcss = {"KV_UCS_WCS",  "KV_UCS_POSX", "KV_UCS_POSY",
                     "KV_UCS_NEGX", "KV_UCS_NEGY", "KV_UCS_NEGZ"};
// Each name is both a style's name and its font file. The 22 fonts take handles 97 to 118, so
// "simplex" is 118.
const Names kFonts = {"syastro", "symap",   "symeteo",  "symusic", "symath", "monotxt",
                      "romanc",  "romand",  "romans",   "romant",  "italic", "italicc",
                      "italict", "scriptc", "scripts",  "greekc",  "greeks", "gothice",
                      "gothicg", "gothici", "cyrillic", "simplex"};
// Nine layouts with handles 120 to 128, from KV_ONE_VPORT to KV_LRQUAD_VPORT.
const Names kLayouts = {"KV_ONE_VPORT",     "KV_LEFTHALF_VPORT",   "KV_RIGHTHALF_VPORT",
                        "KV_TOPHALF_VPORT", "KV_BOTTOMHALF_VPORT", "KV_ULQUAD_VPORT",
                        "KV_LLQUAD_VPORT",  "KV_URQUAD_VPORT",     "KV_LRQUAD_VPORT"};

// The first list is taken by value, so it can grow and be returned without changing the caller's.
Names concat(Names a, const Names& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

using DataArea = DatabaseTest;

// Comparing whole name vectors checks order and count together, so an extra, missing or moved
// default record fails here.
TEST_F(DataArea, NewDatabaseHoldsTheDefaultTables) {
  EXPECT_EQ(names<layer_tbl>(db->layer_list), (Names{"0", "ZIZEVORUD"}));
  EXPECT_EQ(names<ltype_tbl>(db->ltype_list), (Names{"CONTINUOUS"}));
  EXPECT_EQ(names<style_tbl>(db->style_list), concat({"STANDARD"}, kFonts));
  EXPECT_EQ(names<dimstyle_tbl>(db->dimstyle_list), (Names{"STANDARD"}));
  EXPECT_EQ(names<vport_tbl>(db->vport_list), concat({"0", "KVBASEPAPERVP"}, kLayouts));
  EXPECT_EQ(names<view_tbl>(db->view_list), kViews);
  EXPECT_EQ(names<ucs_tbl>(db->ucs_list), kUcss);
  for (const list_hdr* list :
       {db->appid_list, db->material_list, db->mlstyle_list, db->block_record_list, db->blocks,
        db->entities, db->undo_list, db->redo_list, db->ucsicon_list, db->block_list})
    EXPECT_EQ(ll_get_list_count(list), 0);
}

// From 79 on the handles leave no gap: viewport "0", layer "ZIZEVORUD" at 80, ten views, six
// coordinate systems, 22 font styles, the paper viewport at 119 and nine layouts up to 128. A
// default record added or moved among them shifts the numbers that later tests look up.
TEST_F(DataArea, DefaultRecordsTakeTheirHandlesInOrder) {
  struct Fixed {
    uint32_t handle;
    int32_t type;
    const char* name;
  };
  const Fixed fixed[] = {
      {15, TABLE_LAYER, "0"},
      {16, TABLE_STYLE, "STANDARD"},
      {21, TABLE_LTYPE, "CONTINUOUS"},
      {29, TABLE_DIMSTYLE, "STANDARD"},
      {79, TABLE_VPORT, "0"},
      {80, TABLE_LAYER, "ZIZEVORUD"},
      {119, TABLE_VPORT, "KVBASEPAPERVP"},
  };
  for (const Fixed& f : fixed) {
    // No table code is -1, so a lookup that fails to report the type cannot pass by accident.
    int32_t type = -1;
    const void* record = indexed(f.handle, &type);
    ASSERT_NE(record, nullptr) << f.handle;
    EXPECT_EQ(type, f.type) << f.handle;
    // Every table record begins its name where a layer does, except APPID and
    // BLOCK_RECORD, which are not among these.
    EXPECT_STREQ(static_cast<const layer_tbl*>(record)->name, f.name) << f.handle;
  }

  // The second argument serves only to name the record type through decltype. It is passed as a
  // null pointer and never dereferenced.
  auto handles = [](const list_hdr* list, auto* kind) {
    std::vector<uint32_t> result;
    for (list_item* item : vorn::items(list))
      result.push_back(static_cast<decltype(kind)>(item->data)->handle);
    return result;
  };
  // Consecutive handles from first: run(81, 10) gives 81 to 90.
  auto run = [](uint32_t first, uint32_t count) {
    std::vector<uint32_t> result;
    for (uint32_t h = first; h < first + count; ++h) result.push_back(h);
    return result;
  };
  EXPECT_EQ(handles(db->view_list, static_cast<view_tbl*>(nullptr)), run(81, 10));
  EXPECT_EQ(handles(db->ucs_list, static_cast<ucs_tbl*>(nullptr)), run(91, 6));
  auto styles = handles(db->style_list, static_cast<style_tbl*>(nullptr));
  // "STANDARD" heads the list with handle 16, outside the run, so the comparison starts at the
  // second style.
  EXPECT_EQ(std::vector<uint32_t>(styles.begin() + 1, styles.end()), run(97, 22));
  auto vports = handles(db->vport_list, static_cast<vport_tbl*>(nullptr));
  // The first two, "0" and "KVBASEPAPERVP", have handles 79 and 119 and are checked above.
  EXPECT_EQ(std::vector<uint32_t>(vports.begin() + 2, vports.end()), run(120, 9));
  // The seed is the next handle to give out, one past the last layout's 128.
  EXPECT_EQ(db->header->handseed, 129u);
  EXPECT_EQ(db->header->undoflag, 0);
}

TEST_F(DataArea, DefaultViewsCoordinateSystemsAndStylesCarryTheirSettings) {
  int32_t type = 0;
  const auto* view = static_cast<const view_tbl*>(indexed(87, &type));
  ASSERT_NE(view, nullptr);
  EXPECT_STREQ(view->name, "KVSEVIEW");
  EXPECT_EQ(view->view_height, 9.0);
  EXPECT_EQ(view->view_width, 12.0);
  // The centre is half of the 12 by 9 window, which puts its lower-left corner at the origin.
  EXPECT_EQ(view->view_center.x, 6.0);
  EXPECT_EQ(view->view_center.y, 4.5);
  EXPECT_EQ(view->lens_length, 1000000.0);
  EXPECT_EQ(view->view_direction.x, 1.0);
  EXPECT_EQ(view->view_direction.y, -1.0);
  EXPECT_EQ(view->view_direction.z, 1.0);

  const auto* ucs = static_cast<const ucs_tbl*>(indexed(96, &type));
  ASSERT_NE(ucs, nullptr);
  EXPECT_STREQ(ucs->name, "KV_UCS_NEGZ");
  // With x along +X and y along -Y, the cross product x × y points along -Z, as the name says.
  EXPECT_EQ(ucs->x_axis.x, 1.0);
  EXPECT_EQ(ucs->y_axis.y, -1.0);
  EXPECT_EQ(ucs->y_axis.z, 0.0);

  const auto* style = static_cast<const style_tbl*>(indexed(118, &type));
  ASSERT_NE(style, nullptr);
  EXPECT_STREQ(style->name, "simplex");
  EXPECT_STREQ(style->font_file, "simplex");
}

TEST_F(DataArea, PaperViewportAndLayoutsShowTheTwelveByNineWindow) {
  int32_t type = 0;
  const auto* paper = static_cast<const vport_tbl*>(indexed(119, &type));
  ASSERT_NE(paper, nullptr);
  EXPECT_EQ(paper->view_height, 9.0);
  // 12/9 has no exact binary form, so this one allows a rounding difference while the other values
  // are compared exactly.
  EXPECT_DOUBLE_EQ(paper->aspect_ratio, 12.0 / 9.0);
  EXPECT_EQ(paper->view_center.x, 6.0);
  EXPECT_EQ(paper->view_center.y, 4.5);
  EXPECT_EQ(paper->target.x, 6.0);
  EXPECT_EQ(paper->paper_width, 12.0);
  EXPECT_EQ(paper->paper_height, 9.0);
  EXPECT_EQ(paper->paper_center.y, 4.5);
  EXPECT_EQ(paper->view_direction.z, 1.0);
  // The paper viewport has mode 1, where the layouts checked below have 0.
  EXPECT_EQ(paper->view_mode, 1);

  struct Corner {
    uint32_t handle;
    pnt_2d lower_left;
    pnt_2d upper_right;
  };
  // Corners are fractions of a unit square with y upwards. The four samples are the full square,
  // the right half, the upper-left quarter and the lower-right quarter, whose corners run from
  // 0.5, 0 to 1, 0.5.
  for (const Corner& c : {Corner{120, {0, 0}, {1, 1}}, Corner{122, {0.5, 0}, {1, 1}},
                          Corner{125, {0, 0.5}, {0.5, 1}}, Corner{128, {0.5, 0}, {1, 0.5}}}) {
    const auto* layout = static_cast<const vport_tbl*>(indexed(c.handle, &type));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->lower_left.x, c.lower_left.x) << layout->name;
    EXPECT_EQ(layout->lower_left.y, c.lower_left.y) << layout->name;
    EXPECT_EQ(layout->upper_right.x, c.upper_right.x) << layout->name;
    EXPECT_EQ(layout->upper_right.y, c.upper_right.y) << layout->name;
    EXPECT_EQ(layout->view_height, 9.0) << layout->name;
    EXPECT_EQ(layout->view_mode, 0) << layout->name;
  }
}

TEST_F(DataArea, CodesReachTheirLists) {
  struct Code {
    int32_t code;
    list_hdr* list;
  };
  for (const Code& c :
       {Code{3, db->vport_list}, Code{4, db->ltype_list}, Code{5, db->layer_list},
        Code{6, db->style_list}, Code{7, db->view_list}, Code{8, db->ucs_list},
        Code{10, db->blocks}, Code{11, db->appid_list}, Code{12, db->dimstyle_list},
        Code{13, db->mlstyle_list}, Code{14, db->material_list}, Code{25, db->entities},
        Code{48, db->undo_list}, Code{49, db->redo_list}, Code{50, db->ucsicon_list}})
    EXPECT_EQ(kv_get_data_list(db, c.code), c.list) << c.code;
  // These codes border the valid ones: 2 and 9 enclose 3 to 8, 15 follows 14, 24 and 26 surround
  // 25, and 47 and 51 surround 48 to 50.
  for (int32_t code : {-1, 0, 2, 9, 15, 24, 26, 47, 51})
    EXPECT_EQ(kv_get_data_list(db, code), nullptr) << code;
  EXPECT_EQ(kv_get_data_list(nullptr, 5), nullptr);
}

TEST_F(DataArea, HeaderCopyAndActionFlags) {
  header copy{};
  EXPECT_EQ(kv_get_header_tbl(db, &copy), 1);
  EXPECT_EQ(copy.handseed, 129u);
  EXPECT_STREQ(copy.dimstyle.name, "STANDARD");
  EXPECT_EQ(kv_get_header_tbl(db, nullptr), 0);
  EXPECT_EQ(kv_get_header_tbl(nullptr, &copy), 0);

  // The record in memory outgrows its 2248-byte file form: the copy fills a
  // buffer of the record's own size, to its last field, and not a byte more.
  static_assert(sizeof(header) >= KV_HEADER_FORM_SIZE);
  // A distinct value in degree_inc lets the check below show that the copy reaches it.
  db->header->degree_inc = 7.5;
  constexpr std::size_t kGuard = 16;
  // The buffer is one record plus 16 guard bytes, all filled with 0xA5. A copy that runs too far
  // overwrites guard bytes, and the count below drops under 16.
  std::vector<unsigned char> bytes(sizeof(header) + kGuard, 0xA5);
  EXPECT_EQ(kv_get_header_tbl(db, reinterpret_cast<header*>(bytes.data())), 1);
  EXPECT_EQ(std::memcmp(bytes.data(), db->header, sizeof(header)), 0);
  EXPECT_EQ(reinterpret_cast<header*>(bytes.data())->degree_inc, 7.5);
  EXPECT_EQ(std::count(bytes.end() - kGuard, bytes.end(), 0xA5), std::ptrdiff_t{kGuard});

  // The setter returns the flags held before: 0 on the first call, then the 7 that call stored.
  EXPECT_EQ(kv_set_action_flags(db, 7), 0);
  EXPECT_EQ(kv_set_action_flags(db, 0), 7);
  EXPECT_EQ(kv_get_action_flags(db), 0);
}

// The sanitizers' leak check at exit sees whatever a purge leaves behind.
TEST(DataAreaRelease, PurgingFreesEveryRecordAndList) {
  // The drawing is made here and not taken from the fixture, because the test purges it itself.
  data_area* db = kv_create_data_area();
  ASSERT_NE(db, nullptr);
  // A new drawing starts with undo off, so it is switched on before the entities are added.
  kv_set_sys_undoflag(db, 1);
  kv_update_entity_list(db, UPDATE_ADD, line(1));
  kv_update_entity_list(db, UPDATE_ADD, line(2));
  // Two additions and one undo leave one action in each list, so the purge meets both an undo and
  // a redo record.
  kv_undo_last_action(db);
  kv_update_appid_table(db, UPDATE_ADD, kv_create_appid_tbl("APP"));
  kv_update_material_table(db, UPDATE_ADD, kv_create_material_tbl());
  kv_update_mlstyle_table(db, UPDATE_ADD, kv_create_mlstyle_tbl("NONAME"));
  block_ent* block = kv_create_block_ent();
  kv_strcpy(block->name, sizeof block->name, "ICON");
  kv_update_block_list(db, UPDATE_ADD, block);
  // These two lists are filled directly, so that they too hold something for the purge to free.
  ll_add_list_item(db->ucsicon_list, LL_TAIL, kv_create_entity(), ENTITY_INSERT);
  ll_add_list_item(db->block_list, LL_TAIL, kv_create_block_ent(), TABLE_BLOCK);
  EXPECT_EQ(ll_get_list_count(db->undo_list), 1);
  EXPECT_EQ(ll_get_list_count(db->redo_list), 1);
  // A null database also returns 0, so the result alone does not show that anything was freed.
  EXPECT_EQ(kv_purge_data_area(db), 0);
  EXPECT_EQ(kv_purge_data_area(nullptr), 0);
}

// One list holds records of two kinds, each added with its own table code.
TEST(DataAreaRelease, TablePurgeFreesViewportsAndPlainRecords) {
  list_hdr* list = ll_create_list();
  ll_add_list_item(list, LL_TAIL, kv_create_mlstyle_tbl("A"), TABLE_MLSTYLE);
  ll_add_list_item(list, LL_TAIL, kv_create_mlstyle_tbl("B"), TABLE_MLSTYLE);
  vport_tbl* vport = kv_create_vport_tbl("V");
  // The viewport carries a list of its own with a string in it. Purging the table must free both
  // along with the viewport, or they show up as leaks.
  vport->frozen_layers = ll_create_list();
  ll_add_list_item(vport->frozen_layers, LL_TAIL, kv_create_char_array(8), LL_STRING);
  ll_add_list_item(list, LL_TAIL, vport, TABLE_VPORT);
  EXPECT_EQ(kv_purge_tables(list), 0);
  EXPECT_EQ(kv_purge_tables(nullptr), 0);
}

}  // namespace
